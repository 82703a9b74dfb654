// Feeds arbitrary display items to the screen compilers (interview, help
// and report pages), then lays out, paints, clicks and tabs through what
// they built. Items need not be well formed or in order: lists, tables,
// links and sections never ended or ended twice, rows and cells outside
// tables, texts without their terminating zero, macros and font switches
// anywhere must all compile without harm.
//
// Input: one byte of choices, then items, each an opcode, a length n and n
// bytes of payload from the item's offset 4 (n = 255: the whole payload).
// Choices: bits 0 and 1 choose the page (interview, help with its title
// line, help without it, report); the other bits the copy the page shows
// and its width.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ScreenFuzzWorld.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DisplayList.h"
#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"

namespace {

using DataMgmt::DisplayItem;

DataMgmt::DisplayListPtr itemsFrom(const std::uint8_t* data, std::size_t size) {
    DataMgmt::DisplayListPtr list(new DataMgmt::DisplayList());
    std::size_t at = 0;
    while (at + 2 <= size) {
        DataMgmt::DisplayItemPtr item(new DisplayItem(data[at]));
        const std::size_t asked =
            data[at + 1] == 255 ? DisplayItem::kSize - DisplayItem::kPayload : data[at + 1];
        at += 2;
        const std::size_t length = std::min(asked, size - at);
        for (std::size_t i = 0; i < length; ++i)
            item->data()[DisplayItem::kPayload + i] = data[at + i];
        at += length;
        list->addItem(item);
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static screenfuzz::World* world = new screenfuzz::World("screen-compiler-fuzz");
    if (size < 1)
        return 0;
    const std::uint8_t choices = data[0];
    const DataMgmt::DisplayListPtr list = itemsFrom(data + 1, size - 1);
    const auto copy = static_cast<std::int16_t>((choices >> 2) & 3);
    const int width = 80 + ((choices >> 4) & 15) * 40;
    try {
        switch (choices & 3) {
        case 0: {
            GlyphMgmt::InterviewGlyphCompiler compiler(list.get(), world->federal, copy);
            const std::unique_ptr<GlyphMgmt::InterviewGlyph> page(compiler.compileInterview());
            world->use(*page, width, compiler.getTabStops());
            compiler.getPageButtons();
            break;
        }
        case 1:
        case 2: {
            GlyphMgmt::HelpGlyphCompiler compiler(list.get(), world->federal, (choices & 3) == 2);
            const std::unique_ptr<GlyphMgmt::HelpGlyph> page(compiler.compileHelp());
            world->use(*page, width, compiler.getTabStops());
            break;
        }
        default: {
            GlyphMgmt::ReportGlyphCompiler compiler(list.get(), world->federal, copy);
            const std::unique_ptr<GlyphMgmt::ReportGlyph> page(compiler.createReportPage());
            world->use(*page, width, compiler.getTabStops());
            break;
        }
        }
    } catch (const Exceptions::MavletException&) {
        // A form, copy or field the return does not have: the data tier's
        // answer, passed on to the screen.
    }
    return 0;
}
