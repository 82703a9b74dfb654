#pragma once

// A page view in a real window, acted on as a person would through the test
// driver: the class library's HTML view in a top-level window, showing the
// test pages of the installation at C:\Install\pages\test, with a sink on
// the page that records the element events the view's input raises.

#include "BrowserFixture.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PageView.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace browsertest {

// The view deletes itself with its window.
class ShownPage : public CHtmlView {
public:
    std::vector<std::string> completed;
    // What the page's own completion handler does, when a test gives it one.
    std::function<void()> completing;
    void OnDocumentComplete(LPCSTR url) override {
        completed.push_back(url);
        if (completing)
            completing();
    }
};

class TopWindow : public CWnd {
public:
    TopWindow() {
        CreateEx(0, AfxRegisterWndClass(0), "Pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 560,
                 nullptr, nullptr);
    }
};

// The browser fixture's helpers for frames and tags.
struct PageHelpers : BrowserTest {
    using BrowserTest::frameDocument;
    using BrowserTest::nthTag;
};

class PageViewTest : public ::testing::Test {
protected:
    PageViewTest() {
        session.mapFolder("C:\\Install", MAVLET_SOURCE_DIR "/install");
        browser::setPrintHandler([](const browser::PrintRequest&) {});
        view = new ShownPage;
        view->Create(nullptr, "Page", WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 400}, &host, 1);
        page =
            std::make_unique<testdriver::PageDriver>(view->m_pBrowserApp, [] { testdriver::runUntilIdle(); });
    }
    ~PageViewTest() override {
        sink.answer = nullptr;
        page.reset();
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        browser::setPrintHandler({});
        browser::discardPostedTasks();
    }

    HWND window() const { return view->GetSafeHwnd(); }
    browser::PageView& pageView() { return *view->GetPageView(); }

    // Shows a test page (or HTML text) and connects the sink to it.
    void show(const char* name) {
        view->Navigate(pathOf(name).c_str());
        testdriver::runUntilIdle();
        connect();
    }
    // As a view loads HTML text: through the document's stream interface.
    void showHtml(const std::string& html) {
        view->Navigate("about:blank");
        testdriver::runUntilIdle();
        ComRef<IPersistStreamInit> persist;
        page->document()->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(persist.put()));
        ComRef<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
        ULONG written = 0;
        stream->Write(html.data(), static_cast<ULONG>(html.size()), &written);
        stream->Write("", 1, &written);
        LARGE_INTEGER start;
        start.QuadPart = 0;
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        persist->InitNew();
        persist->Load(stream.get());
        testdriver::runUntilIdle();
        connect();
    }
    static std::string pathOf(const char* name) { return browsertest::page(name); }
    void connect() {
        ComRef<IHTMLElementCollection> all;
        page->document()->get_all(all.put());
        VARIANT index;
        VariantInit(&index);
        index.vt = VT_I4;
        index.lVal = 0;
        ComRef<IDispatch> root;
        all->item(index, index, root.put());
        ComRef<IConnectionPointContainer> container;
        root->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put()));
        ComRef<IConnectionPoint> point;
        container->FindConnectionPoint(DIID_HTMLElementEvents2, point.put());
        DWORD cookie = 0;
        point->Advise(&sink, &cookie);
    }

    browser::Element* element(const char* id, IHTMLDocument2* in = nullptr) {
        return browser::Element::from(page->element(id, in).get());
    }
    // Where an element is shown, in the view's client coordinates.
    RECT boxOf(const char* id, IHTMLDocument2* in = nullptr) {
        const std::optional<RECT> box = pageView().boxOf(page->element(id, in).get());
        EXPECT_TRUE(box.has_value()) << id << " is not shown";
        return box.value_or(RECT{0, 0, 0, 0});
    }
    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    POINT centreOf(const char* id) { return centre(boxOf(id)); }

    std::string value(const char* id) { return page->attribute(id, "value"); }

    // The window's pending repaint, as the window system has it.
    std::optional<RECT> updateRect() {
        RECT r{0, 0, 0, 0};
        if (!GetUpdateRect(window(), &r, FALSE))
            return std::nullopt;
        return r;
    }
    // Paints what is pending, then runs what the browser posted without
    // painting, so the next repaint can be read.
    void settle() {
        testdriver::runUntilIdle();
        ASSERT_FALSE(updateRect().has_value());
    }

    // The texts drawn in the window while action runs, as the drawing
    // journal records them.
    std::vector<std::string> textsDrawnWhile(const std::function<void()>& action) {
        auto journal = std::make_shared<win32::gdi::Journal>();
        win32::user::setWindowJournal(window(), journal);
        action();
        win32::user::setWindowJournal(window(), nullptr);
        std::vector<std::string> texts;
        for (const win32::gdi::JournalEntry* entry : journal->find("ExtTextOutA"))
            texts.push_back(entry->text);
        return texts;
    }

    void savePng(const std::string& name) {
        EXPECT_TRUE(testdriver::saveWindowPng(host.GetSafeHwnd(), name + ".png")) << name;
    }

    testdriver::Session session;
    TopWindow host;
    ShownPage* view = nullptr;
    std::unique_ptr<testdriver::PageDriver> page;
    RecordingSink sink;
};

} // namespace browsertest

// Rectangles compare and print in the tests' messages.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
