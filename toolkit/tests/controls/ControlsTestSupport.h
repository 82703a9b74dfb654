#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowSession.h"
#include "toolkit/controls/Control.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinIconFactory.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace controlstest {

// A fresh platform per test with the program's resources and installed
// bitmaps, an application object, the toolkit's Win32 factories in the
// application's order, and the font and colour pools of the main model.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();
    ~ControlsTest() override;

    // A frame (the main window) whose view hosts `root`, which is put
    // together as a host view does it: its implementation over the view, the
    // model's viewport and component, then buildContent. The model owns the
    // viewport from then on. The view keeps the viewport's bounds on its
    // client area and lays it out.
    void hostViewport(ControlMgmt::Viewport* root, MvcMgmt::MvcPresentationModel& model, int width = 600,
                      int height = 400);
    HWND frame() const;
    HWND view() const;
    // A PNG of a window in the build folder, for a person to look at.
    std::string savePng(HWND hwnd, const std::string& name);

    testdriver::Session m_session;
    CWinApp m_app{"Mavlet"};
    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
    ControlMgmtImp::WinControlFactory m_controlFactory;
    GraphicsMgmtImp::WinIconFactory m_iconFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> m_fontPool;
    std::unique_ptr<GraphicsMgmt::ColorPool> m_colorPool;

private:
    CWnd* m_frame = nullptr;
    CWnd* m_view = nullptr;
};

// What a component's listeners received, in order.
class EventLog : public MvcMgmt::MvcMouseListener,
                 public MvcMgmt::MvcKeyListener,
                 public MvcMgmt::MvcFocusListener,
                 public MvcMgmt::MvcDialogListener {
public:
    struct Entry {
        int id;
        MvcMgmt::MvcComponent* source;
        int modifiers = 0;
        int keyCode = 0;
        GraphicsMgmt::Point point;
        bool withGraphics = false;
    };

    // Mouse, key, focus and dialog events of the component come here.
    void listenTo(MvcMgmt::MvcComponent& component);

    std::vector<int> ids() const;
    // The entries with this id.
    std::vector<Entry> of(int id) const;
    void clear() { entries.clear(); }

    std::vector<Entry> entries;
    // Runs after a key event is logged (a screen would move the focus).
    std::function<void(MvcMgmt::MvcKeyEvent&)> onKey;

    void mousePressed(MvcMgmt::MvcMouseEvent& event) override { logMouse(event); }
    void mouseReleased(MvcMgmt::MvcMouseEvent& event) override { logMouse(event); }
    void mouseExited(MvcMgmt::MvcMouseEvent& event) override { logMouse(event); }
    void mouseDragged(MvcMgmt::MvcMouseEvent& event) override { logMouse(event); }
    void mouseMoved(MvcMgmt::MvcMouseEvent& event) override { logMouse(event); }
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override;
    void focusGained(MvcMgmt::MvcFocusEvent& event) override { log(event); }
    void focusLost(MvcMgmt::MvcFocusEvent& event) override { log(event); }
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override { log(event); }
    void dialogInitialized(MvcMgmt::MvcDialogEvent& event) override { log(event); }
    void dialogDestroyed(MvcMgmt::MvcDialogEvent& event) override { log(event); }
    void dialogCancelled(MvcMgmt::MvcDialogEvent& event) override { log(event); }

private:
    void log(MvcMgmt::MvcComponentEvent& event);
    void logMouse(MvcMgmt::MvcMouseEvent& event);
};

// A viewport whose content, painting and commands a test decides.
class TestViewport : public ControlMgmt::Viewport {
public:
    void createControllers() override {}
    void buildContent() override;
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    // Records the command; answers `handlesCommands`.
    bool onCommand(unsigned id, int code, void* extra) override;
    void paint(GraphicsMgmt::Graphics& graphics) override;
    // Lays the children out at once.
    void onBoundsChanged(GraphicsMgmt::Rect bounds) override;

    std::function<void(TestViewport&)> build;
    std::function<void(GraphicsMgmt::Graphics&)> painter;
    int builds = 0;
    int paints = 0;
    // Whether the implementation was in place when the content was built.
    bool hadImpWhenBuilt = false;
    std::vector<unsigned> commands;
    bool handlesCommands = true;
};

// A push button control in its parent viewport's window, the way the
// toolkit's controls find their window.
class TestButton : public MvcMgmt::MvcComponent, public ControlMgmt::Control {
public:
    TestButton(unsigned short id, ControlMgmt::Viewport* parent, const std::string& text,
               DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);

    using MvcMgmt::MvcComponent::setBounds;
    void paint(GraphicsMgmt::Graphics&) override {}
    void setBounds(int x, int y, int width, int height) override;
    void requestFocus() override;
    bool hasFocus() override;

    HWND hwnd() const { return m_window.m_hWnd; }

private:
    CWnd m_window;
};

// Lays children out in a column, 10 pixels apart and from the edges, each
// at its preferred size (its own size when it has none).
class ColumnLayout : public MvcMgmt::MvcLayoutMgr {
public:
    void layoutContainer(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& preferredLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& minimumLayoutSize(MvcMgmt::MvcContainer* container) override;
    const GraphicsMgmt::Size& maximumLayoutSize(MvcMgmt::MvcContainer* container) override;
};

// Adds the component to the container under the key and answers it.
template <class T> T* addChild(MvcMgmt::MvcContainer& container, T* child, int key) {
    container.addWithKey(MvcMgmt::MvcComponentPtr(child), key);
    return child;
}

// The window of a viewport that has one.
HWND windowOf(ControlMgmt::Viewport& viewport);

} // namespace controlstest
