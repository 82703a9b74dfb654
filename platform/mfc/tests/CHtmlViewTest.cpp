// The HTML view hosting the browser control: navigation and the control's
// notifications (the navigation announced at once, its completion later
// from the message queue), the keyboard of the view's window reaching the
// page, the page painted, and the print command.

#include "platform/mfc/CHtmlView.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/Strings.h"
#include "platform/browser/UserInput.h"
#include "platform/mfc/AfxRes.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/testdriver/Session.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/user/UserHooks.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The pages are named by a path under C:\Install, which SetUp maps to a folder of the source tree.
// The result works only while that mapping is in place.
std::string page(const char* name) {
    return std::string("C:\\Install\\pages\\test\\") + name;
}

// Turns the control's notifications into lines of text, so that a test can check their order as
// well as their content. The first word tells the kind: "before", "navigated" or "complete".
class RecordingHtmlView : public CHtmlView {
public:
    std::vector<std::string> calls;
    // Navigations to addresses holding this text are cancelled.
    std::string refuse;

    void OnDraw(CDC* pDC) override { CHtmlView::OnDraw(pDC); }
    // Logs the address, the flags and the target frame in brackets, so a top-level navigation ends
    // in "[]". The cancel flag is written each time. The test for an empty refuse text is needed
    // because an empty string is found in any address and would cancel every navigation.
    void OnBeforeNavigate2(LPCSTR url, DWORD flags, LPCSTR target, CByteArray& posted, LPCSTR headers,
                           BOOL* cancel) override {
        calls.push_back("before " + std::string(url) + " " + std::to_string(flags) + " [" + target + "]");
        EXPECT_EQ(posted.GetSize(), 0);
        EXPECT_STREQ(headers, "");
        *cancel = !refuse.empty() && std::string(url).find(refuse) != std::string::npos;
    }
    void OnNavigateComplete2(LPCSTR url) override { calls.push_back("navigated " + std::string(url)); }
    void OnDocumentComplete(LPCSTR url) override { calls.push_back("complete " + std::string(url)); }
    // The test owns the object.
    void PostNcDestroy() override {}
};

class CHtmlViewTest : public mfctest::MfcTest {
protected:
    // The folder must be mapped before a page is loaded, and the parent window must exist before
    // the view is created as its child.
    void SetUp() override {
        MfcTest::SetUp();
        session = std::make_unique<testdriver::Session>();
        session->mapFolder("C:\\Install", MAVLET_SOURCE_DIR "/install");
        parent.CreateEx(0, AfxRegisterWndClass(0), "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                        nullptr, nullptr);
        ASSERT_TRUE(view.Create(nullptr, "Page", WS_CHILD | WS_VISIBLE, {0, 0, 600, 400}, &parent, 7));
    }
    // Undoes SetUp in reverse: the child window before its parent, and both before the session
    // that maps the pages.
    void TearDown() override {
        view.DestroyWindow();
        parent.DestroyWindow();
        session.reset();
        MfcTest::TearDown();
    }

    // GetHtmlDocument hands over a reference, which is released here. The returned pointer holds
    // none of its own, so the tests ask again instead of keeping it across a navigation.
    browser::Document* document() {
        IDispatch* shown = view.GetHtmlDocument();
        browser::Document* found = browser::Document::from(shown);
        if (shown != nullptr)
            shown->Release();
        return found;
    }
    std::string valueOf(const char* id) {
        for (browser::Element* element : document()->elementsInOrder()) {
            const std::u16string* found = element->findAttribute(u"id");
            if (found != nullptr && browser::narrowBytes(*found) == id)
                return browser::narrowBytes(element->formValue());
        }
        return "<none>";
    }
    browser::Element* element(const char* id) {
        for (browser::Element* candidate : document()->elementsInOrder()) {
            const std::u16string* found = candidate->findAttribute(u"id");
            if (found != nullptr && browser::narrowBytes(*found) == id)
                return candidate;
        }
        return nullptr;
    }

    // Held by pointer so that it can be made after the base SetUp and dropped before the base
    // TearDown.
    std::unique_ptr<testdriver::Session> session;
    CWnd parent;
    RecordingHtmlView view;
};

TEST_F(CHtmlViewTest, NavigationIsAnnouncedAtOnceAndCompletesFromTheMessageQueue) {
    // Before the first navigation there is no document.
    EXPECT_EQ(view.GetHtmlDocument(), nullptr);
    view.Navigate(page("help.htm").c_str(), 14);
    const std::string location = "file:///C:/Install/pages/test/";
    // No pump() has run yet, so these lines were logged inside Navigate itself. The page asked for
    // comes first, with the flags 14 as passed; its frames follow with flags 0 and the name of the
    // frame in brackets.
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.front(), "before " + page("help.htm") + " 14 []");
    EXPECT_EQ(view.calls.back(), "before " + location + "topic.htm 0 [bsscright]") << "and each frame's";
    // rfind with position 0 tests whether the line starts with "before".
    for (const std::string& call : view.calls)
        EXPECT_EQ(call.rfind("before", 0), 0u) << call << ": completions come later";

    view.calls.clear();
    pump();
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.front(), "navigated " + location + "help.htm");
    EXPECT_EQ(view.calls.back(), "complete " + location + "help.htm") << "the top document comes last";
    EXPECT_GT(view.calls.size(), 4u) << "the frames' documents complete too";
    ASSERT_NE(document(), nullptr);

    // A refused navigation leaves the page as it is.
    view.calls.clear();
    // The one line left in the log is the announcement. Nothing completes, and the document keeps
    // the address of help.htm.
    view.refuse = "topic";
    view.Navigate2(page("topic.htm").c_str());
    pump();
    EXPECT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(browser::narrowBytes(document()->location()), location + "help.htm");
}

TEST_F(CHtmlViewTest, TheKeyboardOfTheViewsWindowEditsTheFocusedField) {
    view.Navigate(page("interview.htm").c_str());
    pump();
    // Two kinds of focus are needed: the field within the page, and the view's window, which
    // receives the keys and passes them to that field.
    browser::focus(element("wages")->html());
    view.SetFocus();
    // The field goes from "4" to "42", back to "4" with Backspace, then to "47".
    pressKey('4');
    pressKey('2');
    pressKey(VK_BACK);
    pressKey('7');
    EXPECT_EQ(valueOf("wages"), "47");
    pressKey(VK_TAB);
    EXPECT_EQ(document()->activeElement(), element("statutory")) << "Tab moves in tab order";
    // The second argument reverses the direction, which leads back to the first field.
    pressKey(VK_TAB, true);
    EXPECT_EQ(document()->activeElement(), element("wages"));
}

TEST_F(CHtmlViewTest, ThePageIsPaintedLaidOutWithItsFieldsValues) {
    // The journal must be attached before the page is loaded, or the painting done during pump()
    // would go unrecorded.
    auto journal = std::make_shared<win32::gdi::Journal>();
    win32::user::setWindowJournal(view.GetSafeHwnd(), journal);
    view.Navigate(page("interview.htm").c_str());
    pump();
    std::vector<std::string> texts;
    for (const win32::gdi::JournalEntry* entry : journal->find("ExtTextOutA"))
        texts.push_back(entry->text);
    // The search compares whole entries, so a label drawn word by word would not be found.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Wages, Salaries & Tips"), texts.end())
        << "the words of a line are drawn together";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Acme Tools"), texts.end()) << "a field shows its value";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "New York"), texts.end()) << "a list shows its choice";
    win32::user::setWindowJournal(view.GetSafeHwnd(), nullptr);
}

TEST_F(CHtmlViewTest, ThePrintCommandAsksForAPrinterFirst) {
    view.Navigate(page("topic.htm").c_str());
    pump();
    // The dialog is modal and SendMessage does not return while it is open, so the answer is
    // installed beforehand. Cancel must leave the spool empty; with OK the same command gives one
    // job.
    onModal = [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); };
    view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_TRUE(win32::spool::printedJobs().empty());

    onModal = [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDOK, 0); };
    view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_EQ(win32::spool::printedJobs().size(), 1u);
    EXPECT_EQ(win32::spool::printedJobs()[0].printer, "Mavlet Printer");
    // The list of jobs does not belong to the fixture, so the test clears it for those that
    // follow.
    win32::spool::resetSpool();
}

} // namespace
