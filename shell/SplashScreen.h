#pragma once

#include "platform/mfc/CWnd.h"

// The picture shown in the middle of the screen while the main window is
// being made. It goes after one and a half seconds, or at once when a key
// or a mouse button is pressed (that press does nothing else). At most one
// splash exists; the object deletes itself when its window is gone.
class SplashScreen : public CWnd {
public:
    // The program's bitmap resource shown; without it there is no splash.
    static constexpr char BitmapName[] = "IDB_SPLASH";
    static constexpr UINT_PTR TimerId = 1;
    static constexpr UINT ShowTime = 1500;

    static void enableSplashScreen(BOOL enable);
    // Shows the splash over the main frame being made: only when enabled
    // and no splash is shown.
    static void showSplashScreen(CWnd* mainFrame);
    // The application asks first for every message: a key or button press
    // hides the splash and is consumed.
    static BOOL preTranslateAppMessage(MSG* pMsg);
    // The splash on screen, or null.
    static SplashScreen* getCurrent() { return s_current; }

    // The bitmap and a borderless window of its size, owned by the frame.
    BOOL create(CWnd* owner);
    void hideSplashScreen();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    void PostNcDestroy() override;

private:
    SplashScreen() = default;
    // Clears the current splash, deletes the bitmap.
    ~SplashScreen() override;

    HBITMAP m_bitmap = nullptr;
    int m_timerId = -1;

    static BOOL s_enabled;
    static SplashScreen* s_current;
};
