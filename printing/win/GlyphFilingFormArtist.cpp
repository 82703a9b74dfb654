#include "printing/win/GlyphFilingFormArtist.h"

#include <algorithm>
#include <cmath>

#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/layout/GlyphPaginator.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "platform/mfc/CDC.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace PrintMgmt {

namespace {

constexpr int PageWidth = 850;
constexpr int PageHeight = 1100;

// Graphics on the screen, where the form pane lays its forms out.
class ScreenGraphics {
public:
    ScreenGraphics() : m_screen(GetWindowDC(nullptr)) {
        m_dc.Attach(m_screen);
        auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
        imp->setDC(&m_dc);
        m_graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(imp));
    }
    ~ScreenGraphics() {
        m_graphics.reset();
        m_dc.Detach();
        ReleaseDC(nullptr, m_screen);
    }
    ScreenGraphics(const ScreenGraphics&) = delete;
    ScreenGraphics& operator=(const ScreenGraphics&) = delete;

    GraphicsMgmt::Graphics& graphics() { return *m_graphics; }

private:
    HDC m_screen;
    CDC m_dc;
    std::unique_ptr<GraphicsMgmt::Graphics> m_graphics;
};

// What the printed form shows of a form's layout, but the mini-worksheets
// that are hidden: its field boxes in reading order, and how far right its
// rules reach, which is where the form ends (a text's box may reach beyond
// its letters).
class PrintedLayoutCollector : public GlyphMgmt::GlyphVisitor {
public:
    struct Found {
        int fieldId;
        GraphicsMgmt::Rect bounds;
    };

    void visitFormWorksheet(GlyphMgmt::FormWorksheetGlyph* glyph, bool begin) override {
        if (begin)
            m_hidden.push_back(!glyph->isVisible());
        else if (!m_hidden.empty())
            m_hidden.pop_back();
    }
    void visitFormField(GlyphMgmt::FormFieldGlyph* glyph) override {
        if (shown(glyph))
            fields.push_back({glyph->getFormFieldHandle().getID().getImmutableID(), glyph->getBounds()});
    }
    void visitFormRowLine(GlyphMgmt::FormRowLineGlyph* glyph) override {
        if (shown(glyph))
            rulesRight = std::max(rulesRight, glyph->getBounds().right);
    }

    std::vector<Found> fields;
    int rulesRight = 0;

private:
    bool shown(const GlyphMgmt::Glyph* glyph) const {
        return glyph->isVisible() && std::find(m_hidden.begin(), m_hidden.end(), true) == m_hidden.end();
    }

    std::vector<bool> m_hidden;
};

} // namespace

struct GlyphFilingFormArtist::Layout {
    int formId = 0;
    DataMgmt::TaxReturnType returnType = 0;
    // An empty copy of the form in a return of its own: the glyphs show no values.
    DataMgmt::TaxDataStoreHandle store;
    std::unique_ptr<GlyphMgmt::FormGlyph> glyph;
    std::vector<GraphicsMgmt::Rect> pages;
    RECT area{};
    // Page units a pixel: across, the same for every page; down, each page's
    // own, so that each page fills the form's height.
    double scaleX = 1;
    std::vector<double> scaleY;
    std::vector<DataPrintMgmt::FilingPage> boxes;

    // A point of a glyph page in page units.
    int x(const GraphicsMgmt::Rect& page, int pixels) const {
        return area.left + static_cast<int>(std::lround((pixels - page.left) * scaleX));
    }
    int y(std::size_t page, int pixels) const {
        return area.top + static_cast<int>(std::lround((pixels - pages[page].top) * scaleY[page]));
    }
};

GlyphFilingFormArtist::GlyphFilingFormArtist() = default;
GlyphFilingFormArtist::~GlyphFilingFormArtist() = default;

const GlyphFilingFormArtist::Layout& GlyphFilingFormArtist::layoutOf(const DataMgmt::TaxFormHandle& form) {
    const int formId = form.getID().getImmutableID();
    const DataMgmt::TaxReturnType returnType = form.getTaxReturnHandle().getType();
    if (m_layout && m_layout->formId == formId && m_layout->returnType == returnType)
        return *m_layout;

    auto layout = std::make_unique<Layout>();
    layout->formId = formId;
    layout->returnType = returnType;
    layout->store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    DataMgmt::TaxFormHandle empty =
        layout->store.createTaxReturn(returnType).getOrCreateForm(form.getID(), 1);
    // The filing copy leaves out the rows that stand on the screen only.
    layout->glyph.reset(GlyphMgmt::FormGlyphCompiler(empty).compileFilingForm());

    ScreenGraphics screen;
    layout->glyph->measure(screen.graphics(), -1);
    layout->glyph->showMiniWorksheets(screen.graphics(), false);
    const int width = layout->glyph->getChildrenBounds().right + 4;
    GlyphMgmt::GlyphPaginator(layout->glyph.get(), &screen.graphics(), GraphicsMgmt::Size(width, 0))
        .paginate(layout->pages);

    PrintedLayoutCollector collector;
    layout->glyph->accept(collector);

    // The form takes the IRS form's width, from its left edge to the end of
    // its rules. Its rows are drawn closer where a page is taller than the
    // IRS form, but the type never grows wider than the room the layout gave
    // it: a page is never drawn taller, for its width, than the form pane
    // shows it.
    layout->area = DataPrintMgmt::filingArea(formId);
    int widest = 1;
    for (const GraphicsMgmt::Rect& page : layout->pages)
        widest =
            std::max(widest, collector.rulesRight > 0 ? collector.rulesRight - page.left : page.getWidth());
    layout->scaleX = static_cast<double>(layout->area.right - layout->area.left) / widest;
    const double areaHeight = layout->area.bottom - layout->area.top;
    for (const GraphicsMgmt::Rect& page : layout->pages)
        layout->scaleY.push_back(std::min(layout->scaleX, areaHeight / std::max(1, page.getHeight())));

    layout->boxes.resize(layout->pages.size());
    for (const PrintedLayoutCollector::Found& field : collector.fields) {
        for (std::size_t i = 0; i < layout->pages.size(); ++i) {
            const GraphicsMgmt::Rect& page = layout->pages[i];
            if (field.bounds.top < page.top || field.bounds.top >= page.bottom)
                continue;
            const RECT box{layout->x(page, field.bounds.left), layout->y(i, field.bounds.top),
                           layout->x(page, field.bounds.right), layout->y(i, field.bounds.bottom)};
            layout->boxes[i].fields.push_back({field.fieldId, box});
            break;
        }
    }
    m_layout = std::move(layout);
    return *m_layout;
}

std::vector<DataPrintMgmt::FilingPage> GlyphFilingFormArtist::layOut(const DataMgmt::TaxFormHandle& form) {
    return layoutOf(form).boxes;
}

void GlyphFilingFormArtist::drawPage(HDC hdc, const DataMgmt::TaxFormHandle& form, int page) {
    const Layout& layout = layoutOf(form);
    if (page < 1 || page > static_cast<int>(layout.pages.size()))
        return;
    const std::size_t index = static_cast<std::size_t>(page - 1);
    const GraphicsMgmt::Rect& cut = layout.pages[index];
    const double scaleY = layout.scaleY[index];

    // The context stands in page units: the same mapping, with a logical
    // unit the size of a pixel of the glyphs, puts the page's corner at the
    // form area's corner. Type is sized by the height of a unit, so it keeps
    // its shape where the rows are drawn closer.
    SetWindowExtEx(hdc, static_cast<int>(std::lround(PageWidth / layout.scaleX)),
                   static_cast<int>(std::lround(PageHeight / scaleY)), nullptr);
    SetWindowOrgEx(hdc, cut.left - static_cast<int>(std::lround(layout.area.left / layout.scaleX)),
                   cut.top - static_cast<int>(std::lround(layout.area.top / scaleY)), nullptr);
    IntersectClipRect(hdc, cut.left, cut.top, cut.right, cut.bottom);

    CDC dc;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    {
        auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
        imp->setDC(&dc);
        GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
        layout.glyph->paint(graphics);
    }
    dc.Detach();
}

void GlyphFilingFormArtist::forget() {
    m_layout.reset();
}

} // namespace PrintMgmt
