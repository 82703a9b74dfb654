#pragma once

// The form controls of a page as the layout sees them: boxes of their own
// size (text fields, check boxes, radio buttons, push buttons, drop-down and
// list selects, text areas), pictures, and inline frames. Each draws itself
// from its DOM element's live state (value, checked, selected option), with
// the caret, selection and focus the document holds, so a change of state
// needs a repaint and no new layout.

#include <litehtml/litehtml.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/base/WinTypes.h"

typedef struct _cairo_surface cairo_surface_t;

namespace browser {

class Element;
class PageContainer;
struct PageFont;

// The element that stands for a control, or nullptr for anything else.
std::shared_ptr<litehtml::element> createControlElement(PageContainer& container, const char* tag,
                                                        const litehtml::string_map& attributes,
                                                        const std::shared_ptr<litehtml::document>& doc);

// A line of a text area: characters [start, end) of its value, without the
// line break.
struct TextAreaLine {
    long start;
    long end;
};
// The value's lines, broken at line breaks and between words to fit width.
std::vector<TextAreaLine> wrapLines(const std::string& text, const PageFont& font, int width);

// What a list shows for an option: its text with runs of blanks as one.
std::string optionLabel(const Element& option);

class ControlElement : public litehtml::html_tag {
public:
    enum class Kind { TextField, CheckBox, Radio, PushButton, ImageButton, DropDown, ListBox, TextArea, Picture,
                      Frame };

    ControlElement(PageContainer& container, Kind kind, Element* node,
                   const std::shared_ptr<litehtml::document>& doc);

    Kind kind() const { return m_kind; }
    Element* node() const { return m_node; }
    // The element of a new tree with the same source that the control now
    // stands for (a layout taken again for a page shown again).
    void setNode(Element* node) { m_node = node; }
    // The control as drawn, in page coordinates.
    RECT box() const;
    const PageFont& controlFont();
    // Height of one line of a list or text area.
    int lineHeight();

    // Text fields and text areas: the character position nearest a page point.
    long textIndexAt(int x, int y);
    // List boxes: the option under a page point, -1 for none.
    long optionAt(int x, int y);
    // List boxes and text areas: their scroll bar (empty when there is none),
    // how many lines they hold and show.
    RECT scrollBarBox();
    int totalLines();
    int visibleLines();
    // Lines to scroll by to bring the caret (text area) or the selected
    // option (list box) into view; 0 when it is in view.
    int linesToReveal();

    // litehtml::element
    bool is_replaced() const override { return true; }
    int line_height() const override { return height(); }
    int get_base_line() override;
    int render(int x, int y, int max_width, bool second_pass = false) override;
    void parse_attributes() override;
    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;
    void get_content_size(litehtml::size& sz, int max_width) override;

private:
    litehtml::size naturalSize();
    bool focused() const;
    bool hasOwnBorder() const;
    COLORREF fieldColor(COLORREF fallback) const;
    COLORREF textColor() const;
    // The control's inside: its box less the 3-D edge (or the page's own border).
    RECT inside(const RECT& box) const;
    cairo_surface_t* picture();
    std::string shownText() const;

    void drawTextField(HDC dc, const RECT& box);
    void drawCheck(HDC dc, const RECT& box, bool radio);
    void drawPushButton(HDC dc, const RECT& box);
    void drawPicture(HDC dc, const RECT& box);
    void drawDropDown(HDC dc, const RECT& box);
    void drawListBox(HDC dc, const RECT& box);
    void drawTextArea(HDC dc, const RECT& box);

    PageContainer& m_container;
    Kind m_kind;
    Element* m_node;
};

} // namespace browser
