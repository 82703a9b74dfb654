// The Error Check window on the running program, as a person uses it: a
// return with three planted errors is checked, the errors are listed and
// counted, each one is shown at its field, fixed and checked again until
// the congratulations show; the reminder before the final check; the window
// gives the main window back when it closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramWindowsSupport.h"
#include "RunningProgramSupport.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormViewport.h"
#include "glyphcontrols/ButtonRackDescriptor.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "screens/InterviewViewport.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "screens/errorcheck/ErrorCheckViewport.h"
#include "screens/errorcheck/ErrorContainer.h"
#include "shell/ErrorCheckFrame.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/ViewportView.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"
#include "uibridge/dialogs/FormListDialogs.h"
#include "uibridge/dialogs/ReminderDialogs.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;
using shelltest::TextCollector;
using shelltest::windowOf;

const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier kW2(52, false);
constexpr char ErrorCheckClass[] = "Error Check 2006";

// The go-to buttons of a message list, in order.
class ButtonCollector : public GlyphMgmt::GlyphVisitor {
public:
    void visitFormSyncButton(GlyphMgmt::FormSyncButtonGlyph* glyph) override { buttons.push_back(glyph); }
    std::vector<GlyphMgmt::FormSyncButtonGlyph*> buttons;
};

std::string textOf(const GlyphMgmt::GlyphPtr& page) {
    TextCollector collector;
    if (!page.isNull())
        page->accept(collector);
    return collector.text;
}

class ErrorCheckWindowTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        // Past the home page the return is open for work: the Federal tab.
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    }
    void set(const MVImmutableFormIdentifier& form, int copy, int field, const std::string& text) {
        federal().setFieldValue(form, MVImmutableIdentifier(field), copy, text, false);
    }
    // A return with one error (no last name) and two warnings (no city, a
    // W-2 without its employer's name).
    void plantErrorAndWarnings() {
        const struct {
            MVImmutableFormIdentifier form;
            int field;
            const char* value;
        } entries[] = {
            {kInfo, 1, "Ann"}, {kInfo, 7, "123-45-6789"}, {kInfo, 9, "04/15/1970"},
            {kInfo, 30, "1"},  {kInfo, 20, "1 Main St"},  {kInfo, 22, "Springfield"},
            {kInfo, 23, "IL"}, {kInfo, 24, "62701"},      {kW2, 10, "60450"},
            {kW2, 11, ""},     {kW2, 61, "36-1234567"},
        };
        for (const auto& entry : entries)
            set(entry.form, 1, entry.field, entry.value);
    }
    // A complete return, then three errors: no last name, an impossible
    // social security number and more withheld than earned.
    void plantThreeErrors() {
        const struct {
            MVImmutableFormIdentifier form;
            int field;
            const char* value;
        } entries[] = {
            {kInfo, 1, "Ann"},          {kInfo, 3, ""},     {kInfo, 7, "666-12-3456"},
            {kInfo, 9, "04/15/1970"},   {kInfo, 30, "1"},   {kInfo, 20, "1 Main St"},
            {kInfo, 22, "Springfield"}, {kInfo, 23, "IL"},  {kInfo, 24, "62701"},
            {kW2, 10, "60450"},         {kW2, 11, "70000"}, {kW2, 61, "36-1234567"},
            {kW2, 62, "Acme"},
        };
        for (const auto& entry : entries)
            set(entry.form, 1, entry.field, entry.value);
    }
    // The menu's Final Error Check, confirmed in its reminder.
    void openErrorCheck() {
        answerDialog([](HWND dialog) { click(findControl(dialog, IDOK)); }, {"#197"});
        chooseFinalErrorCheck();
    }
    void chooseFinalErrorCheck() { chooseMenu(m_main->m_hWnd, {"Tools", "Final Error Check"}); }
    // The e-file step's check, which has no reminder.
    void openEFileCheck() {
        model()->showErrorCheck(false, true);
        runUntilIdle();
    }
    HWND errorCheckWindow() { return findWindow({ErrorCheckClass, "", "", {}, nullptr, true}); }
    UIMgmt::ErrorCheckNavViewport* viewport() {
        return shelltest::errorCheckPane(m_application.getWindowRegistry());
    }
    // The labels of the rack's buttons shown, in order.
    std::vector<std::string> rackLabels() {
        std::vector<std::string> labels;
        for (const ControlMgmt::ButtonRackDescriptor* entry : viewport()->getRack()->getButtons())
            if (entry->isShown())
                labels.push_back(entry->getLabel());
        return labels;
    }
    HWND control(int id) { return findWindow({"", "", "", id, errorCheckWindow(), false, true}); }
    // A person clicks the rack's button of that label.
    void clickRack(const std::string& label) {
        for (const ControlMgmt::ButtonRackDescriptor* entry : viewport()->getRack()->getButtons())
            if (entry->isShown() && entry->getLabel() == label) {
                HWND button = control(entry->getButtonId());
                ASSERT_NE(button, nullptr) << label;
                click(button);
                return;
            }
        ADD_FAILURE() << "no rack button " << label;
    }
    // Clicks the go-to button of the message at the index in the list.
    void clickMessage(std::size_t index) {
        UIMgmt::ErrorCheckViewport* list = viewport()->getMessagePane();
        ButtonCollector collector;
        list->getGlyph()->accept(collector);
        ASSERT_LT(index, collector.buttons.size());
        const GraphicsMgmt::Rect bounds = collector.buttons[index]->getBounds();
        HWND pane = windowOf(list);
        ASSERT_NE(pane, nullptr);
        RECT client{};
        GetClientRect(pane, &client);
        if (bounds.bottom - list->getVerticalScrollPosition() > client.bottom)
            scrollTo(pane, SB_VERT, bounds.top - 4); // the person scrolls it into view first
        click(pane, POINT{(bounds.left + bounds.right) / 2,
                          (bounds.top + bounds.bottom) / 2 - list->getVerticalScrollPosition()});
    }
    int editedField() {
        DataMgmt::FormFieldHandle* field = viewport()->getFormViewport()->getCurrentField();
        return field != nullptr ? field->getID().getImmutableID() : 0;
    }
    std::string shownForm() {
        const DataMgmt::TaxFormHandle form = viewport()->getFormViewport()->getForm();
        return form.isEmpty() ? "" : form.getCopyTitle();
    }
    std::string statusText() { return textOf(viewport()->getStatusPane()->getGlyph()); }
    std::string messageText() { return textOf(viewport()->getMessagePane()->getGlyph()); }
    bool shows(const std::string& message) { return messageText().find(message) != std::string::npos; }
    std::vector<std::string> copies() {
        return comboBoxState(control(UIMgmt::ErrorCheckKey_CopySelector)).items;
    }
    // The message list shows at its greatest height inside the window, its
    // messages whole, with nothing to scroll to.
    void expectTheListWhole() {
        UIMgmt::ErrorCheckViewport* list = viewport()->getMessagePane();
        RECT pane{}, client{};
        GetWindowRect(windowOf(list), &pane);
        GetClientRect(errorCheckWindow(), &client);
        POINT bottomRight{client.right, client.bottom};
        ClientToScreen(errorCheckWindow(), &bottomRight);
        EXPECT_EQ(pane.bottom - pane.top, list->getMaximumSize().height);
        EXPECT_LE(pane.bottom, bottomRight.y) << "the window cuts the list off";
        EXPECT_LE(list->getScrollSize().height, pane.bottom - pane.top) << "the list must be scrolled";
    }
    void shoot(const std::string& name) {
        saveWindowPng(errorCheckWindow(), std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + name + ".png");
    }
};

// The whole walk: the summary counts the three errors, the list names them,
// "Fix Errors" shows each at its field, the user corrects it there, and
// "Next" after the last one checks the return again: no error is left.
TEST_F(ErrorCheckWindowTest, ThreePlantedErrorsAreListedFixedAtTheirFieldsAndGoneWhenCheckedAgain) {
    plantThreeErrors();
    openErrorCheck();
    HWND window = errorCheckWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowEnabled(m_main->m_hWnd)) << "the main window waits";
    UIMgmt::ErrorCheckNavViewport* errors = viewport();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->getErrorCount(), 3);
    EXPECT_EQ(errors->getWarningCount(), 0);
    EXPECT_TRUE(errors->isAtSummary());
    EXPECT_EQ(errors->getErrorContainer()->getTitle(), "Error Check Summary");
    EXPECT_EQ(statusText(),
              "We've found some errors and questionable entries on your federal return. Click Fix "
              "Errors, and we'll help you make any necessary changes.");
    EXPECT_EQ(
        textOf(errors->getCountsPane()->getGlyph()),
        "3 ErrorsYou must fix all errors before filing your return. 0 WarningsReview each warning, and if "
        "necessary, make any changes.");
    EXPECT_EQ(rackLabels(), (std::vector<std::string>{"Fix Errors", "Close Error Check"}));
    EXPECT_FALSE(IsWindowVisible(windowOf(errors->getMessagePane())));
    shoot("errorcheck-summary");

    click(control(UIMgmt::ErrorCheckKey_ShowList));
    ASSERT_TRUE(IsWindowVisible(windowOf(errors->getMessagePane())));
    expectTheListWhole();
    const std::string list = textOf(errors->getMessagePane()->getGlyph());
    const std::vector<std::string> messages = {
        "Enter your last name.",
        "Your social security number is not valid. It must have nine digits, and it cannot begin with 000, "
        "666 "
        "or 9.",
        "The federal income tax withheld is more than the wages in box 1."};
    std::size_t at = list.find("3 Errors");
    ASSERT_NE(at, std::string::npos) << list;
    for (const std::string& message : messages) {
        const std::size_t found = list.find(message, at);
        EXPECT_NE(found, std::string::npos) << message << " after " << at << " in " << list;
        at = found == std::string::npos ? at : found;
    }
    shoot("errorcheck-list");

    const struct {
        const char* form;
        int field;
        const char* correction;
    } walk[] = {{"Taxpayer Information", 3, "Lee"},
                {"Taxpayer Information", 7, "123-45-6789"},
                {"W-2 - Copy 1", 11, "9000"}};
    clickRack("Fix Errors");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(walk[i].form);
        EXPECT_FALSE(errors->isAtSummary());
        EXPECT_TRUE(errors->isWalkingErrors());
        EXPECT_EQ(errors->getErrorNumber(), i + 1);
        EXPECT_EQ(errors->getErrorContainer()->getTitle(), " ");
        EXPECT_EQ(rackLabels(), (std::vector<std::string>{"Next", "Delete Form", "Back"}));
        EXPECT_NE(textOf(errors->getMessagePane()->getGlyph()).find(messages[static_cast<std::size_t>(i)]),
                  std::string::npos);
        EXPECT_EQ(shownForm(), walk[i].form);
        EXPECT_EQ(editedField(), walk[i].field);
        EXPECT_EQ(errors->getErrorContainer()->getSubtitle(), walk[i].form);
        if (i == 0)
            shoot("errorcheck-message");
        type(walk[i].correction);
        pressKey(VK_TAB);
        clickRack("Next");
    }
    EXPECT_EQ(federal().getFieldAsString(kInfo, 1, MVImmutableIdentifier(3)), "Lee");
    EXPECT_EQ(errors->getErrorCount(), 0);
    EXPECT_EQ(statusText(),
              "Congratulations! You have no errors or warnings in your federal return. Click Close "
              "Error Check to go back to the Interview.If you make any changes to your federal "
              "return, be sure to run Error Check again.");
    EXPECT_EQ(rackLabels(), std::vector<std::string>{"Close Error Check"});
    EXPECT_EQ(federal().getMVInt16Property("ui_prop_error_check_errors"), 0);
    shoot("errorcheck-congratulations");

    clickRack("Close Error Check");
    EXPECT_EQ(errorCheckWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(m_main->m_hWnd));
}

// The window opens as tall as its list needs where the screen has the room,
// within the screen where it has not, and never below its least height.
TEST_F(ErrorCheckWindowTest, TheWindowOpensTallEnoughForItsListAsTheScreenAllows) {
    plantThreeErrors();
    const struct {
        int screenHeight, windowHeight; // -1: what the list needs
    } cases[] = {{1024, -1}, {600, 600}, {480, ErrorCheck::MinimumHeight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        setScreen(1280, c.screenHeight);
        openErrorCheck();
        ASSERT_NE(errorCheckWindow(), nullptr);
        RECT window{};
        GetWindowRect(errorCheckWindow(), &window);
        if (c.windowHeight == -1) {
            EXPECT_GT(window.bottom - window.top, ErrorCheck::MinimumHeight);
            click(control(UIMgmt::ErrorCheckKey_ShowList));
            expectTheListWhole();
        } else {
            EXPECT_EQ(window.bottom - window.top, c.windowHeight);
        }
        clickRack("Close Error Check");
        ASSERT_EQ(errorCheckWindow(), nullptr);
    }
}

// The reminder before the check: Cancel leaves the return as it was and the
// main window usable; "Don't remind me again" is kept in the return, so the
// next check opens at once; the close box ends the window like its button.
TEST_F(ErrorCheckWindowTest, TheReminderCanBeDeclinedOrSilencedAndTheCloseBoxEndsTheWindow) {
    plantThreeErrors();
    answerDialog([](HWND dialog) { click(findControl(dialog, IDCANCEL)); }, {"#197"});
    chooseFinalErrorCheck();
    EXPECT_EQ(errorCheckWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(m_main->m_hWnd));
    EXPECT_FALSE(federal().propertyExists("ui_prop_show_error_check_info"));

    answerDialog(
        [](HWND dialog) {
            click(findControl(dialog, UIBridgeMgmt::IDC_FINAL_CHECK_DONT_REMIND));
            click(findControl(dialog, IDOK));
        },
        {"#197"});
    chooseFinalErrorCheck();
    ASSERT_NE(errorCheckWindow(), nullptr);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_show_error_check_info"), 0);
    clickRack("Close Error Check");
    EXPECT_EQ(errorCheckWindow(), nullptr);

    // No reminder is scripted: one shown now would fail the test.
    chooseFinalErrorCheck();
    ASSERT_NE(errorCheckWindow(), nullptr);
    EXPECT_EQ(viewport()->getErrorCount(), 3);
    clickCloseBox(errorCheckWindow());
    runUntilIdle();
    EXPECT_EQ(errorCheckWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(m_main->m_hWnd));
    EXPECT_EQ(pendingAnswers(), 0u);
}

// Errors come first, then warnings: Next from the last error goes to the
// first warning, Back from there returns to the last error, Next from the
// last warning checks the return again and shows the summary. With the
// error fixed the summary offers "Review Warnings".
TEST_F(ErrorCheckWindowTest, NextAndBackWalkFromTheErrorsIntoTheWarningsAndBackToTheSummary) {
    plantErrorAndWarnings();
    openErrorCheck();
    UIMgmt::ErrorCheckNavViewport* errors = viewport();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->getErrorCount(), 1);
    EXPECT_EQ(errors->getWarningCount(), 2);
    EXPECT_EQ(rackLabels(), (std::vector<std::string>{"Fix Errors", "Close Error Check"}));

    clickRack("Fix Errors");
    EXPECT_TRUE(shows("Enter your last name."));
    EXPECT_TRUE(errors->isWalkingErrors());
    clickRack("Next");
    EXPECT_FALSE(errors->isWalkingErrors());
    EXPECT_TRUE(shows("No federal income tax was withheld from these wages.")) << messageText();
    EXPECT_EQ(editedField(), 11);
    clickRack("Back");
    EXPECT_TRUE(errors->isWalkingErrors());
    EXPECT_TRUE(shows("Enter your last name."));
    EXPECT_EQ(editedField(), 3);
    type("Lee");
    pressKey(VK_TAB);
    clickRack("Next");
    clickRack("Next");
    EXPECT_TRUE(shows("Enter the employer's name in box c.")) << messageText();
    EXPECT_EQ(shownForm(), "W-2 - Copy 1");
    clickRack("Next");

    EXPECT_TRUE(errors->isAtSummary());
    EXPECT_EQ(errors->getErrorCount(), 0);
    EXPECT_EQ(errors->getWarningCount(), 2);
    EXPECT_EQ(rackLabels(), (std::vector<std::string>{"Review Warnings", "Close Error Check"}));
    const std::string summary = statusText();
    EXPECT_EQ(
        summary.rfind("We've reviewed your return again and found that not all warning messages have been "
                      "cleared.",
                      0),
        0u)
        << summary;
    clickRack("Review Warnings");
    EXPECT_FALSE(errors->isWalkingErrors());
    EXPECT_TRUE(shows("No federal income tax was withheld from these wages."));
    clickRack("Back");
    EXPECT_TRUE(errors->isAtSummary()) << "no error to go back to";
    EXPECT_EQ(statusText(), summary);
}

// A message chosen in the list shows its form, which can be deleted there:
// the question answered No keeps it, Yes deletes it and checks the return
// again.
TEST_F(ErrorCheckWindowTest, DeleteFormAsksFirstAndChecksTheReturnAgain) {
    plantErrorAndWarnings();
    set(kInfo, 1, 3, "Lee");
    openErrorCheck();
    UIMgmt::ErrorCheckNavViewport* errors = viewport();
    ASSERT_NE(errors, nullptr);
    ASSERT_EQ(errors->getWarningCount(), 2);
    click(control(UIMgmt::ErrorCheckKey_ShowList));
    clickMessage(1); // the list's "Go To" of the second warning
    EXPECT_TRUE(shows("Enter the employer's name in box c."));
    ASSERT_EQ(shownForm(), "W-2 - Copy 1");
    EXPECT_EQ(editedField(), 62);

    answerMessageBox(IDNO, {"We will delete this form and re-run Error Check."});
    clickRack("Delete Form");
    EXPECT_EQ(federal().getFormCount(kW2), 1);
    EXPECT_FALSE(errors->isAtSummary());

    answerMessageBox(IDYES, {"Are you sure you want to delete this form?"});
    clickRack("Delete Form");
    EXPECT_EQ(federal().getFormCount(kW2), 0);
    EXPECT_TRUE(errors->isAtSummary());
    EXPECT_EQ(errors->getWarningCount(), 1);
    EXPECT_TRUE(IsWindowVisible(windowOf(errors->getMessagePane()))) << "the list stays shown";
    EXPECT_TRUE(shows("You have not entered a W-2.")) << messageText();
    EXPECT_FALSE(shows("Enter the employer's name in box c."));
}

// The Forms List opened from the Error Check window is listed anew when the
// return is checked again after a deletion: the list starts again at its
// first form.
TEST_F(ErrorCheckWindowTest, TheFormsListIsListedAnewWhenTheReturnIsCheckedAgain) {
    plantErrorAndWarnings();
    set(kInfo, 1, 3, "Lee");
    openErrorCheck();
    UIMgmt::ErrorCheckNavViewport* errors = viewport();
    ASSERT_NE(errors, nullptr);
    HWND formsButton = control(6032);
    if (formsButton == nullptr || !IsWindowVisible(formsButton))
        formsButton = control(6031);
    ASSERT_NE(formsButton, nullptr);
    click(formsButton);
    HWND formsList = findWindow({"", "Forms List", "", {}, nullptr, true});
    ASSERT_NE(formsList, nullptr);
    HWND list = findControl(formsList, UIBridgeMgmt::IDC_FORM_LIST);
    const std::vector<std::string> forms = listBoxState(list).items;
    ASSERT_GT(forms.size(), 3u);
    clickListItem(list, 3);
    ASSERT_EQ(listBoxState(list).selection, 3);
    saveWindowPng(formsList, std::string(MAVLET_SOURCE_DIR) + "/build/shots/forms-list.png");

    click(control(UIMgmt::ErrorCheckKey_ShowList));
    clickMessage(1); // the W-2's warning
    ASSERT_EQ(shownForm(), "W-2 - Copy 1");
    answerMessageBox(IDYES, {"Are you sure you want to delete this form?"});
    clickRack("Delete Form");
    ASSERT_TRUE(errors->isAtSummary());
    EXPECT_EQ(listBoxState(list).items, forms);
    EXPECT_EQ(listBoxState(list).selection, 0) << "listed anew";

    // The list belongs to the window it was opened from and goes with it.
    clickCloseBox(errorCheckWindow());
    EXPECT_EQ(errorCheckWindow(), nullptr);
    EXPECT_FALSE(IsWindow(formsList));
}

// "Whole Form" shows the whole form with its copies; a new copy is added
// there, and closing the form returns to the message, checked again.
TEST_F(ErrorCheckWindowTest, TheWholeFormIsShownWithItsCopiesAndANewCopyCanBeAdded) {
    plantErrorAndWarnings();
    set(kInfo, 1, 3, "Lee");
    set(kW2, 1, 11, "7000");
    openErrorCheck();
    UIMgmt::ErrorCheckNavViewport* errors = viewport();
    ASSERT_NE(errors, nullptr);
    ASSERT_EQ(errors->getWarningCount(), 1);
    clickRack("Review Warnings");
    ASSERT_EQ(shownForm(), "W-2 - Copy 1");

    click(control(UIMgmt::ErrorCheckKey_ViewForm));
    EXPECT_TRUE(errors->getErrorContainer()->isFormMode());
    EXPECT_EQ(copies(), std::vector<std::string>{"Copy 1"});
    EXPECT_TRUE(IsWindowVisible(control(UIMgmt::ErrorCheckKey_NewCopy)));
    EXPECT_FALSE(IsWindowVisible(windowOf(errors->getMessagePane())));
    shoot("errorcheck-form");

    answerDialog([](HWND dialog) { click(findControl(dialog, 1096)); }, {"#161"}); // "Yes"
    click(control(UIMgmt::ErrorCheckKey_NewCopy));
    EXPECT_EQ(federal().getFormCount(kW2), 2);
    EXPECT_EQ(copies(), (std::vector<std::string>{"Copy 1", "Copy 2"}));
    EXPECT_EQ(shownForm(), "W-2 - Copy 2");
    type("Acme");

    click(control(6034)); // Close Form
    EXPECT_FALSE(errors->getErrorContainer()->isFormMode());
    EXPECT_TRUE(IsWindowVisible(windowOf(errors->getMessagePane())));
    EXPECT_TRUE(shows("Enter the employer's name in box c."));
}

// The e-file step checks with the e-file rules and lists its errors as
// e-file errors: here the missing street address.
TEST_F(ErrorCheckWindowTest, TheEFileCheckCountsEFileErrors) {
    plantThreeErrors();
    set(kInfo, 1, 3, "Lee");
    set(kInfo, 1, 7, "123-45-6789");
    set(kW2, 1, 11, "7000");
    set(kInfo, 1, 20, "");
    openEFileCheck();
    UIMgmt::ErrorCheckNavViewport* errors = viewport();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->getErrorCount(), 1);
    click(control(UIMgmt::ErrorCheckKey_ShowList));
    EXPECT_NE(messageText().find("1 E-File Error"), std::string::npos) << messageText();
    EXPECT_EQ(messageText().find("E-File Errors"), std::string::npos) << "one error, counted as one";
    EXPECT_TRUE(shows("Enter your street address."));
    shoot("errorcheck-efile");
    clickRack("Close Error Check");
    EXPECT_EQ(errorCheckWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(m_main->m_hWnd));
}

// The status pane is the glyph-drawn interview pane: besides the status
// pages it shows a topic's page, here the W-2 list with its instances; an
// instance chosen in its list begins that W-2 in the interview, and an entry
// typed into its page reaches the return.
TEST_F(ErrorCheckWindowTest, TheStatusPaneShowsATopicPageWithItsInstancesAndTakesEntries) {
    plantThreeErrors();
    set(kW2, 2, 10, "1200");
    set(kW2, 2, 61, "36-7654321");
    set(kW2, 2, 62, "Bolt");
    model()->goToTopicId(Primitives::MVImmutableTopicIdentifier(121));
    runUntilIdle();
    openErrorCheck();
    UIMgmt::InterviewViewport* pane = viewport()->getStatusPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->hasFields()) << "a status page has no field";

    DataMgmt::DisplayListBuilder b;
    b.text(1, "Wages and Salaries").formId(92).mark('P').text(1, "Your occupation ").field(13, 20);
    b.mark('P').listBox(4, false, -1).mark('}').taskButton(5050, "Add").taskButton(5051, "Edit");
    ASSERT_TRUE(pane->showTopicPage(b.build(), federal(), false));
    runUntilIdle();
    UIMgmt::InterviewMultiInstListBox* instances = pane->getInstanceList();
    ASSERT_TRUE(instances->isVisible());
    ASSERT_EQ(instances->getCount(), 2);
    EXPECT_EQ(instances->getString(0), "W-2: Acme");
    EXPECT_EQ(instances->getString(1), "W-2: Bolt");
    EXPECT_EQ(pane->getTaskRack()->getButtonCount(), 2);
    shoot("errorcheck-interview-pane");

    // The editor stands on the occupation; the user clicks into it, types
    // and takes the entry with Tab.
    ASSERT_NE(pane->getCurrentField(), nullptr);
    GlyphMgmt::FindFormFieldGlyphVisitor finder(*pane->getCurrentField(), nullptr);
    pane->getGlyph()->accept(finder);
    ASSERT_NE(finder.getFoundGlyph(), nullptr);
    const GraphicsMgmt::Rect box = finder.getFoundGlyph()->getBounds();
    click(windowOf(pane), POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    type("Welder");
    pressKey(VK_TAB);
    EXPECT_EQ(federal().getFieldAsString(kInfo, 1, MVImmutableIdentifier(13)), "Welder");

    // A double click on the second W-2 begins it.
    HWND list =
        findWindow({"", "", "", UIMgmt::InterviewViewport::InstanceListId, errorCheckWindow(), false, true});
    ASSERT_NE(list, nullptr);
    doubleClickListItem(list, 1);
    runUntilIdle();
    EXPECT_EQ(federal().getStringProperty("CURRENT_TOPIC_PATH"), "/Federal;1/Income;1/W2List;1/W2;2#");
}

} // namespace
