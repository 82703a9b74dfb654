#include "shell/SplashScreen.h"

#include "platform/mfc/CWinApp.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"

BOOL SplashScreen::s_enabled = FALSE;
SplashScreen* SplashScreen::s_current = nullptr;

namespace {

// The platform palette of the toolkit's colour pool, or null without one.
HPALETTE poolPalette() {
    GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance();
    if (pool == nullptr)
        return nullptr;
    auto* palette = dynamic_cast<GraphicsMgmtImp::WinColorPaletteImp*>(pool->getPalette().get());
    return palette != nullptr && palette->hasPalette()
               ? static_cast<HPALETTE>(palette->getPalette().GetSafeHandle())
               : nullptr;
}

} // namespace

void SplashScreen::enableSplashScreen(BOOL enable) {
    s_enabled = enable;
}

void SplashScreen::showSplashScreen(CWnd* mainFrame) {
    if (!s_enabled || s_current != nullptr)
        return;
    auto* splash = new SplashScreen;
    s_current = splash;
    if (splash->create(mainFrame)) {
        splash->UpdateWindow();
        return;
    }
    // A window that failed after it was begun has already taken its object
    // with it.
    if (s_current == splash)
        delete splash;
}

BOOL SplashScreen::preTranslateAppMessage(MSG* pMsg) {
    if (s_current == nullptr)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        s_current->hideSplashScreen();
        return TRUE;
    default:
        return FALSE;
    }
}

SplashScreen::~SplashScreen() {
    if (s_current == this)
        s_current = nullptr;
    if (m_bitmap != nullptr)
        DeleteObject(m_bitmap);
}

BOOL SplashScreen::create(CWnd* owner) {
    m_bitmap = LoadBitmapA(AfxGetInstanceHandle(), BitmapName);
    if (m_bitmap == nullptr)
        return FALSE;
    BITMAP info{};
    GetObjectA(m_bitmap, sizeof info, &info);
    LPCSTR windowClass = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW));
    return CreateEx(0, windowClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, info.bmWidth, info.bmHeight,
                    owner != nullptr ? owner->m_hWnd : nullptr, nullptr);
}

int SplashScreen::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    m_timerId = static_cast<int>(SetTimer(TimerId, ShowTime, nullptr));
    return 0;
}

void SplashScreen::OnTimer(UINT_PTR) {
    hideSplashScreen();
}

void SplashScreen::hideSplashScreen() {
    if (m_timerId != -1)
        KillTimer(static_cast<UINT_PTR>(m_timerId));
    // The object goes with its window.
    DestroyWindow();
    if (CWnd* main = AfxGetMainWnd())
        main->UpdateWindow();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void SplashScreen::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    HPALETTE palette = poolPalette();
    HPALETTE oldPalette = nullptr;
    if (palette != nullptr) {
        oldPalette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    HDC memory = CreateCompatibleDC(dc);
    if (memory != nullptr) {
        HPALETTE oldMemoryPalette = nullptr;
        if (palette != nullptr) {
            oldMemoryPalette = SelectPalette(memory, palette, FALSE);
            RealizePalette(memory);
        }
        BITMAP info{};
        GetObjectA(m_bitmap, sizeof info, &info);
        HGDIOBJ oldBitmap = SelectObject(memory, m_bitmap);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, oldBitmap);
        if (palette != nullptr)
            SelectPalette(memory, oldMemoryPalette, FALSE);
        DeleteDC(memory);
    }
    if (palette != nullptr)
        SelectPalette(dc, oldPalette, FALSE);
    EndPaint(m_hWnd, &paint);
}

void SplashScreen::PostNcDestroy() {
    delete this;
}
