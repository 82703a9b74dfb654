#pragma once

#include <functional>
#include <map>

#include "platform/win32/base/WinTypes.h"
#include "uibridge/RetailSessionManagerImp.h"
#include "uibridge/WindowRegistry.h"

class CWnd;
namespace UIMgmt {
class MavletPresentationModel;
}

namespace UIBridgeMgmt {

class ApplicationServices;

// The frames of the secondary windows belong to the shell, which hands the
// registry one of these: each operation makes the window's frame and
// window for the registry (openWindow), or brings the open one back as its
// window does.
class SecondaryFrames {
public:
    virtual ~SecondaryFrames() = default;

    virtual void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) = 0;
    virtual void openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                                 const DataMgmt::TaxReturnHandle& taxReturn, const std::string& topic) = 0;
    virtual void openPopupExplanation(const std::string& url) = 0;
    virtual void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, bool inEfiling,
                                int returnType) = 0;
    virtual void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportId) = 0;
    virtual void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) = 0;
    virtual void openTopicNavigator() = 0;
    // The model of the Forms Central frame, or null.
    virtual UIMgmt::FormsCentralPresentModel* getFormsCentralPresentModel(CWnd* formsCentralFrame) = 0;
};

// The registry of the program's top-level windows: the open secondary
// windows by id, and the main window held apart. The registry owns no
// window: frames destroy themselves when closed and must report it
// (removeWindow, formsCentralClosed, errorCheckClosed). Until the shell
// hands it its frames, the open operations open nothing.
class UIRetailSessionMgrBridgeImp : public RetailSessionManagerImp {
public:
    UIRetailSessionMgrBridgeImp() = default;

    // In the order main frame, Forms Central, Help Central, Report, Error
    // Check, Tax Summary, Topic Navigator, pop-up explanation; each with the
    // program's icon (the topic navigator's own), the arrow cursor and the
    // window colour.
    bool registerAllWindows() override;
    void exitApplication() override;
    void restartApplication() override;
    void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) override;
    void openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                         const DataMgmt::TaxReturnHandle& taxReturn, const std::string& topic) override;
    void openPopupExplanation(const std::string& url) override;
    void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, unsigned char inEfiling,
                        int returnType) override;
    void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportId) override;
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) override;
    void openTopicNavigator() override;
    // Forms Central (window 1) and Error Check (window 5) are modal in
    // effect: opening either disables the main window; every way of closing
    // them enables it again (but Error Check's own close while Forms Central
    // is remembered) and then tells the main window's model. close*
    // destroys the window, *Closed is its own close reporting, postClose*
    // enables the main window and posts the window a close.
    void closeFormsCentral() override;
    void formsCentralClosed() override;
    void postCloseFormsCentral() override;
    // Help Central, the report, the tax summary and the topic navigator
    // close through their own close handling, which forgets them.
    void closeHelpCentral() override;
    void closeErrorCheck() override;
    void errorCheckClosed() override;
    void closePopupExplanation() override;
    void postCloseErrorCheck() override;
    void closeReport() override;
    void closeTaxSummary() override;
    void closeTopicNavigator() override;
    bool isErrorCheckOpen() override { return isRegistered(ErrorCheckWindowId); }
    bool isFormsCentralOpen() override { return isRegistered(FormsCentralWindowId); }
    void closeAllWindows() override;
    // Hides every registered window, in ascending id.
    void hideAllWindows() override;
    // Restores and brings forward every registered window that is hidden,
    // in ascending id.
    void showAllWindows() override;
    void removeWindow(int id) override;
    void activateMainWindow() override;
    void activateReport() override;
    UIMgmt::FormsCentralPresentModel* getFormsCentralPresentModel() override;

    virtual void setMainWindow(CWnd* mainWindow) { m_mainWindow = mainWindow; }
    virtual void setPresentationModel(UIMgmt::MavletPresentationModel* model) { m_presentationModel = model; }
    virtual void setApplication(ApplicationServices* application) { m_application = application; }

    CWnd* getMainWindow() const { return m_mainWindow; }
    UIMgmt::MavletPresentationModel* getPresentationModel() const { return m_presentationModel; }
    // Not owned; null opens nothing.
    void setSecondaryFrames(SecondaryFrames* frames) { m_frames = frames; }

    // Throws MavletException "A key with id <id> already exists." when the
    // id is registered.
    void addWindow(CWnd* window, int id);
    // Null when the id is not registered.
    CWnd* findWindow(int id) const;
    bool isRegistered(int id) const { return findWindow(id) != nullptr; }
    // Brings the main window forward when no secondary window is open.
    void activateMainWindowIfAlone();
    void enableMainWindow(bool enable);
    const std::map<int, CWnd*>& getWindows() const { return m_windows; }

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

    // The frame made last for Forms Central and for Error Check; null when none.
    CWnd* getFormsCentralFrame() const { return m_formsCentralFrame; }
    CWnd* getErrorCheckFrame() const { return m_errorCheckFrame; }
    void setFormsCentralFrame(CWnd* frame) { m_formsCentralFrame = frame; }
    void setErrorCheckFrame(CWnd* frame) { m_errorCheckFrame = frame; }
    // What the main window's model is told when each has closed.
    void setFormsCentralClosedCall(std::function<void()> call) { m_formsCentralClosedCall = std::move(call); }
    void setErrorCheckClosedCall(std::function<void()> call) { m_errorCheckClosedCall = std::move(call); }

private:
    // Forgets the window and its frame; answers whether it was registered.
    bool forgetWindow(int id, CWnd*& frame);
    // Closes the registered window through its own close handling and
    // forgets it when that did not.
    void closeThroughFrame(int id);
    // The application's main window, else the one set here.
    CWnd* mainWindow() const;

    CWnd* m_mainWindow = nullptr;
    UIMgmt::MavletPresentationModel* m_presentationModel = nullptr;
    ApplicationServices* m_application = nullptr;
    SecondaryFrames* m_frames = nullptr;
    std::map<int, CWnd*> m_windows;
    CWnd* m_formsCentralFrame = nullptr;
    CWnd* m_errorCheckFrame = nullptr;
    std::function<void()> m_formsCentralClosedCall;
    std::function<void()> m_errorCheckClosedCall;
};

} // namespace UIBridgeMgmt
