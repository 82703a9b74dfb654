// What the screen fuzz targets share: the factories and pools the
// application object and the main model set up, a return whose forms have
// every kind of field, the interview's copy properties, a small canvas, and
// the walk that lays out, paints and clicks a compiled page.

#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/tree/GlyphTabStops.h"
#include "glyphs/tree/TopLevelGlyph.h"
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

namespace screenfuzz {

struct World {
    explicit World(const char* name) {
        // Settings of our own: nothing of the user's is read or written.
        const std::string root = std::filesystem::temp_directory_path() / name;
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
                              Primitives::MVImmutableIdentifier(1), 1, "Ann Lee", false);

        HDC screen = GetDC(nullptr);
        dc.Attach(CreateCompatibleDC(screen));
        bitmap.Attach(CreateCompatibleBitmap(screen, 160, 160));
        ReleaseDC(nullptr, screen);
        SelectObject(dc.m_hDC, bitmap.GetSafeHandle());
        auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
        surface->setDC(&dc);
        graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(surface));
    }

    // Lays the page out for the width, paints it, clicks a grid of points
    // and walks its focus order both ways, as a screen does.
    void use(GlyphMgmt::TopLevelGlyph& page, int width, const GlyphMgmt::GlyphTabStopsPtr& tabStops) {
        const GraphicsMgmt::Size size = page.measure(*graphics, width);
        page.paint(*graphics);
        for (int y = 0; y < size.height && y < 2000; y += 17)
            for (int x = 0; x < width; x += 23)
                page.getGlyphAt(GraphicsMgmt::Point(x, y));
        if (!tabStops.isNull()) {
            for (GlyphMgmt::Glyph* glyph = tabStops->getFirst(); glyph != nullptr;
                 glyph = tabStops->getNext()) {
            }
            for (GlyphMgmt::Glyph* glyph = tabStops->getLast(); glyph != nullptr;
                 glyph = tabStops->getPrevious()) {
            }
        }
        // Measuring again refreshes the field values and macros.
        page.measure(*graphics, width / 2);
    }

    GraphicsMgmtImp::WinFontFactory fontFactory;
    GraphicsMgmtImp::WinColorFactory colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory bitmapFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> fonts;
    std::unique_ptr<GraphicsMgmt::ColorPool> colors;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    CDC dc;
    CBitmap bitmap;
    std::unique_ptr<GraphicsMgmt::Graphics> graphics;
};

} // namespace screenfuzz
