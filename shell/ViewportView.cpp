#include "shell/ViewportView.h"

#include "formpane/FormPresentationModel.h"
#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"
#include "shell/BubbleHelp.h"
#include "toolkit/controls/BubbleHelpInfo.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/DIBitmap.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/PaintBuffer.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinDIBitmapImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace {

GraphicsMgmt::ColorPaletteImpPtr poolPaletteImp() {
    GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance();
    return pool != nullptr ? pool->getPalette() : GraphicsMgmt::ColorPaletteImpPtr();
}

GraphicsMgmt::Graphics graphicsOn(CDC& dc) {
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->setDC(&dc);
    return GraphicsMgmt::Graphics(GraphicsMgmt::GraphicsImpPtr(imp));
}

} // namespace

ViewportView::ViewportView()
    : m_palette(poolPaletteImp()), m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()) {}

void ViewportView::OnInitialUpdate() {
    CView::OnInitialUpdate();
}

int ViewportView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_viewport = createViewport();
    m_viewport->setImp(new ControlMgmtImp::WinViewportImp(this));
    m_viewport->setPresentationModel(m_presentationModel);
    configureViewport(m_viewport);
    giveViewportToModel(m_viewport);
    // From here on the model's child list holds the viewport.
    m_presentationModel->addComponent(MvcMgmt::MvcComponentPtr(m_viewport));
    addWindowControls();
    m_viewport->buildContent();
    return 0;
}

// The viewport may outlive this view (the main model keeps the main
// viewport): from now on its peer reaches no window.
void ViewportView::OnDestroy() {
    if (m_viewport != nullptr)
        m_viewport->setImp(new ControlMgmtImp::WinViewportImp());
    CView::OnDestroy();
}

void ViewportView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    m_presentationModel->setViewport(viewport);
}

BOOL ViewportView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (onWindowCommand(nID, nCode, pExtra))
        return TRUE;
    if (nCode == CN_COMMAND && m_viewport != nullptr && m_viewport->onCommand(nID, nCode, pExtra))
        return TRUE;
    if (nCode == CN_UPDATE_COMMAND_UI && nID >= FirstModelCommand && nID <= LastModelCommand &&
        pExtra != nullptr) {
        if (pHandlerInfo == nullptr) {
            refreshClipboardState(nID);
            static_cast<CCmdUI*>(pExtra)->Enable(isCommandEnabled(nID) ? TRUE : FALSE);
        }
        return TRUE;
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// A key pressed since the menu was last opened may have moved the focus to
// another field, or selected text in it: cut, copy and paste are asked of
// the field that has the focus as the command comes.
void ViewportView::refreshClipboardState(UINT id) {
    constexpr UINT Cut = 1173, Copy = 1170, Paste = 1196;
    if (id != Cut && id != Copy && id != Paste)
        return;
    if (auto* forms = dynamic_cast<UIMgmt::FormPresentationModel*>(m_presentationModel))
        forms->updateClipboardStates();
}

void ViewportView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_viewport == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_viewport->setBounds(client.left, client.top, cx, cy);
    m_viewport->validate();
}

// The view paints every pixel.
BOOL ViewportView::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// Double-buffered: the background and the viewport's drawing go to the
// view's memory bitmap, which is then copied at once.
void ViewportView::OnDraw(CDC* pDC) {
    if (m_viewport == nullptr)
        return;
    CRect clip;
    const int clipKind = pDC->GetClipBox(&clip);
    if (m_layoutAroundPaint && clipKind == NULLREGION)
        return;
    auto* palette = dynamic_cast<GraphicsMgmtImp::WinColorPaletteImp*>(m_palette.get());
    const bool withPalette = palette != nullptr && palette->hasPalette();
    CPalette* oldPalette = nullptr;
    if (withPalette) {
        oldPalette = pDC->SelectPalette(&palette->getPalette(), FALSE);
        pDC->RealizePalette();
    }
    if (!m_layoutAroundPaint)
        pDC->GetClipBox(&clip);
    CRect device = clip;
    pDC->LPtoDP(&device);

    GraphicsMgmtImp::PaintBuffer buffer(*pDC, device.Size());
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    OnPrepareDC(&memory);
    memory.OffsetViewportOrg(-device.left, -device.top);
    CBitmap* oldBitmap = memory.SelectObject(&buffer.bitmap());
    memory.SetBrushOrg(device.left % 8, device.top % 8);
    CPalette* oldMemoryPalette = nullptr;
    if (withPalette) {
        oldMemoryPalette = memory.SelectPalette(&palette->getPalette(), FALSE);
        memory.RealizePalette();
    }
    memory.IntersectClipRect(&clip);

    if (m_layoutAroundPaint)
        m_viewport->doLayout();
    GraphicsMgmt::DIBitmap* background = m_viewport->getAuxWord();
    auto* tiles = background != nullptr
                      ? dynamic_cast<GraphicsMgmtImp::WinDIBitmapImp*>(background->getImpPtr().get())
                      : nullptr;
    if (tiles != nullptr)
        tiles->drawOpaque(*pDC, memory, clip);
    else
        memory.FillSolidRect(&clip, GraphicsMgmtImp::toColorRef(m_viewport->getBackground()));
    {
        GraphicsMgmt::Graphics graphics = graphicsOn(memory);
        m_viewport->paint(graphics);
    }

    for (CDC* dc : {&memory, pDC}) {
        dc->SetViewportOrg(0, 0);
        dc->SetWindowOrg(0, 0);
        dc->SetMapMode(MM_TEXT);
    }
    pDC->BitBlt(device.left, device.top, device.Width(), device.Height(), &memory, 0, 0, SRCCOPY);
    if (m_layoutAroundPaint)
        m_viewport->validate();

    memory.SelectObject(oldBitmap);
    if (withPalette) {
        memory.SelectPalette(oldMemoryPalette, FALSE);
        pDC->SelectPalette(oldPalette, FALSE);
    }
}

LRESULT ViewportView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BubbleHelp::queryMessage())
        return onBubbleHelpQuery(lParam);
    if (message == BubbleHelp::sizeMessage())
        return onBubbleHelpPaint(508, wParam, lParam);
    if (message == BubbleHelp::drawMessage())
        return onBubbleHelpPaint(509, wParam, lParam);
    return CView::WindowProc(message, wParam, lParam);
}

LRESULT ViewportView::onBubbleHelpQuery(LPARAM record) {
    auto* info = reinterpret_cast<BubbleHelpInfo*>(record);
    if (m_viewport == nullptr || info == nullptr)
        return 0;
    MvcMgmt::MvcMouseEvent event(m_viewport, nullptr, 507, 0, 0, info->clientPoint.x, info->clientPoint.y);
    event.setExtra(reinterpret_cast<std::uintptr_t>(info));
    m_dispatcher->dispatchEvent(event);
    return (info->text != nullptr || info->flags == BubbleHelp::OwnerDrawn) ? 1 : 0;
}

LRESULT ViewportView::onBubbleHelpPaint(int id, WPARAM dc, LPARAM record) {
    auto* info = reinterpret_cast<BubbleHelpInfo*>(record);
    if (m_viewport == nullptr || info == nullptr)
        return 0;
    // The tip lends its device context: it is not ours to release.
    CDC* tipDC = CDC::FromHandle(reinterpret_cast<HDC>(dc));
    GraphicsMgmt::Graphics graphics = graphicsOn(*tipDC);
    info->graphics = &graphics;
    MvcMgmt::MvcMouseEvent event(m_viewport, &graphics, id, 0, 0, info->clientPoint.x, info->clientPoint.y);
    event.setExtra(reinterpret_cast<std::uintptr_t>(info));
    m_dispatcher->dispatchEvent(event);
    info->graphics = nullptr;
    if (id != 508)
        return 0;
    return static_cast<LRESULT>(MAKELONG(info->size.width, info->size.height));
}
