// Glyph pages on the printer: a tree laid out in screen pixels prints at
// its screen size, cut into pages with half-inch side and top margins (each
// ending between lines of text), with a title line on the first page or
// "Not For Filing" on every page where asked.

#include <algorithm>
#include <cmath>
#include <memory>

#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/layout/GlyphPaginator.h"
#include "glyphs/tree/TopLevelGlyph.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CPrintInfo.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "printing/win/WinPrintMgrImp.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace PrintMgmt {

namespace {

// How far the title pushes the first page's content down, and where the
// title stands below the page's top, in logical units (screen pixels).
constexpr int HeaderOffset = 150;
constexpr int TitleOffset = 35;
// The room of a form's caption above each of its pages.
constexpr int CaptionOffset = 24;
// The room a fitted page keeps free at the bottom of the sheet, as its
// caption does at the top.
constexpr int BottomRoom = CaptionOffset;
// The finer units of a page drawn smaller, so that its share is kept exactly.
constexpr int ScaleUnits = 1000;

// The heavy Arial of the title line and the watermark, selected for the
// call and put back with the colour, mode and alignment afterwards.
class HeadingFont {
public:
    explicit HeadingFont(CDC* dc) : m_dc(dc) {
        m_font.CreateFont(-24, 0, 0, 0, FW_HEAVY, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0x26, "Arial");
        m_oldFont = dc->SelectObject(&m_font);
        m_oldColor = dc->SetTextColor(PALETTERGB(0, 0, 0));
        m_oldMode = dc->SetBkMode(TRANSPARENT);
        m_oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    }
    ~HeadingFont() {
        m_dc->SetTextColor(m_oldColor);
        m_dc->SetBkMode(m_oldMode);
        m_dc->SetTextAlign(m_oldAlign);
        m_dc->SelectObject(m_oldFont);
    }
    HeadingFont(const HeadingFont&) = delete;
    HeadingFont& operator=(const HeadingFont&) = delete;

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_oldFont = nullptr;
    COLORREF m_oldColor = 0;
    int m_oldMode = 0;
    UINT m_oldAlign = 0;
};

} // namespace

void WinPrintMgrImp::setupPrintMapping(CDC* dc) {
    HDC screen = GetDC(nullptr);
    const int screenX = GetDeviceCaps(screen, LOGPIXELSX);
    const int screenY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    dc->SetMapMode(MM_ISOTROPIC);
    if (m_pageScale >= 1.0) {
        dc->SetWindowExt(screenX, screenY);
        dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
        return;
    }
    // A page drawn smaller: a screen pixel stands for that share of its printed size.
    dc->SetWindowExt(screenX * ScaleUnits, screenY * ScaleUnits);
    dc->SetViewportExt(
        static_cast<int>(std::lround(dc->GetDeviceCaps(LOGPIXELSX) * ScaleUnits * m_pageScale)),
        static_cast<int>(std::lround(dc->GetDeviceCaps(LOGPIXELSY) * ScaleUnits * m_pageScale)));
}

// Moves the draw rectangle (in device units) in by half an inch less the
// unprintable border at the sides and the top.
void WinPrintMgrImp::getPrintPageRect(CDC* dc, CPrintInfo* info) {
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    POINT margin{dc->GetDeviceCaps(LOGPIXELSX) / 2 - dc->GetDeviceCaps(PHYSICALOFFSETX),
                 dc->GetDeviceCaps(LOGPIXELSY) / 2 - dc->GetDeviceCaps(PHYSICALOFFSETY)};
    dc->DPtoLP(&margin);
    info->m_rectDraw.left += margin.x;
    info->m_rectDraw.top += margin.y;
    info->m_rectDraw.right -= margin.x;
}

std::unique_ptr<GraphicsMgmt::Graphics> WinPrintMgrImp::preparePrinterGraphics(CPrintInfo* info,
                                                                               GraphicsMgmt::Size& pageSize) {
    CDC* dc = m_dc.get();
    setupPrintMapping(dc);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    info->m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    getPrintPageRect(dc, info);
    dc->DPtoLP(&info->m_rectDraw);
    pageSize = GraphicsMgmt::Size(info->m_rectDraw.Width(), info->m_rectDraw.Height());

    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setPrintTarget(dc, info);
    auto graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(imp));
    graphics->setFillColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormBackground));
    graphics->setPenColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormBorders));
    return graphics;
}

void WinPrintMgrImp::measureGlyph(GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics, int width) {
    if (auto* root = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(glyph))
        root->measure(graphics, width);
}

void WinPrintMgrImp::paginateGlyph(GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics,
                                   const GraphicsMgmt::Size& pageSize) {
    getPageRects().clear();
    if (auto* root = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(glyph))
        GlyphMgmt::GlyphPaginator(root, &graphics, pageSize).paginate(getPageRects());
}

bool WinPrintMgrImp::printPages(CPrintInfo* info, GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics,
                                const GraphicsMgmt::Size& pageSize, bool header, bool watermark,
                                std::size_t leftOut, int* printedTo) {
    // The title takes room on the first page: pages are cut that much
    // shorter, so that nothing is pushed off the bottom of the paper.
    GraphicsMgmt::Size cut = pageSize;
    if (header)
        cut = GraphicsMgmt::Size(pageSize.width, std::max(1, pageSize.height - HeaderOffset));
    // So does a form's caption, on every page.
    const int captionRoom = m_caption.empty() ? 0 : CaptionOffset;
    cut = GraphicsMgmt::Size(cut.width, std::max(1, cut.height - captionRoom));
    // A report or a screen taller than the paper goes on over the next
    // sheet between lines of text: a sheet that would end across a line
    // ends above it, and the line begins the next sheet.
    getPageRects().clear();
    if (auto* root = dynamic_cast<GlyphMgmt::TopLevelGlyph*>(glyph))
        GlyphMgmt::paginateKeepingTextWhole(root, &graphics, cut, getPageRects());
    std::vector<GraphicsMgmt::Rect> pages = getPageRects();
    pages.resize(pages.size() > leftOut ? pages.size() - leftOut : 0);
    if (printedTo != nullptr)
        *printedTo = pages.empty() ? 0 : pages.back().bottom;
    info->m_nCurPage = 1;
    for (const GraphicsMgmt::Rect& page : pages)
        if (!printPage(info, glyph, graphics, page, header && info->m_nCurPage == 1, watermark,
                       PageClip::Down))
            return false;
    return true;
}

// A form's pages as its own page breaks cut them, each on one sheet: a
// page taller or wider than the paper's printable area (a page with its
// mini-worksheets, or with the rows that stand on the screen only) is drawn
// smaller until it fits, as the copy for filing stands whole on its sheet.
bool WinPrintMgrImp::printFittedPages(CPrintInfo* info, GlyphMgmt::Glyph* glyph,
                                      GraphicsMgmt::Graphics& graphics, const GraphicsMgmt::Size& pageSize,
                                      bool watermark) {
    paginateGlyph(glyph, graphics, GraphicsMgmt::Size(pageSize.width, 0));
    const std::vector<GraphicsMgmt::Rect> pages = getPageRects();
    const int captionRoom = m_caption.empty() ? 0 : CaptionOffset;
    const int contentWidth = std::max(1, glyph == nullptr ? 1 : glyph->getChildrenBounds().right);
    info->m_nCurPage = 1;
    bool printed = true;
    for (GraphicsMgmt::Rect page : pages) {
        page.right = std::max(page.right, page.left + contentWidth);
        const double across = static_cast<double>(pageSize.width) / contentWidth;
        const double down =
            static_cast<double>(pageSize.height) / std::max(1, page.getHeight() + captionRoom + BottomRoom);
        m_pageScale = std::min({1.0, across, down});
        printed = printPage(info, glyph, graphics, page, false, watermark, PageClip::Whole);
        m_pageScale = 1.0;
        if (!printed)
            break;
    }
    return printed;
}

bool WinPrintMgrImp::printPage(CPrintInfo* info, GlyphMgmt::Glyph* glyph, GraphicsMgmt::Graphics& graphics,
                               const GraphicsMgmt::Rect& page, bool titled, bool watermark, PageClip clip) {
    // A cancel in the status window stops the job at the next page.
    if (isPrintCancelled()) {
        m_printError = true;
        return false;
    }
    CDC* dc = m_dc.get();
    const int captionRoom = m_caption.empty() ? 0 : CaptionOffset;
    setupPrintMapping(dc);
    info->m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    getPrintPageRect(dc, info);
    dc->DPtoLP(&info->m_rectDraw);
    if (isInteractive())
        setPrintStatusPage(static_cast<int>(info->m_nCurPage));
    ++info->m_nCurPage;

    dc->StartPage();
    const int saved = dc->SaveDC();
    setupPrintMapping(dc);
    if (titled)
        drawTitleLine(m_title);
    if (!m_caption.empty())
        drawCaption(info);
    // The tree is drawn from the page's top left; the graphics adds the
    // margins of the draw rectangle, and the title line's room moves the
    // whole first page down.
    dc->SetWindowOrg(page.left, page.top);
    if (titled || captionRoom != 0) {
        POINT room{0, (titled ? HeaderOffset : 0) + captionRoom};
        POINT origin{0, 0};
        dc->LPtoDP(&room);
        dc->LPtoDP(&origin);
        dc->SetViewportOrg(0, room.y - origin.y);
    }
    info->m_rectDraw.right = info->m_rectDraw.left + page.getWidth();
    info->m_rectDraw.bottom = info->m_rectDraw.top + page.getHeight();
    // What stands across the page's end belongs to the next page, and what
    // stands above its top to the page before (a page may end above the
    // bottom of the paper, before a line of text).
    if (clip == PageClip::Whole) {
        dc->IntersectClipRect(page.left + info->m_rectDraw.left, page.top + info->m_rectDraw.top,
                              page.right + info->m_rectDraw.left, page.bottom + info->m_rectDraw.top);
    } else {
        // Across, the paper is left as it is.
        CRect paper;
        dc->GetClipBox(&paper);
        dc->IntersectClipRect(paper.left, page.top + info->m_rectDraw.top, paper.right,
                              page.bottom + info->m_rectDraw.top);
    }
    if (glyph != nullptr)
        glyph->paint(graphics);
    if (watermark)
        drawNotForFilingWatermark(dc);
    dc->RestoreDC(saved);
    if (dc->EndPage() < 0) {
        m_printError = true;
        return false;
    }
    return true;
}

bool WinPrintMgrImp::printGlyphPages(const GlyphMgmt::GlyphPtr& glyph, const std::string* title,
                                     std::size_t leftOut, int* printedTo) {
    if (!m_dc)
        return false;
    CPrintInfo info;
    GraphicsMgmt::Size pageSize;
    std::unique_ptr<GraphicsMgmt::Graphics> graphics = preparePrinterGraphics(&info, pageSize);
    measureGlyph(glyph.get(), *graphics, pageSize.width);
    m_title = title != nullptr ? *title : std::string();
    return printPages(&info, glyph.get(), *graphics, pageSize, title != nullptr, false, leftOut, printedTo);
}

bool WinPrintMgrImp::printGlyphPart(const GlyphMgmt::GlyphPtr& glyph, bool wholly, int& printedTo) {
    return printGlyphPages(glyph, nullptr, wholly ? 0 : 1, &printedTo);
}

bool WinPrintMgrImp::printGlyph(const GlyphMgmt::GlyphPtr& glyph) {
    return printGlyphPages(glyph, nullptr);
}

bool WinPrintMgrImp::printGlyphWithHeader(const GlyphMgmt::GlyphPtr& glyph, const std::string& title) {
    return printGlyphPages(glyph, &title);
}

void WinPrintMgrImp::drawTitleLine(const std::string& title) {
    CDC* dc = m_dc.get();
    HeadingFont font(dc);
    CRect clip;
    dc->GetClipBox(&clip);
    dc->TextOut(clip.left, clip.top + TitleOffset, title.c_str(), static_cast<int>(title.size()));
}

// At the top of the page, in the room kept above the page's drawing.
void WinPrintMgrImp::drawCaption(CPrintInfo* info) {
    CDC* dc = m_dc.get();
    CFont font;
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0x22, "Arial");
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColor = dc->SetTextColor(PALETTERGB(0, 0, 0));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc->TextOut(info->m_rectDraw.left, info->m_rectDraw.top + CaptionOffset - 6, m_caption.c_str(),
                static_cast<int>(m_caption.size()));
    dc->SetTextColor(oldColor);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void WinPrintMgrImp::drawNotForFilingWatermark(CDC* dc) {
    HeadingFont font(dc);
    CRect clip;
    dc->GetClipBox(&clip);
    const CSize extent = dc->GetTextExtent("Filing", 6);
    const int x = clip.right - extent.cx - 2;
    dc->TextOut(x, clip.top + 2, "Not", 3);
    dc->TextOut(x, clip.top + 2 + extent.cy + 2, "For", 3);
    dc->TextOut(x, clip.top + 2 + 2 * (extent.cy + 2), "Filing", 6);
}

GlyphMgmt::GlyphPtr WinPrintMgrImp::buildFormGlyph(const DataMgmt::TaxFormHandle& form,
                                                   GraphicsMgmt::Graphics& screen) {
    GlyphMgmt::FormGlyphCompiler compiler(form);
    std::unique_ptr<GlyphMgmt::FormGlyph> page(compiler.compileForm());
    page->measure(screen, -1);
    if (!getPrintMiniWorksheets())
        page->showMiniWorksheets(screen, false);
    return GlyphMgmt::GlyphPtr(page.release());
}

bool WinPrintMgrImp::printFormAsDisplayed(const DataMgmt::TaxFormHandle& form) {
    if (!m_dc)
        return false;
    // Laid out as the form pane lays it out: on the screen.
    GlyphMgmt::GlyphPtr glyph;
    HDC screen = GetWindowDC(nullptr);
    CDC screenDC;
    screenDC.Attach(screen);
    {
        auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
        imp->setDC(&screenDC);
        GraphicsMgmt::Graphics screenGraphics{GraphicsMgmt::GraphicsImpPtr(imp)};
        glyph = buildFormGlyph(form, screenGraphics);
    }
    screenDC.Detach();
    ReleaseDC(nullptr, screen);
    if (isInteractive())
        setPrintStatusDocumentLine(form.getDescriptorHandle().getMenuName());
    CPrintInfo info;
    GraphicsMgmt::Size pageSize;
    std::unique_ptr<GraphicsMgmt::Graphics> graphics = preparePrinterGraphics(&info, pageSize);
    const bool watermark = getPrintMiniWorksheets() ||
                           !DataPrintMgmt::formAccepted(form.getTaxReturnHandle(), form.getID(), 2) ||
                           DataPrintMgmt::isNotForFiling(form);
    m_caption = DataPrintMgmt::getFormCaption(form);
    const bool printed = printFittedPages(&info, glyph.get(), *graphics, pageSize, watermark);
    m_caption.clear();
    return printed;
}

} // namespace PrintMgmt
