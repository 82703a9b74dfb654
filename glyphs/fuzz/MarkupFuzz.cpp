// Feeds arbitrary text to the markup parser inside a report page and an
// interview page, then lays out, paints and clicks what it built. Tags
// without their closing tag, stray closing tags, unknown tags, nested
// elements, malformed character references and input elements naming any
// form, copy or field must all parse without harm.
//
// Input: one byte of choices, then the markup. Choices: bit 0 parses into
// an interview page (in its fonts) instead of a report page; bit 1 gives the
// parser an error call-back, bit 2 lets it deal with the errors itself; the
// other bits choose the page's width.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ScreenFuzzWorld.h"
#include "datatier/base/MavletException.h"
#include "glyphs/compilers/GlyphHtmlParser.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"

namespace {

class Callback : public GlyphMgmt::GlyphHtmlErrorCallback {
public:
    explicit Callback(bool handles) : m_handles(handles) {}
    bool reportError(int, const std::string&) override { return m_handles; }

private:
    bool m_handles;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static screenfuzz::World* world = new screenfuzz::World("markup-fuzz");
    if (size < 1)
        return 0;
    const std::uint8_t choices = data[0];
    const std::string markup(reinterpret_cast<const char*>(data + 1), size - 1);
    Callback callback((choices & 4) != 0);
    GlyphMgmt::GlyphHtmlErrorCallback* errors = (choices & 2) != 0 ? &callback : nullptr;
    const int width = 80 + (choices >> 3) * 20;
    try {
        if ((choices & 1) != 0) {
            GlyphMgmt::InterviewGlyphCompiler compiler(nullptr, world->federal, 1);
            const std::unique_ptr<GlyphMgmt::InterviewGlyph> page(compiler.compileInterview());
            compiler.parseMarkup(markup, errors);
            world->use(*page, width, compiler.getTabStops());
        } else {
            GlyphMgmt::ReportGlyphCompiler compiler(world->federal);
            const std::unique_ptr<GlyphMgmt::ReportGlyph> page(compiler.createReportPage());
            compiler.parseMarkup(markup, errors);
            world->use(*page, width, compiler.getTabStops());
        }
    } catch (const Exceptions::MavletException&) {
        // The data tier's refusal of a form or field the return lacks.
    }
    return 0;
}
