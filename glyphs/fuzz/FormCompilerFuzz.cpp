// Feeds arbitrary display items to the form compilers, then lays out,
// shows and hides the mini-worksheets of, cuts into pages and paints what
// they built. Items need not be well formed: rows below 0, items before any
// row, sections never ended and texts without their terminating zero must
// all compile without harm.
//
// Input: one byte of choices, then items, each an opcode, a length n and n
// bytes of payload from the item's offset 4 (n = 255: the whole payload).
// Choices: bit 0 compiles a section of a screen page instead of a form
// page, bit 1 hides the mini-worksheets afterwards, bit 2 shows them again;
// the other bits choose the page height.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormLayout.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/layout/GlyphPaginator.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/GdiSettings.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace {

using DataMgmt::DisplayItem;

// What the application object and the main model set up, a return with a
// form of every kind of field, and a small memory canvas. Made once.
struct World {
    World() {
        // Settings of our own: nothing of the user's is read or written.
        const std::string root = std::filesystem::temp_directory_path() / "form-compiler-fuzz";
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        win32::settings::reload();
        static const win32::gdi::FixedFontMetrics fixed;
        win32::gdi::setFixedFontMetrics(&fixed);

        fonts = std::make_unique<GraphicsMgmt::FontPool>();
        colors = std::make_unique<GraphicsMgmt::ColorPool>("palette");
        std::istringstream text(R"(return|1|us|Federal|1
form|92|1|1|N|Info|Info
field|1|30|20|1||1|First name
field|2|30|30|2||2|Occupation
field|3|13|1|3||3|Blind
field|4|F|10|4||4|Wages
field|5|F|10|0|C|5|Total income
field|6|30|10|6|R|6|Filing status
choice|1|Single
form|52|1|3|N|W-2|Wage and Tax Statement
field|10|F|10|1||1|Wages
)");
        store = DataMgmt::TaxDataStoreHandle(
            DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "fuzz"))));
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        federal.setMVInt16Property(ui_prop_interview_instance, 1);
        federal.setMVInt16Property(ui_prop_form_copy, 1);
        federal.setFieldValue(Primitives::MVImmutableFormIdentifier(92, false),
                              Primitives::MVImmutableIdentifier(4), 1, "1234", false);
        form = federal.getTaxForm(Primitives::MVImmutableFormIdentifier(92, false), 1);

        HDC screen = GetDC(nullptr);
        dc.Attach(CreateCompatibleDC(screen));
        bitmap.Attach(CreateCompatibleBitmap(screen, 120, 120));
        ReleaseDC(nullptr, screen);
        SelectObject(dc.m_hDC, bitmap.GetSafeHandle());
        auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
        surface->setDC(&dc);
        graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(surface));
    }

    GraphicsMgmtImp::WinFontFactory fontFactory;
    GraphicsMgmtImp::WinColorFactory colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory bitmapFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> fonts;
    std::unique_ptr<GraphicsMgmt::ColorPool> colors;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    DataMgmt::TaxFormHandle form;
    CDC dc;
    CBitmap bitmap;
    std::unique_ptr<GraphicsMgmt::Graphics> graphics;
};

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

// Lays out, cuts and paints the page the way the form pane and printing do.
void lay(GlyphMgmt::TopLevelGlyph& page, GlyphMgmt::FormGlyph* form, std::uint8_t choices, World& world) {
    GraphicsMgmt::Graphics& graphics = *world.graphics;
    page.measure(graphics, -1);
    if (form != nullptr && (choices & 2) != 0)
        form->showMiniWorksheets(graphics, false);
    if (form != nullptr && (choices & 4) != 0)
        form->showMiniWorksheets(graphics, true);
    std::vector<GraphicsMgmt::Rect> pages;
    GlyphMgmt::GlyphPaginator(&page, &graphics, GraphicsMgmt::Size(120, (choices >> 3) * 20)).paginate(pages);
    for (const GraphicsMgmt::Rect& cut : pages)
        if (cut.getHeight() <= 0)
            std::abort();
    page.paint(graphics);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = new World();
    if (size < 1)
        return 0;
    const std::uint8_t choices = data[0];
    const DataMgmt::DisplayListPtr list = itemsFrom(data + 1, size - 1);
    try {
        if ((choices & 1) != 0) {
            // A section of a screen page: the items come one by one, and the
            // section's root stands in the page.
            GlyphMgmt::InterviewGlyph screen;
            GlyphMgmt::PreformattedGlyphCompiler compiler(world->federal);
            GlyphMgmt::PreformattedGlyph* section = compiler.createPreformattedGlyph();
            screen.appendChild(section);
            for (int i = 0; i < list->getItemCount(); ++i)
                compiler.handleItem(list->getItem(i).get());
            lay(*section, nullptr, choices, *world);
        } else {
            world->federal.body("fuzz").getFormDesc(92)->setLayout(
                std::make_unique<DataMgmt::FormLayout>(list, std::uint16_t(1), std::uint16_t(1)));
            GlyphMgmt::FormGlyphCompiler compiler(world->form);
            const std::unique_ptr<GlyphMgmt::FormGlyph> page(compiler.compileForm());
            lay(*page, page.get(), choices, *world);
        }
    } catch (const Exceptions::MavletException&) {
        // A field or form the return does not have: the data tier's answer.
    }
    return 0;
}
