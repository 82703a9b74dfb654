// Forms Central on the running program, as a person uses it: the list of
// the return's forms (all of them, or those with data and their print
// marks), a form opened in the form pane with its copies, a W-2 copy added
// and deleted, the main window given back when the window closes and the
// return's autosave run then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunningProgramSupport.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/FormViewport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "screens/formscentral/FormContainer.h"
#include "screens/formscentral/FormsCentralNavViewport.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "shell/FormsCentralFrame.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/ListBox.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier kW2(52, false);
constexpr char FormsCentralClass[] = "Forms Central 2006";

// The main window's autosave command.
constexpr short kAutoSaveCommand = 1165;

// The commands of these ids the main model runs, in order.
class CommandsHeard : public MvcMgmt::MvcObserver {
public:
    CommandsHeard(MvcMgmt::MvcSubject& subject, std::vector<short> watched)
        : m_subject(subject), m_watched(std::move(watched)) {
        for (short id : m_watched)
            m_subject.addObserver(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
    }
    ~CommandsHeard() override {
        for (short id : m_watched)
            m_subject.removeObserver(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
    }
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
        ids.push_back(message->getId());
    }
    std::vector<short> ids;

private:
    MvcMgmt::MvcSubject& m_subject;
    std::vector<short> m_watched;
};

class FormsCentralWindowTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        // Past the home page the return is open for work: the Federal tab.
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    }

    void set(const MVImmutableFormIdentifier& form, int copy, int field, const std::string& text) {
        federal().setFieldValue(form, MVImmutableIdentifier(field), copy, text, false);
    }
    // The menu's Open Forms.
    void openFormsCentral() { chooseMenu(m_main->m_hWnd, {"Forms", "Open Forms..."}); }
    HWND formsCentralWindow() { return findWindow({FormsCentralClass, "", "", {}, nullptr, true}); }
    UIMgmt::FormsCentralNavViewport* viewport() {
        UIMgmt::FormsCentralPresentModel* model =
            getFormsCentralPresentModel(m_application.getWindowRegistry());
        return model != nullptr ? model->getNavViewport() : nullptr;
    }
    HWND control(int id) { return findWindow({"", "", "", id, formsCentralWindow(), false, true}); }
    HWND list() { return findWindow({"", "", "", 200, formsCentralWindow()}); }
    int rowOf(const std::string& name) {
        const ListBoxState state = listBoxState(list());
        for (std::size_t i = 0; i < state.items.size(); ++i)
            if (state.items[i].rfind(name + "\t", 0) == 0)
                return static_cast<int>(i);
        ADD_FAILURE() << "no row " << name;
        return -1;
    }
    std::vector<std::string> copies() {
        return comboBoxState(control(UIMgmt::FormsCentralKey_CopySelector)).items;
    }
    void shoot(const std::string& name) {
        saveWindowPng(formsCentralWindow(), std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + name + ".png");
    }
};

TEST_F(FormsCentralWindowTest, ListsTheFormsOfTheReturnAllOrWithDataAndTheirPrintMarks) {
    set(kInfo, 1, 1, "Ann");
    set(kW2, 1, 10, "60450");
    set(kW2, 3, 11, "700");                         // copy 3 alone of the W-2s has data beside copy 1
    model()->getTaxDataStore().recalc(true, false); // the wages reach the 1040
    openFormsCentral();
    HWND window = formsCentralWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windowText(window), "Forms Central 2006 - Untitled");
    EXPECT_FALSE(IsWindowEnabled(m_main->m_hWnd));
    EXPECT_EQ(
        listBoxState(list()).items,
        (std::vector<std::string>{
            "Taxpayer Information\t(Taxpayer Information Worksheet)",
            "Form 1040\t(U.S. Individual Income Tax Return)", "W-2\t(Wage and Tax Statement)",
            "Schedule B\t(Interest and Ordinary Dividends)", "Schedule A\t(Itemized Deductions)",
            "Schedule C\t(Profit or Loss From Business (Sole Proprietorship))",
            "Schedule SE\t(Self-Employment Tax)", "Form 8812\t(Additional Child Tax Credit)",
            "  Qualified Dividends and Capital Gain Tax Worksheet\t(Qualified Dividends and Capital Gain Tax "
            "Worksheet\x97Line 44)",
            "  Child Tax Credit Worksheet\t(Child Tax Credit Worksheet\x97Line 53)",
            "  Social Security Benefits Worksheet\t(Social Security Benefits Worksheet\x97Lines 20a and 20b)",
            "  Federal Income Tax Withheld Worksheet\t(Federal Income Tax Withheld Worksheet\x97Line 64)",
            "Do You Need 1040?\t(Filing Requirement Worksheet)",
            "Standard Deduction Chart\t(Standard Deduction Chart for People 65 or Older or Blind)",
            "Charitable Contributions\t(Charitable Contributions Worksheet)",
            "Noncash Contribution\t(Noncash Contribution)"}));
    EXPECT_EQ(buttonCheck(control(UIMgmt::FormsCentralKey_ShowAll)), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_forms_with_data"), 0);
    shoot("formscentral-all");

    click(control(UIMgmt::FormsCentralKey_ShowWithData));
    const ListBoxState withData = listBoxState(list());
    EXPECT_EQ(withData.items,
              (std::vector<std::string>{"Taxpayer Information\t(Taxpayer Information Worksheet)",
                                        "Form 1040\t(U.S. Individual Income Tax Return)",
                                        "W-2\t(Wage and Tax Statement)"}));
    UIMgmt::FormsCentralPresentModel* model = getFormsCentralPresentModel(m_application.getWindowRegistry());
    std::vector<int> marks;
    for (int i = 0; i < static_cast<int>(withData.items.size()); ++i) {
        model->getFormListBox()->setCurSel(i);
        marks.push_back(model->getSelectedRow()->getPrintFlag());
    }
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 1})) << "the 1040 and the W-2 print; the worksheet does not";
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_forms_with_data"), 1);
    EXPECT_TRUE(viewport()->getFormContainer()->isPrintLegendShown());
    shoot("formscentral-withdata");
}

// Open the W-2 from the list, add a copy (the question answered Yes),
// delete it again, close the form and the window.
TEST_F(FormsCentralWindowTest, AW2CopyIsAddedOpenedAndDeletedAndClosingGivesTheMainWindowBack) {
    set(kInfo, 1, 1, "Ann");
    set(kW2, 1, 62, "Acme");
    openFormsCentral();
    UIMgmt::FormsCentralNavViewport* forms = viewport();
    ASSERT_NE(forms, nullptr);

    doubleClickListItem(list(), rowOf("W-2"));
    EXPECT_TRUE(forms->isFormPaneVisible());
    EXPECT_FALSE(IsWindowVisible(list()));
    EXPECT_EQ(forms->getFormContainer()->getTitle(), "W-2");
    EXPECT_EQ(copies(), std::vector<std::string>{"Copy 1"});
    EXPECT_TRUE(IsWindowVisible(control(UIMgmt::FormsCentralKey_NewCopy)));
    EXPECT_TRUE(IsWindowVisible(control(6034))) << "Close this form";
    EXPECT_FALSE(IsWindowVisible(control(6024))) << "Close Forms Central";

    answerDialog([](HWND dialog) { click(findControl(dialog, 1096)); }, {"#161"}); // "Yes"
    click(control(UIMgmt::FormsCentralKey_NewCopy));
    EXPECT_EQ(copies(), (std::vector<std::string>{"Copy 1", "Copy 2"}));
    EXPECT_EQ(federal().getFormCount(kW2), 2);
    EXPECT_EQ(forms->getFormViewport()->getForm().getCopy(), 2) << "the new copy is shown";
    shoot("formscentral-form");

    click(control(6028));
    EXPECT_EQ(federal().getFormCount(kW2), 1);
    EXPECT_EQ(copies(), std::vector<std::string>{"Copy 1"});
    EXPECT_EQ(federal().getFieldAsString(kW2, 1, MVImmutableIdentifier(62)), "Acme");

    click(control(6034));
    EXPECT_FALSE(forms->isFormPaneVisible());
    EXPECT_TRUE(IsWindowVisible(list()));

    click(control(6024));
    EXPECT_EQ(formsCentralWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(m_main->m_hWnd));
}

// Closing Forms Central saves a return that has unsaved entries and a name
// but no file yet through the main window's autosave command; a return
// without a name is left alone.
TEST_F(FormsCentralWindowTest, ClosingRunsTheAutosaveForANamedReturnWithUnsavedEntries) {
    CommandsHeard heard(*model(), {kAutoSaveCommand});
    set(kW2, 1, 62, "Acme");
    ASSERT_TRUE(model()->getTaxDataStore().isSaveNeeded());
    openFormsCentral();
    click(control(6024));
    EXPECT_TRUE(heard.ids.empty()) << "no name yet";

    set(kInfo, 1, 3, "Lee");
    openFormsCentral();
    click(control(6024));
    EXPECT_EQ(formsCentralWindow(), nullptr);
    EXPECT_EQ(heard.ids, std::vector<short>{kAutoSaveCommand});
}

} // namespace
