#pragma once

// A fresh platform and a host window for each test, the test pages of the
// installation at C:\Install\pages\test, and a toolkit component that owns
// the browser views and records the events they raise (and answers them as
// the program's listeners would).

#include "html/HTMLMgmtTempStorage.h"
#include "html/win/WinIEEmbeddedBrowser.h"
#include "html/win/WinIEEmbeddedBrowser2.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowSession.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"
#include "toolkit/mvc/MvcListeners.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace htmltest {

inline std::string page(const char* name) {
    return std::string("C:\\Install\\pages\\test\\") + name;
}

// The id of an element, else its tag in lower case; "" for none.
inline std::string nameOf(const HTMLMgmt::HtmlElementPtr& element) {
    if (element.isNull())
        return "";
    const std::string id = element->getAttribute("id");
    if (!id.empty())
        return id;
    std::string tag = element->getTagName();
    return Utils::MVStringUtils::toLowerCase(tag);
}

inline bool isSelectElement(const HTMLMgmt::HtmlElementPtr& element) {
    return dynamic_cast<HTMLMgmt::HtmlSelectElement*>(element.get()) != nullptr;
}

// One event as the listener saw it.
struct SeenEvent {
    int id;
    int controlId;
    std::string element;
    std::string target;
    std::string text;
    bool elementIsSelect = false;
    bool targetIsSelect = false;
    int keyCode = 0;
    int modifiers = 0;
    int keyChar = 0;
};

// The component that owns the views: it is their events' source and its
// own browser and key listener.
class PageOwner : public MvcMgmt::MvcComponent,
                  public MvcMgmt::MvcBrowserListener,
                  public MvcMgmt::MvcKeyListener {
public:
    PageOwner() {
        setBrowserListener(this);
        setKeyListener(this);
    }

    void paint(GraphicsMgmt::Graphics&) override {}
    void setBounds(int, int, int, int) override {}

    std::vector<SeenEvent> events;
    // The document of the last page-loaded event, and every event itself as
    // the listener got it (to answer it).
    HTMLMgmt::HtmlDocumentPtr document;
    std::function<void(MvcMgmt::MvcBrowserEvent&)> answerBrowserEvent;
    std::function<void(MvcMgmt::MvcKeyEvent&)> answerKey;

    std::vector<int> ids() const {
        std::vector<int> list;
        for (const SeenEvent& event : events)
            list.push_back(event.id);
        return list;
    }
    const SeenEvent* last(int id) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->id == id)
                return &*it;
        }
        return nullptr;
    }

    void documentComplete(MvcMgmt::MvcBrowserEvent& event) override {
        document = HTMLMgmt::documentOf(event.getDocument());
        record(event);
    }
    void elementClicked(MvcMgmt::MvcBrowserEvent& event) override { record(event); }
    void focusOut(MvcMgmt::MvcBrowserEvent& event) override { record(event); }
    void beforeDeactivate(MvcMgmt::MvcBrowserEvent& event) override { record(event); }
    void contextMenuRequested(MvcMgmt::MvcBrowserEvent& event) override { record(event); }
    void videoLinkClicked(MvcMgmt::MvcBrowserEvent& event) override { record(event); }
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override { recordKey(event); }
    void keyReleased(MvcMgmt::MvcKeyEvent& event) override { recordKey(event); }

private:
    void record(MvcMgmt::MvcBrowserEvent& event) {
        EXPECT_EQ(event.getSource(), this);
        EXPECT_FALSE(event.isHandled()) << "a new event is not handled";
        SeenEvent seen{event.getId(), event.getControlId(), nameOf(HTMLMgmt::elementOf(event.getElement())),
                       nameOf(HTMLMgmt::elementOf(event.getToElement())), event.getText()};
        seen.elementIsSelect = isSelectElement(HTMLMgmt::elementOf(event.getElement()));
        seen.targetIsSelect = isSelectElement(HTMLMgmt::elementOf(event.getToElement()));
        events.push_back(seen);
        if (answerBrowserEvent)
            answerBrowserEvent(event);
    }
    void recordKey(MvcMgmt::MvcKeyEvent& event) {
        EXPECT_EQ(event.getSource(), this);
        SeenEvent seen{event.getId(), 0, "", "", ""};
        seen.keyCode = event.getKeyCode();
        seen.modifiers = event.getModifiers();
        seen.keyChar = event.getKeyChar();
        events.push_back(seen);
        if (answerKey)
            answerKey(event);
    }
};

// A top-level window to put the views in.
class HostWindow : public CWnd {
public:
    HostWindow() {
        CreateEx(0, AfxRegisterWndClass(0), "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                 nullptr);
    }
};

class HtmlViewTest : public ::testing::Test {
protected:
    HtmlViewTest() { session.mapFolder("C:\\Install", MAVLET_SOURCE_DIR "/install"); }
    ~HtmlViewTest() override {
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
    }

    // The interview view (id 6097) in the host window, owned by `owner`.
    InternetExplorerIntegration::WinIEEmbeddedBrowser2* interviewView() {
        if (m_interview == nullptr) {
            m_interview = InternetExplorerIntegration::WinIEEmbeddedBrowser2::createBrowser({0, 0, 600, 400},
                                                                                            &host, 6097);
            m_interview->setOwnerComponent(&owner);
        }
        return m_interview;
    }
    // The help view in the host window, owned by `owner`.
    InternetExplorerIntegration::WinIEEmbeddedBrowser* helpView() {
        if (m_help == nullptr) {
            m_help =
                InternetExplorerIntegration::WinIEEmbeddedBrowser::createBrowser({0, 0, 600, 400}, &host);
            m_help->setOwnerComponent(&owner);
        }
        return m_help;
    }

    // Acting on the page the view shows.
    testdriver::PageDriver& pageOf(CHtmlView* view) {
        m_pages.push_back(std::make_unique<testdriver::PageDriver>(view->m_pBrowserApp,
                                                                   [] { testdriver::runUntilIdle(); }));
        return *m_pages.back();
    }
    // The interview view showing the test page name (navigated as the main
    // window does: no history, no cache), after its load.
    testdriver::PageDriver& showInterview(const char* name) {
        interviewView()->Navigate(page(name).c_str(), 14);
        testdriver::runUntilIdle();
        return pageOf(interviewView());
    }

    static browser::WebBrowserControl& controlOf(CHtmlView* view) {
        return *browser::WebBrowserControl::from(view->m_pBrowserApp);
    }

    testdriver::Session session;
    GraphicsMgmtImp::WinColorFactory colors;
    HTMLMgmt::HTMLMgmtTempStorage storage;
    PageOwner owner;
    HostWindow host;

private:
    InternetExplorerIntegration::WinIEEmbeddedBrowser2* m_interview = nullptr;
    InternetExplorerIntegration::WinIEEmbeddedBrowser* m_help = nullptr;
    std::vector<std::unique_ptr<testdriver::PageDriver>> m_pages;
};

} // namespace htmltest
