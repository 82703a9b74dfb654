#pragma once

#include <string>

#include "glyphs/tree/TopLevelGlyph.h"

namespace GlyphMgmt {

// The root of an interview screen the program draws itself.
class InterviewGlyph : public TopLevelGlyph {
public:
    InterviewGlyph();
    ~InterviewGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Lays the page out from a left margin of 15 to the width.
    GraphicsMgmt::Size measure(GraphicsMgmt::Graphics& graphics, int width) override;
};

// The root of a report page (reports, the error check, the summary table).
class ReportGlyph : public TopLevelGlyph {
public:
    ReportGlyph();
    ~ReportGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Lays the page out from a left margin of 10 to the width.
    GraphicsMgmt::Size measure(GraphicsMgmt::Graphics& graphics, int width) override;
};

// The root of a help page; its title is the page's first text line.
class HelpGlyph : public TopLevelGlyph {
public:
    HelpGlyph();
    ~HelpGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Lays the page out from its left edge to the width, then stands the
    // bullet pictures at the left edge.
    GraphicsMgmt::Size measure(GraphicsMgmt::Graphics& graphics, int width) override;

    std::string getTitle() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }

private:
    std::string m_title;
};

} // namespace GlyphMgmt
