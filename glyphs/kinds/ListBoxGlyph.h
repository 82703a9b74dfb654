#pragma once

#include <string>
#include <vector>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// A list box: a white box with its rows, 12 pixels each, the selected row in
// blue. The screen puts a real list control over it to scroll and choose.
class ListBoxGlyph : public Glyph {
public:
    ListBoxGlyph(int visibleRows, bool multiSelect, const int& fontId)
        : m_visibleRows(visibleRows), m_multiSelect(multiSelect), m_fontId(fontId) {}
    ~ListBoxGlyph() override;

    // Nothing while paint is suppressed. Rows below the box are drawn too
    // where the clip allows.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    void addItem(const std::string& item) { m_items.push_back(item); }
    int getItemCount() const { return static_cast<int>(m_items.size()); }
    // 0 <= index < getItemCount().
    std::string getItem(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    // -1 for none.
    int getSelectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index) { m_selectedIndex = index; }
    int getVisibleRows() const { return m_visibleRows; }
    bool isMultiSelect() const { return m_multiSelect; }
    int getFontId() const { return m_fontId; }
    // The width the box asks for in pixels, -1 to leave it to the screen
    // layout. Not the component's getWidth (the width of the bounds), which
    // it hides on purpose: read the bounds through getBounds.
    int getWidth() { return m_width; }
    void setWidth(int width) { m_width = width; }

private:
    int m_visibleRows;
    bool m_multiSelect;
    int m_fontId;
    std::vector<std::string> m_items;
    int m_selectedIndex = -1;
    int m_width = -1;
};

// Holds the place of a wizard's task buttons under its list box. It draws
// nothing and no visitor sees it or anything below it.
class TaskButtonRackGlyph : public Glyph {
public:
    TaskButtonRackGlyph();
    ~TaskButtonRackGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
};

} // namespace GlyphMgmt
