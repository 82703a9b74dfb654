#pragma once

#include <string>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// An edit box drawn as a sunken field with its text; the screen puts a real
// edit control over it to take typing.
class EditBoxGlyph : public Glyph {
public:
    EditBoxGlyph(const std::string& text, const GraphicsMgmt::Point& logPos, int logWidth, int lineCount);
    ~EditBoxGlyph() override;

    // Nothing while paint is suppressed.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    std::string getText() const { return m_text; }
    int getFontId() const { return m_fontId; }
    GraphicsMgmt::Point getLogPos() const { return m_logPos; }
    int getLogWidth() const { return m_logWidth; }
    int getLineCount() const { return m_lineCount; }
    // How far down the box the text stands.
    int getTextOffset() const { return m_textOffset; }
    void setTextOffset(int offset) { m_textOffset = offset; }

private:
    std::string m_text;
    int m_fontId;
    GraphicsMgmt::Point m_logPos;
    int m_logWidth;
    int m_lineCount;
    int m_textOffset = 0;
};

// A check box: a sunken square, crossed corner to corner when checked. Its
// side is 10 pixels per unit of its logical width.
class CheckBoxGlyph : public Glyph {
public:
    CheckBoxGlyph(const GraphicsMgmt::Point& logPos, int logWidth) : m_logPos(logPos), m_logWidth(logWidth) {}
    ~CheckBoxGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    // A box around the glyph, wider to the right where the label stands.
    bool containsPoint(const GraphicsMgmt::Point& point) const override;

    virtual bool isChecked() const { return m_checked; }
    // The caller repaints.
    void setChecked(bool checked) { m_checked = checked; }
    GraphicsMgmt::Point getLogPos() const { return m_logPos; }
    int getLogWidth() const { return m_logWidth; }

private:
    bool m_checked = false;
    GraphicsMgmt::Point m_logPos;
    int m_logWidth;
};

} // namespace GlyphMgmt
