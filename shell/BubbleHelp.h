#pragma once

#include "platform/mfc/CWnd.h"
#include "toolkit/controls/BubbleHelpInfo.h"

// The program's tool-tip: when the pointer rests half a second over a
// window, a small pale-yellow window near the pointer shows a line of text,
// or content that the window under the pointer draws itself. It goes after
// four seconds, when the pointer moves on or when a button is pressed.
//
// The tip knows nothing of what windows contain: it asks the window under
// the pointer, then each of its parents, with the registered query message
// (queryMessage); the first non-zero answer ends the search. A window that
// draws its own tip sets flags 2 and answers the size and draw messages.
// A mouse hook of the thread watches the pointer.
//
// There is one instance, made by the main frame.
class BubbleHelp : public CWnd {
public:
    // The rest delay and the display time, on timers of the tip's window.
    static constexpr UINT_PTR RestTimer = 1005;
    static constexpr UINT RestDelay = 500;
    static constexpr UINT_PTR DisplayTimer = 1006;
    static constexpr UINT DisplayTime = 4000;
    // The record's flag for a tip the answering window sizes and draws.
    static constexpr int OwnerDrawn = 2;

    BubbleHelp();
    // Removes the hook, deletes the brush.
    ~BubbleHelp() override;

    // The tip's window, owned by parent; the first time also its class,
    // brush, font and the mouse hook. FALSE when the brush, the font or the
    // class cannot be made, or the window cannot be created.
    BOOL create(CWnd* parent);
    // Removes the hook too.
    BOOL DestroyWindow() override;

    // "regmsg_GET_BUBBLEHELPINFO", "regmsg_SIZE_BUBBLEHELPINFO" and
    // "regmsg_DRAW_BUBBLEHELPINFO": lParam is the BubbleHelpInfo record;
    // for size and draw wParam is the tip's device context, lent.
    static UINT queryMessage();
    static UINT sizeMessage();
    static UINT drawMessage();

    // The tip of the main frame, while there is one.
    static BubbleHelp* getCurrent() { return s_current; }

protected:
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnPaint() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK mouseHook(int code, WPARAM wParam, LPARAM lParam);
    static void removeHook();

    bool hasWindow() const { return m_hWnd != nullptr; }
    void resetRecord();
    // The pointer came to rest somewhere new: start the delay again.
    void restartDelay(POINT screen, HWND under);
    void hideTip();
    void askWindows();
    void showAt(int x, int y, const char* text);
    // The tip's size follows its text (or the owner-drawn answer).
    void resizeForText(const char* text);

    BubbleHelpInfo m_info;
    CWnd* m_parent = nullptr;
    BOOL m_created = FALSE;
    HWND m_ownerDrawnWindow = nullptr;
    SIZE m_ownerDrawnSize{0, 0};
    HWND m_windowUnderMouse = nullptr;
    HBRUSH m_brush = nullptr;

    static BubbleHelp* s_current;
    static HHOOK s_hook;
};
