#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"
#include "toolkit/mvc/MvcPresentationModel.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace frametest {

// What went, in the order it went.
using ReleaseLog = std::vector<std::string>;

class LoggedModel : public MvcMgmt::MvcPresentationModel {
public:
    explicit LoggedModel(ReleaseLog* log) : m_log(log) {}
    ~LoggedModel() override { m_log->push_back("model"); }

private:
    ReleaseLog* m_log;
};

class LoggedViewport : public controlstest::TestViewport {
public:
    explicit LoggedViewport(ReleaseLog* log) : m_log(log) {}
    ~LoggedViewport() override { m_log->push_back("viewport"); }

private:
    ReleaseLog* m_log;
};

// A window's view over a LoggedViewport; its model enables every command
// but the ones listed.
class TestView : public ViewportView {
public:
    explicit TestView(ReleaseLog* log) : m_log(log) {}
    ~TestView() override { m_log->push_back("view"); }

    LoggedViewport* viewport() const { return static_cast<LoggedViewport*>(getViewport()); }

    std::function<void(LoggedViewport&)> setUp;
    std::vector<UINT> disabledCommands;

protected:
    ControlMgmt::Viewport* createViewport() override {
        auto* viewport = new LoggedViewport(m_log);
        if (setUp)
            setUp(*viewport);
        return viewport;
    }
    bool isCommandEnabled(UINT id) override {
        for (UINT disabled : disabledCommands)
            if (disabled == id)
                return false;
        return true;
    }

private:
    ReleaseLog* m_log;
};

// A secondary window that reports its closing to a registry under its id.
class TestFrame : public SecondaryFrame {
public:
    TestFrame(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, int id, std::string className, ReleaseLog* log)
        : SecondaryFrame(DataMgmt::TaxDataStoreHandle(), nullptr, nullptr), m_registry(registry), m_id(id),
          m_className(std::move(className)), m_log(log) {
        attach(new LoggedModel(log), new TestView(log));
    }
    ~TestFrame() override { m_log->push_back("frame"); }

    TestView* view() const { return static_cast<TestView*>(getView()); }

protected:
    std::string getRegisteredClassName() const override { return m_className; }
    const char* getViewName() const override { return "TestNavView"; }
    void reportClosing() override { m_registry.removeWindow(m_id); }

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
    int m_id;
    std::string m_className;
    ReleaseLog* m_log;
};

// Opens a test frame as Forms Central, a visible pop-up over the main window.
inline CWnd* openTestFormsCentral(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, ReleaseLog* log, CWnd* mainWindow) {
    return registry.openWindow(
        UIBridgeMgmt::FormsCentralWindowId,
        [&] {
            return new TestFrame(registry, UIBridgeMgmt::FormsCentralWindowId, "Forms Central 2006", log);
        },
        [&](CWnd* frame) {
            return static_cast<CFrameWnd*>(frame)->Create("Forms Central 2006", "Forms Central 2006",
                                                          WS_POPUP | WS_VISIBLE | WS_CAPTION,
                                                          CRect(0, 0, 800, 570), mainWindow);
        });
}

} // namespace frametest
