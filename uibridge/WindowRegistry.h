#pragma once

#include <functional>
#include <map>

#include "platform/win32/base/WinTypes.h"

class CWnd;

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace UIBridgeMgmt {

// The ids under which the program's secondary windows are registered.
enum WindowId {
    FormsCentralWindowId = 1,
    HelpCentralWindowId = 2,
    ReportWindowId = 3,
    TopicNavigatorWindowId = 4,
    ErrorCheckWindowId = 5,
    TaxSummaryWindowId = 6,
    PopupExplanationWindowId = 7,
};

// The open secondary windows by id, and the main window held apart. The
// registry owns no window: frames destroy themselves when closed and must
// report it (removeWindow). Every window operation of the registry goes
// through here: opening on demand or bringing the open window back,
// closing, hiding and showing them together with the main window, and
// bringing the main window forward once it is alone.
class WindowRegistry {
public:
    void setMainWindow(CWnd* mainWindow) { m_mainWindow = mainWindow; }
    CWnd* getMainWindow() const { return m_mainWindow; }

    // Throws MavletException "A key with id <id> already exists." when the
    // id is registered.
    void addWindow(CWnd* window, int id);
    // Null when the id is not registered.
    CWnd* findWindow(int id) const;
    bool isRegistered(int id) const { return findWindow(id) != nullptr; }
    // Forgets the id (no error when absent), then activateMainWindowIfAlone.
    void removeWindow(int id);

    // Brings the main window forward when no secondary window is open.
    void activateMainWindowIfAlone();
    // Brings the main window forward when it is enabled.
    void activateMainWindow();
    void enableMainWindow(bool enable);

    // Closes the open secondary windows through their own close handling, in
    // the order topic navigator, Forms Central, Help Central, Error Check,
    // report, tax summary. An open pop-up explanation stays.
    void closeAllWindows();

    // Hides every registered window, in ascending id.
    void hideAllWindows();
    // Restores and brings forward every registered window that is hidden,
    // in ascending id.
    void showAllWindows();

    // Restores the window when minimised and brings it forward.
    static void bringBack(CWnd* window);

    // Opens the window of the id on demand. When one is registered it is
    // brought back and returned. Otherwise makeFrame makes the frame object
    // and createWindow creates its window; on success the frame is
    // registered under the id and returned. A frame whose window cannot be
    // created has deleted itself (a frame goes with its window), so null is
    // returned and nothing is registered. wasOpen tells the two cases apart.
    CWnd* openWindow(int id, const std::function<CWnd*()>& makeFrame,
                     const std::function<BOOL(CWnd*)>& createWindow, bool* wasOpen = nullptr);

    const std::map<int, CWnd*>& getWindows() const { return m_windows; }

    // Forms Central (window 1) and Error Check (window 5) are modal in
    // effect: opening either disables the main window; every way of closing
    // them enables it again (but Error Check's own close while Forms Central
    // is remembered) and then tells the main window's model.
    bool isFormsCentralOpen() const { return isRegistered(FormsCentralWindowId); }
    bool isErrorCheckOpen() const { return isRegistered(ErrorCheckWindowId); }
    // The frame made last for the window; null when none.
    CWnd* getFormsCentralFrame() const { return m_formsCentralFrame; }
    CWnd* getErrorCheckFrame() const { return m_errorCheckFrame; }
    void setFormsCentralFrame(CWnd* frame) { m_formsCentralFrame = frame; }
    void setErrorCheckFrame(CWnd* frame) { m_errorCheckFrame = frame; }
    // What the main window's model is told when each has closed.
    void setFormsCentralClosedCall(std::function<void()> call) { m_formsCentralClosedCall = std::move(call); }
    void setErrorCheckClosedCall(std::function<void()> call) { m_errorCheckClosedCall = std::move(call); }
    // Destroys the window, forgets it and enables the main window.
    void closeFormsCentral();
    void closeErrorCheck();
    // The same while the window's own close destroys it.
    void formsCentralClosed();
    void errorCheckClosed();
    // Enables the main window and posts the window a close.
    void postCloseFormsCentral();
    void postCloseErrorCheck();

private:
    // Forgets the window and its frame; answers whether it was registered.
    bool forgetWindow(int id, CWnd*& frame);

    // The application's main window, else the one set here.
    CWnd* mainWindow() const;

    CWnd* m_mainWindow = nullptr;
    std::map<int, CWnd*> m_windows;
    CWnd* m_formsCentralFrame = nullptr;
    CWnd* m_errorCheckFrame = nullptr;
    std::function<void()> m_formsCentralClosedCall;
    std::function<void()> m_errorCheckClosedCall;
};

// Where the secondary windows open, from the main window's remembered
// content area and the navigator's remembered placement in the program
// configuration; content-area rectangles are converted from the main
// window's client coordinates to the screen.

// The report window; report 13 (the e-file rejection report) leaves 140
// pixels on the left for its own list.
RECT reportRectangle(CWnd* mainWindow, int reportId);
// 520 wide; 475 high for a store with more than one return, else 320.
RECT taxSummaryRectangle(CWnd* mainWindow, const DataMgmt::TaxDataStoreHandle& store);
// The remembered placement when it has a size, else 505 x 450 at the
// bottom-left corner of the content area.
RECT navigatorRectangle(CWnd* mainWindow);

} // namespace UIBridgeMgmt
