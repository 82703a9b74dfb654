// The interview page left shown in the main window while Forms Central or
// the Error Check window changes the return: when that window closes, the
// page shows what the return holds now (its fields, its list of W-2s, its
// figures), with the focus and the scroll where the person left them; a
// page whose W-2 went gives way to the list, or to the same W-2 under its
// new number, and no copy is made again.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormViewport.h"
#include "glyphcontrols/ButtonRackDescriptor.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/PageView.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PageDriver.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/UserHooks.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "screens/formscentral/FormContainer.h"
#include "screens/formscentral/FormsCentralNavViewport.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "shell/FormsCentralFrame.h"
#include "shell/NavigationFrame.h"
#include "toolkit/controls/ListBox.h"
#include "uibridge/WindowRegistry.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kTaxpayer(92, false);
const MVImmutableFormIdentifier kWageStatement(52, false);
constexpr int kInterviewBrowser = 6097;
constexpr char kFormsCentral[] = "Forms Central 2006";
constexpr char kErrorCheck[] = "Error Check 2006";
constexpr int kWagesTopic = 121, kFileTopic = 400;
constexpr char kWagesPath[] = "/Federal;1/Income;1/W2List;1#";
// Forms Central's buttons: delete the copy shown, close the form, close the window.
constexpr int kDeleteCopy = 6028, kCloseForm = 6034, kCloseFormsCentral = 6024;

// The digits of a text ("61,450" and "61450" are one amount).
std::string digitsOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    return digits;
}

class PageAfterOtherWindowsTest : public shelltest::RunningProgramTest {
protected:
    // A single filer with two jobs: Springfield Widget Works (60,450, 10,000
    // withheld) and Maple Foods (9,000, 900 withheld).
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
        const struct {
            MVImmutableFormIdentifier form;
            int copy;
            int field;
            const char* value;
        } entries[] = {
            {kTaxpayer, 1, 1, "Ann"},
            {kTaxpayer, 1, 3, "Lee"},
            {kTaxpayer, 1, 7, "123-45-6789"},
            {kTaxpayer, 1, 9, "04/15/1970"},
            {kTaxpayer, 1, 30, "1"},
            {kTaxpayer, 1, 20, "1 Main St"},
            {kTaxpayer, 1, 22, "Springfield"},
            {kTaxpayer, 1, 23, "IL"},
            {kTaxpayer, 1, 24, "62701"},
            {kWageStatement, 1, 62, "Springfield Widget Works"},
            {kWageStatement, 1, 61, "36-1234567"},
            {kWageStatement, 1, 10, "60450"},
            {kWageStatement, 1, 11, "10000"},
            {kWageStatement, 2, 62, "Maple Foods"},
            {kWageStatement, 2, 61, "36-7654321"},
            {kWageStatement, 2, 10, "9000"},
            {kWageStatement, 2, 11, "900"},
        };
        for (const auto& entry : entries)
            federal().setFieldValue(entry.form, MVImmutableIdentifier(entry.field), entry.copy, entry.value,
                                    false);
        model()->getTaxDataStore().recalc(true, false);
    }

    // ------------------------------------------------------------ the page

    std::string path() { return federal().getStringProperty("CURRENT_TOPIC_PATH"); }
    HWND interviewWindow() { return findControl(m_main->m_hWnd, kInterviewBrowser); }
    CHtmlView* interviewView() { return dynamic_cast<CHtmlView*>(CWnd::FromHandle(interviewWindow())); }
    PageDriver page() {
        return PageDriver(interviewView()->m_pBrowserApp, [] { runUntilIdle(); });
    }
    std::string content() {
        const browser::ComRef<IHTMLElement> shown = page().element("content");
        return shown ? PageDriver::innerText(shown.get()) : "";
    }
    // The amount the page shows after a label, digits only.
    std::string amountAfter(const std::string& label) {
        const std::string text = content();
        const std::size_t at = text.find(label);
        if (at == std::string::npos)
            return "no " + label + " in: " + text;
        // The amount stands in the next cell, in dollars or not.
        std::size_t from = at + label.size();
        while (from < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[from])) || text[from] == '$'))
            ++from;
        std::size_t to = from;
        while (to < text.size() && (std::isdigit(static_cast<unsigned char>(text[to])) || text[to] == ','))
            ++to;
        return digitsOf(text.substr(from, to - from));
    }
    std::string listedW2s() {
        const browser::ComRef<IHTMLElement> list = page().element("instancelist");
        return list ? PageDriver::innerText(list.get()) : "";
    }
    std::string inputValue(const std::string& name) {
        const browser::ComRef<IHTMLElement> input = page().element(name);
        return input ? PageDriver::attribute(input.get(), "value") : "";
    }
    // The name of the page's element that has the focus.
    std::string focusedName() {
        browser::ComRef<IHTMLElement> active;
        if (IHTMLDocument2* document = page().document())
            document->get_activeElement(active.put());
        return active ? PageDriver::attribute(active.get(), "name") : "";
    }
    int scrolled() { return interviewView()->GetPageView()->scrollTop(); }
    void clickOn(const browser::ComRef<IHTMLElement>& element) {
        ASSERT_TRUE(element) << "at " << path();
        const std::optional<RECT> box = interviewView()->GetPageView()->boxOf(element.get());
        ASSERT_TRUE(box.has_value()) << "not shown at " << path();
        click(interviewWindow(), POINT{(box->left + box->right) / 2, (box->top + box->bottom) / 2});
    }
    browser::ComRef<IHTMLElement> button(int event) {
        return page().firstElement([event](IHTMLElement* element) {
            return PageDriver::attribute(element, "type") == "submit" &&
                   PageDriver::attribute(element, "title") == std::to_string(event);
        });
    }
    // The mouse wheel turned over the page, down by `notches`.
    void scrollDown(int notches) {
        RECT box{};
        GetWindowRect(interviewWindow(), &box);
        win32::user::queueMouseWheel(-120 * notches,
                                     POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        runUntilIdle();
    }
    void goToTopic(int topic) {
        model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(topic));
        runUntilIdle();
    }
    // From the Wages page, the W-2 of that row of the list opened with Edit.
    void editW2(int row) {
        goToTopic(kWagesTopic);
        ASSERT_EQ(path(), kWagesPath);
        ASSERT_TRUE(page().chooseOption("instancelist", row));
        clickOn(button(5));
        ASSERT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;" + std::to_string(row + 1) + "#");
    }

    // ------------------------------------------------------------ Forms Central

    HWND formsCentral() { return findWindow({kFormsCentral, "", "", {}, nullptr, true}); }
    HWND control(int id) { return findWindow({"", "", "", id, formsCentral(), false, true}); }
    UIMgmt::FormsCentralNavViewport* formsCentralPane() {
        UIMgmt::FormsCentralPresentModel* forms =
            getFormsCentralPresentModel(m_application.getWindowRegistry());
        return forms != nullptr ? forms->getNavViewport() : nullptr;
    }
    // Forms > Open Forms..., the W-2 opened from the list at that copy.
    void openW2InFormsCentral(int copy) {
        chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."});
        HWND list = findWindow({"", "", "", 200, formsCentral()});
        ASSERT_NE(list, nullptr);
        const ListBoxState rows = listBoxState(list);
        int row = -1;
        for (std::size_t i = 0; i < rows.items.size(); ++i)
            if (rows.items[i].rfind("W-2\t", 0) == 0)
                row = static_cast<int>(i);
        ASSERT_GE(row, 0);
        doubleClickListItem(list, row);
        chooseComboItem(control(UIMgmt::FormsCentralKey_CopySelector), copy - 1);
        ASSERT_EQ(formsCentralPane()->getFormViewport()->getForm().getCopy(), copy);
    }
    // The form closed, then Forms Central: the main window follows the return again.
    void closeFormsCentral() {
        click(control(kCloseForm));
        click(control(kCloseFormsCentral));
        ASSERT_EQ(formsCentral(), nullptr);
        runUntilIdle();
    }
    void deleteW2InFormsCentral(int copy) {
        ASSERT_NO_FATAL_FAILURE(openW2InFormsCentral(copy));
        click(control(kDeleteCopy));
        ASSERT_NO_FATAL_FAILURE(closeFormsCentral());
    }

    // ------------------------------------------------------------ Error Check

    HWND errorCheck() { return findWindow({kErrorCheck, "", "", {}, nullptr, true}); }
    // A person clicks the Error Check rack's button of that label.
    void clickRack(const std::string& label) {
        UIMgmt::ErrorCheckNavViewport* errors = shelltest::errorCheckPane(m_application.getWindowRegistry());
        ASSERT_NE(errors, nullptr);
        for (const ControlMgmt::ButtonRackDescriptor* entry : errors->getRack()->getButtons())
            if (entry->isShown() && entry->getLabel() == label) {
                click(findWindow({"", "", "", entry->getButtonId(), errorCheck(), false, true}));
                return;
            }
        ADD_FAILURE() << "no rack button " << label;
    }

    // A box of the W-2 copy typed into in Forms Central's form.
    void typeIntoW2InFormsCentral(int copy, int box, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(openW2InFormsCentral(copy));
        UIMgmt::FormViewport* form = formsCentralPane()->getFormViewport();
        const DataMgmt::FormFieldHandle field = form->getForm().getFormField(MVImmutableIdentifier(box));
        form->showField(&field);
        runUntilIdle();
        type(text);
        pressKey(VK_TAB);
        ASSERT_NO_FATAL_FAILURE(closeFormsCentral());
    }
};

// Worked by hand from the 2006 Form 1040, its tax table and the rate
// schedule for a single filer (standard deduction 5,150, one exemption of
// 3,300), the tax taken at the middle of the table's $50 row:
//   both W-2s    line 7 69,450, taxable 61,000, tax 4,220 + 25% x (61,025 - 30,650) = 11,814;
//                withheld 10,900: 914 owed
//   Springfield  line 7 60,450, taxable 52,000, tax 4,220 + 25% x (52,025 - 30,650) =  9,564;
//                withheld 10,000: 436 refunded
//   Maple Foods  line 7  9,000, withheld 900
//   both, Maple Foods' withholding 1,900: withheld 11,900, 11,900 - 11,814 = 86 refunded

// A W-2 deleted in Forms Central while the Wages page, or a W-2's own page,
// stands in the main window.
struct DeleteCase {
    const char* name;
    int shownW2;      // the W-2 whose page is shown (its row + 1); 0 for the Wages page
    int deleted;      // the copy deleted in Forms Central
    const char* path; // the page shown once Forms Central closed
    const char* employer;
    const char* wages; // the page's total wages, or the W-2's box 1
};

class PageAfterADeleteTest : public PageAfterOtherWindowsTest,
                             public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(PageAfterADeleteTest, ShowsTheW2sLeftAndMakesNoCopyAgain) {
    const DeleteCase& row = GetParam();
    if (row.shownW2 == 0) {
        goToTopic(kWagesTopic);
        ASSERT_EQ(path(), kWagesPath);
        EXPECT_EQ(amountAfter("Total wages (Form 1040, line 7)"), "69450");
    } else {
        ASSERT_NO_FATAL_FAILURE(editW2(row.shownW2 - 1));
    }

    ASSERT_NO_FATAL_FAILURE(deleteW2InFormsCentral(row.deleted));
    EXPECT_EQ(federal().getFormCount(kWageStatement), 1) << "a copy was made again";
    ASSERT_EQ(path(), row.path);
    shoot(m_main->m_hWnd, std::string("page-after-a-delete-") + row.name);
    if (row.path != std::string(kWagesPath)) {
        EXPECT_EQ(inputValue("52.62"), row.employer);
        EXPECT_EQ(digitsOf(inputValue("52.10")), row.wages);
        return;
    }
    const std::string listed = listedW2s();
    EXPECT_NE(listed.find(std::string("W-2: ") + row.employer), std::string::npos) << listed;
    EXPECT_EQ(listed.find("W-2:", listed.find("W-2:") + 1), std::string::npos) << "one W-2: " << listed;
    EXPECT_EQ(amountAfter("Total wages (Form 1040, line 7)"), row.wages);
    // The list's Edit opens the W-2 it shows.
    ASSERT_TRUE(page().chooseOption("instancelist", 0));
    clickOn(button(5));
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;1#");
    EXPECT_EQ(inputValue("52.62"), row.employer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageAfterADeleteTest,
    ::testing::Values(
        // The Wages page is bound again where it stands.
        DeleteCase{"WagesPageSecondW2", 0, 2, kWagesPath, "Springfield Widget Works", "60450"},
        // The W-2 its form pane showed went: the page is shown anew.
        DeleteCase{"WagesPageFirstW2", 0, 1, kWagesPath, "Maple Foods", "9000"},
        // The page's own W-2 went: back to the list, as after its Delete.
        DeleteCase{"OwnW2", 2, 2, kWagesPath, "Springfield Widget Works", "60450"},
        // A W-2 before it went: the page's W-2 under its new number.
        DeleteCase{"EarlierW2", 2, 1, "/Federal;1/Income;1/W2List;1/W2;1#", "Maple Foods", "9000"},
        // A later one went: the page stands.
        DeleteCase{"LaterW2", 1, 2, "/Federal;1/Income;1/W2List;1/W2;1#", "Springfield Widget Works",
                   "60450"}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// The File page's summary is made anew with the return's figures after an
// entry in Forms Central.
TEST_F(PageAfterOtherWindowsTest, TheFilePagesSummaryShowsAnEntryInFormsCentral) {
    goToTopic(kFileTopic);
    ASSERT_EQ(path(), "/File;1/FileReturn;1#");
    EXPECT_EQ(amountAfter("Withheld (line 64)"), "10900");
    EXPECT_EQ(amountAfter("You owe (line 76)"), "914");

    ASSERT_NO_FATAL_FAILURE(typeIntoW2InFormsCentral(2, 11, "1900"));
    EXPECT_EQ(path(), "/File;1/FileReturn;1#");
    EXPECT_EQ(amountAfter("Withheld (line 64)"), "11900");
    EXPECT_EQ(amountAfter("Refund (line 74a)"), "86");
    EXPECT_EQ(amountAfter("You owe (line 76)"), "0");
    shoot(m_main->m_hWnd, "file-page-after-forms-central");
}

// The page is bound again where the person left it: the field being edited
// keeps the focus, and the page its scroll though that field stands out of
// view.
TEST_F(PageAfterOtherWindowsTest, TheFieldBeingEditedKeepsTheFocusAndThePageItsScroll) {
    // A window of half the height: the W-2's page is longer than it shows.
    dragFrame(m_main->m_hWnd, WMSZ_BOTTOM, 0, -300);
    ASSERT_NO_FATAL_FAILURE(editW2(0));
    clickOn(page().element("52.62"));
    scrollDown(10);
    const int scroll = scrolled();
    ASSERT_GT(scroll, 0) << "the W-2's page does not scroll";
    ASSERT_FALSE(interviewView()->GetPageView()->boxOf(page().element("52.62").get()).has_value())
        << "the employer's name still shows";

    // Box 2 of the W-2 shown changed in Forms Central.
    ASSERT_NO_FATAL_FAILURE(typeIntoW2InFormsCentral(1, 11, "10500"));
    EXPECT_EQ(path(), "/Federal;1/Income;1/W2List;1/W2;1#");
    EXPECT_EQ(digitsOf(inputValue("52.11")), "10500");
    EXPECT_EQ(focusedName(), "52.62");
    EXPECT_EQ(scrolled(), scroll);
    shoot(m_main->m_hWnd, "w2-page-after-forms-central");
}

// A W-2 deleted in the Error Check window is gone from the Wages page, and
// the page's figures follow.
TEST_F(PageAfterOtherWindowsTest, AW2DeletedInTheErrorCheckWindowIsGoneFromTheWagesPage) {
    // More withheld than earned at Maple Foods: an error at its W-2.
    federal().setFieldValue(kWageStatement, MVImmutableIdentifier(11), 2, "90000", false);
    model()->getTaxDataStore().recalc(true, false);
    goToTopic(kWagesTopic);
    ASSERT_EQ(path(), kWagesPath);
    EXPECT_EQ(amountAfter("Federal income tax withheld (Form 1040, line 64)"), "100000");

    answerDialog([](HWND dialog) { click(findControl(dialog, IDOK)); }, {"#197"});
    chooseMenu(m_main->m_hWnd, {"Tools", "Final Error Check"});
    ASSERT_NE(errorCheck(), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickRack("Fix Errors"));
    answerMessageBox(IDYES, {"Are you sure you want to delete this form?"});
    ASSERT_NO_FATAL_FAILURE(clickRack("Delete Form"));
    ASSERT_EQ(federal().getFormCount(kWageStatement), 1);
    clickCloseBox(errorCheck());
    runUntilIdle();
    ASSERT_EQ(errorCheck(), nullptr);

    EXPECT_EQ(path(), kWagesPath);
    const std::string listed = listedW2s();
    EXPECT_NE(listed.find("W-2: Springfield Widget Works"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("Maple Foods"), std::string::npos) << listed;
    EXPECT_EQ(amountAfter("Total wages (Form 1040, line 7)"), "60450");
    EXPECT_EQ(amountAfter("Federal income tax withheld (Form 1040, line 64)"), "10000");
    shoot(m_main->m_hWnd, "wages-page-after-error-check");
}

} // namespace
