// The form pane as a person uses it: it shows a form page of the open
// return with the editor on the first field, commits typed entries and
// walks the focus order, follows the data tier's changes, opens the dialogs
// of protected entries, switches mini-worksheets and records the form
// copies visited.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "formpane/RecentFormsList.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "platform/testdriver/Input.h"
#include "platform/win32/user/WinUser.h"
#include "screens/tests/FormPaneTestSupport.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace {

using namespace formpanetest;
using namespace testdriver;
using ControlMgmt::FieldEdit;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

constexpr int Info = 92; // the Taxpayer Information Worksheet
constexpr int Form1040 = 1;
// Where Shift+Tab lands from field 1, and from where Tab returns to it.
constexpr int LastInfoField = 1206;

// Compares the shared implementation objects, not the colour values, so two colours match when
// they refer to the same object.
bool sameColor(const GraphicsMgmt::Color& a, const GraphicsMgmt::Color& b) {
    return a.getImpPtr().get() == b.getImpPtr().get();
}

TEST_F(FormPaneTest, ShowingAFormPutsTheEditorOnItsFirstFieldAtTheTopOfThePage) {
    // Scrolled down first, so that the position of 0 checked below must come from showForm.
    pane->setVerticalScrollPosition(40, false);
    pane->showForm(form(Info), true);
    runUntilIdle();

    EXPECT_TRUE(pane->getForm() == form(Info));
    ASSERT_NE(pane->getPage(), nullptr);
    EXPECT_EQ(pane->getScrollSize().height, pane->getPage()->getBounds().getHeight());
    EXPECT_EQ(pane->getVerticalScrollPosition(), 0);
    EXPECT_EQ(editedField(), 1);
    EXPECT_EQ(FieldEdit::getCurrent(), pane->getFieldEdit());
    // The keyboard focus sits in a child window of the pane, not in the pane itself.
    EXPECT_EQ(GetParent(GetFocus()), paneWindow());
    EXPECT_TRUE(pane->areMiniWorksheetsShown());
    EXPECT_TRUE(pane->isEntryAccepted());
}

TEST_F(FormPaneTest, TypingAndTabCommitAndTheFocusOrderWrapsAtBothEnds) {
    pane->showForm(form(Info), true);
    clickField(3);
    EXPECT_EQ(editedField(), 3);
    type("Rivera");
    // Typed text stays in the editor until the field is left, so the store still holds nothing
    // here.
    EXPECT_EQ(valueOf(Info, 3), "");
    pressKey(VK_TAB);
    EXPECT_EQ(valueOf(Info, 3), "Rivera");
    // The focus order is not the order of the field numbers: Tab goes from 3 to 5 here, and Enter
    // goes from 1 to 477 below.
    EXPECT_EQ(editedField(), 5);

    clickField(1);
    pressKey(VK_TAB, Shift);
    EXPECT_EQ(editedField(), LastInfoField);
    pressKey(VK_TAB);
    EXPECT_EQ(editedField(), 1);
    pressKey(VK_RETURN);
    EXPECT_EQ(editedField(), 477);
}

// The entry "12" is too short to be accepted. Tab, an explicit commit and the closing message all
// leave the editor where it is; showing another form is what gives the entry up, with a message to
// the user and nothing stored.
TEST_F(FormPaneTest, ARefusedEntryKeepsTheEditorUntilTheFormChanges) {
    pane->showForm(form(Info), true);
    clickField(7); // a social security number
    type("12");
    pressKey(VK_TAB);
    EXPECT_EQ(editedField(), 7);
    EXPECT_FALSE(pane->isEntryAccepted());
    EXPECT_FALSE(pane->commitPendingEdit());
    EXPECT_EQ(editedField(), 7);

    // Closing the form keeps a refused entry open.
    model->notify(MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1168)));
    EXPECT_EQ(editedField(), 7);

    // Emptied so that the message found below comes from showForm. The ASSERT has to precede
    // back(), which is undefined on an empty vector.
    ui.shown.clear();
    pane->showForm(form(Form1040), true);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), "Your last entry will be discarded because it is invalid or questionable.\n"
                               "Please re-visit that field if you want to modify its value.");
    EXPECT_EQ(valueOf(Info, 7), "");
    EXPECT_EQ(editedField(), 1);
}

// The counterpart of the refused entry: the same message 1168 stores a good entry without a Tab
// and leaves no current field.
TEST_F(FormPaneTest, AnAcceptedEntryClosesTheEditorWhenTheFormCloses) {
    pane->showForm(form(Info), true);
    clickField(13);
    type("Pilot");
    model->notify(MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1168)));
    EXPECT_EQ(valueOf(Info, 13), "Pilot");
    EXPECT_EQ(pane->getCurrentField(), nullptr);
}

TEST_F(FormPaneTest, TheDataTiersChangesRepaintThePaneWhenTheyConcernIt) {
    pane->showForm(form(Info), true);
    // Lets the paints caused by showing the form finish, so they are not counted for the first
    // case.
    runUntilIdle();
    DataMgmt::TaxDataMgrHandle& data = DataMgmt::TaxDataMgrHandle::getInstance();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool repaints;
    } cases[] = {
        {"an entry made elsewhere", [&] { data.editFormField(field(Info, 13), "Pilot"); }, true},
        {"a tentative mark on this form", [&] { data.markEstimated(field(Info, 13)); }, true},
        {"a tentative mark on another form", [&] { data.markEstimated(field(Form1040, 2210)); }, false},
        {"a cancelled properties dialog", [&] { data.openItemizedList(field(Info, 13)); }, false},
    };
    for (const Case& c : cases) {
        // The count is taken afresh for each case, since the cases run one after another on the
        // same pane.
        const int before = pane->paintings;
        c.change();
        runUntilIdle();
        EXPECT_EQ(pane->paintings > before, c.repaints) << c.what;
    }
}

TEST_F(FormPaneTest, ASecondClickOnAProtectedEntryOpensItsDialog) {
    pane->showForm(form(Form1040), true);
    // Set straight in the data body, so the test needs no dialog to make the field overridden.
    field(Form1040, 2070).body("test").overridden = true;
    struct Case {
        int field;
        std::vector<std::string> dialogs;
    } cases[] = {
        {2065, {"page 0"}}, // calculated
        {1, {"carried"}},   // carried from the information worksheet
        {2070, {"page 0"}}, // overridden
        {2210, {}},         // an ordinary entry
    };
    // The first click puts the editor on the field and the second is the one tested, so the
    // dialogs are cleared between them. Comparing whole lists also catches a dialog too many, and
    // for 2210 a dialog at all.
    for (const Case& c : cases) {
        clickField(c.field);
        ASSERT_EQ(editedField(), c.field);
        ui.dialogs.clear();
        advanceClock(1000); // not a double click
        clickField(c.field);
        EXPECT_EQ(ui.dialogs, c.dialogs) << c.field;
        // The dialog's end reopens the editor on the field.
        EXPECT_EQ(editedField(), c.field);
        // Keeps the second click of this case and the first click of the next from forming a
        // double click.
        advanceClock(1000);
    }
}

TEST_F(FormPaneTest, ThePropertiesButtonOpensTheFieldsPropertiesOnlyAfterItsEntryIsTaken) {
    pane->showForm(form(Info), true);
    clickField(13);
    type("Pilot");
    // The typed text has not been committed yet, so the command itself must store it before the
    // dialog opens.
    EXPECT_TRUE(pane->onCommand(UIMgmt::FormViewport::PropertiesId, 0, nullptr));
    EXPECT_EQ(valueOf(Info, 13), "Pilot");
    EXPECT_EQ(ui.dialogs, std::vector<std::string>{"page 0"});

    ui.dialogs.clear();
    clickField(7); // a social security number
    type("12");
    // The refused entry stops the command: it returns false, opens no dialog and leaves the editor
    // on the field.
    EXPECT_FALSE(pane->onCommand(UIMgmt::FormViewport::PropertiesId, 0, nullptr));
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(editedField(), 7);
    // An id that the pane does not handle returns false as well.
    EXPECT_FALSE(pane->onCommand(6099, 0, nullptr));
}

TEST_F(FormPaneTest, TheRightButtonShowsTheContextMenuAndNeverTheDialogs) {
    pane->showForm(form(Form1040), true);
    // A second left click on this calculated field would open its dialog, so the field shows that
    // the right button behaves differently.
    clickField(2065);
    ui.dialogs.clear();
    advanceClock(1000);
    clickField(2065, true);
    EXPECT_TRUE(ui.dialogs.empty());
    // The recorded value is true for the field's menu and false for the form's. A list of exactly
    // one element also proves that the click opened one menu and not two.
    EXPECT_EQ(services.contextMenus, std::vector<bool>{true}) << "one \"Field\" menu a click";

    services.contextMenus.clear();
    advanceClock(1000);
    click(paneWindow(), POINT{2, 2}, MouseButton::Right); // the form's margin
    EXPECT_EQ(services.contextMenus, std::vector<bool>{false}) << "one \"Form\" menu a click";
}

TEST_F(FormPaneTest, AReadOnlyPaneHasNoEditorAndExplainsClicks) {
    pane->showForm(form(Info), true);
    // Turning read-only on removes the editor at once, not just at the next click.
    pane->setReadOnly(true);
    EXPECT_EQ(pane->getCurrentField(), nullptr);
    clickField(3);
    EXPECT_EQ(pane->getCurrentField(), nullptr);
    ASSERT_EQ(ui.shown.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests how the message begins and
    // leaves the rest of its wording free.
    EXPECT_EQ(
        ui.shown[0].rfind("To complete your return, just answer the questions shown in the Interview", 0),
        0u);
    EXPECT_TRUE(services.contextMenus.empty());
}

TEST_F(FormPaneTest, HidingMiniWorksheetsMovesTheEditorOutOfAHiddenOne) {
    pane->showForm(form(Form1040), true);
    const DataMgmt::FormFieldHandle standard = field(Form1040, 128); // inside the worksheet of line 40
    pane->showField(&standard);
    EXPECT_EQ(editedField(), 128);
    // Measured with the worksheets shown, as the height to fall below when they are hidden and to
    // return to afterwards.
    const int fullHeight = pane->getScrollSize().height;

    pane->hideMiniWorksheets();
    EXPECT_FALSE(pane->areMiniWorksheetsShown());
    EXPECT_LT(pane->getScrollSize().height, fullHeight);
    EXPECT_EQ(editedField(), 2410); // line 41, the next shown field
    // Going backward must skip the hidden fields too; from 2410 the order leads past 129 and 128
    // to 132.
    pressKey(VK_TAB, Shift);
    EXPECT_EQ(editedField(), 132); // line 40 itself; 128 and 129 are hidden

    pane->showMiniWorksheets();
    EXPECT_TRUE(pane->areMiniWorksheetsShown());
    EXPECT_EQ(pane->getScrollSize().height, fullHeight);
    // Showing the worksheets again brings the height back but does not move the editor back into
    // one of them.
    EXPECT_EQ(editedField(), 132);

    // A form shown without them hides them at once.
    pane->showForm(form(Form1040), false);
    EXPECT_FALSE(pane->areMiniWorksheetsShown());
    EXPECT_LT(pane->getScrollSize().height, fullHeight);
}

TEST_F(FormPaneTest, FormLinksShowTheirFormAndFieldAndAuditLinksColourIt) {
    const GlyphMgmt::FormSyncInfoPtr link(new GlyphMgmt::FormSyncInfo(
        federal, MVImmutableFormIdentifier(Info, false), 1, MVImmutableIdentifier(13)));
    // With no form in the pane a form link is ignored, whereas the audit link below opens its form
    // from the same empty state. The same form link works once a form is shown.
    pane->showFormSync(link); // nothing is shown yet
    EXPECT_EQ(pane->getPage(), nullptr);

    const GlyphMgmt::FormAuditSyncInfoPtr audit(new GlyphMgmt::FormAuditSyncInfo(
        federal, MVImmutableFormIdentifier(Form1040, false), 1, MVImmutableIdentifier(2210), "Error",
        "Check this entry.", 0, 0, true, ""));
    pane->showAuditField(audit);
    EXPECT_TRUE(pane->getForm() == form(Form1040));
    EXPECT_EQ(editedField(), 2210);
    // The colour belongs to the editor on the linked field, so the check must come before the next
    // link moves it away.
    EXPECT_TRUE(sameColor(pane->getFieldEdit()->getBackgroundColor(),
                          GraphicsMgmt::Color(GraphicsMgmt::ColorId_ErrorCheckErrRed)));

    pane->showFormSync(link);
    EXPECT_TRUE(pane->getForm() == form(Info));
    EXPECT_EQ(editedField(), 13);
}

// Going back and forth between forms and copies, each shows its own
// fields, from its top, with the editor on its first field.
TEST_F(FormPaneTest, FormsShownAgainStartAtTheirTopWithTheirOwnCopysFields) {
    constexpr int W2 = 52;
    constexpr int Wages = 10;
    // The second copy is created here because the test switches between two copies of one form,
    // which share field numbers but not values.
    federal.getOrCreateForm(MVImmutableFormIdentifier(W2, false), 2);
    const auto wages = [this](int copy) {
        return *form(W2, copy).getFormField(MVImmutableIdentifier(Wages)).getData(true);
    };
    // Clicks on the same place a second apart, so no two make a double click.
    const auto enterWages = [this](const char* amount) {
        advanceClock(1000);
        clickField(Wages);
        type(amount);
        pressKey(VK_TAB);
    };

    pane->showForm(form(W2, 1), true);
    // Read from the pane instead of being written as a number, so the test holds whichever field
    // comes first in the focus order.
    const int first = editedField();
    enterWages("111");
    pane->showForm(form(W2, 2), true);
    enterWages("222");
    // Leaves the form altogether, so the amounts checked next must have come from the store and
    // not from an open editor.
    pane->showForm(form(Info), true);
    clickField(3);
    EXPECT_EQ(wages(1), "111");
    EXPECT_EQ(wages(2), "222");

    // Copy 1 comes back after copy 2, which would reveal a page still bound to the other copy's
    // fields. Typing replaces the old amount, so copy 1 goes from 111 to 1001 and stays there on
    // its second turn, while copy 2 ends at 2002.
    for (int copy : {1, 2, 1}) {
        SCOPED_TRACE(testing::Message() << "copy " << copy);
        pane->setVerticalScrollPosition(40, false);
        pane->showForm(form(W2, copy), true);
        EXPECT_EQ(pane->getVerticalScrollPosition(), 0);
        EXPECT_EQ(editedField(), first);
        ASSERT_NE(pane->getCurrentField(), nullptr);
        // Both copies have the same field numbers, so the field alone would not tell which one is
        // being edited.
        EXPECT_EQ(pane->getCurrentField()->getTaxFormHandle().getCopy(), copy);
        enterWages(copy == 1 ? "1001" : "2002");
    }
    EXPECT_EQ(wages(1), "1001");
    EXPECT_EQ(wages(2), "2002");
    pane->showForm(form(Info), true);
    EXPECT_EQ(editedField(), 1);
}

TEST_F(FormPaneTest, APaneThatDoesNotTrackRecentFormsRecordsNothingUntilToldTo) {
    pane->showForm(form(Info), true);
    clickField(3);
    EXPECT_EQ(UIMgmt::RecentFormsList::getCount(), 0);

    pane->setTrackRecentForms(true);
    // Turning tracking on records the form already shown, without waiting for the next visit.
    ASSERT_EQ(UIMgmt::RecentFormsList::getCount(), 1);
    clickField(13);
    pane->showForm(form(Form1040), true);
    // Two records after three steps: the click on field 13 updated the worksheet's record, and
    // only the second form added one.
    ASSERT_EQ(UIMgmt::RecentFormsList::getCount(), 2);
    // The list starts with the latest form. Its field is 1, where the editor was put when that
    // form was shown.
    UIMgmt::RecentFormsListIter it = UIMgmt::RecentFormsList::getIterator();
    EXPECT_EQ(it.getFormIdentifier().getImmutableID(), Form1040);
    EXPECT_EQ(it.getIdentifier().getImmutableID(), 1);
    it.next();
    EXPECT_EQ(it.getFormIdentifier().getImmutableID(), Info);
    EXPECT_EQ(it.getIdentifier().getImmutableID(), 13); // the last field visited there
    EXPECT_EQ(it.getReturnType(), DataMgmt::kFederalReturn);
    EXPECT_EQ(it.getCopyNumber(), 1);
}

TEST_F(FormPaneTest, ThePageIsCutIntoPrintedPages) {
    pane->showForm(form(Form1040), true);
    GraphicsMgmt::Graphics graphics = pane->getGraphics();
    const ControlMgmt::PageRectList* pages = pane->paginate(graphics, GraphicsMgmt::Size(800, 600));
    ASSERT_NE(pages, nullptr);
    ASSERT_GE(pages->size(), 2u);
    // The first cut starts at the top and the last ends at the full scroll height, so neither end
    // of the form is lost in print.
    EXPECT_EQ(pages->front().top, 0);
    EXPECT_EQ(pages->back().bottom, pane->getScrollSize().height);
}

} // namespace

namespace {

// The sample installation's forms with one more form that has no pages.
class FormWithoutPagesTest : public FormPaneTest {
protected:
    static constexpr int NoPages = 9999;

    // The forms are copied into the session's own folder, so the added record does not touch the
    // source tree. The constructor runs before SetUp and the test body, so the mapped folder is in
    // place by then.
    FormWithoutPagesTest() {
        const std::filesystem::path forms = std::filesystem::path(m_session.root()) / "forms";
        std::filesystem::copy(MAVLET_SOURCE_DIR "/install/forms", forms);
        // Appends to the copied catalog. The leading line break starts a new record even if the
        // catalog's last line has none. The stream is a temporary, so it is closed and written out
        // at the end of this statement, before the folder is mapped.
        std::ofstream(forms / "catalog.txt", std::ios::app) << "\nform|" << NoPages
                                                            << "|1|1||Notes|Notes Without Pages\n"
                                                               "field|1|30|20|1||1|Note\n";
        m_session.mapFolder("C:\\Program Files\\Mavlet\\forms", forms.string());
    }
};

TEST_F(FormWithoutPagesTest, AFormWithoutPagesEmptiesThePaneInsteadOfKeepingThePreviousPage) {
    pane->showForm(form(Form1040), true);
    // Makes sure that there is a previous page, without which the checks below would prove
    // nothing.
    ASSERT_NE(pane->getPage(), nullptr);
    const DataMgmt::TaxFormHandle notes =
        federal.getOrCreateForm(MVImmutableFormIdentifier(NoPages, false), 1);
    pane->showForm(notes, true);
    // The pane does take on the new form; it is the page, the editor and the scroll height that
    // are empty.
    EXPECT_TRUE(pane->getForm() == notes);
    EXPECT_EQ(pane->getPage(), nullptr);
    EXPECT_EQ(pane->getCurrentField(), nullptr);
    EXPECT_EQ(pane->getScrollSize().height, 0);
    {
        // The window's graphics last until the next message.
        GraphicsMgmt::Graphics graphics = pane->getGraphics();
        // The result is an empty list and not null, so a caller can walk it without a check.
        EXPECT_TRUE(pane->paginate(graphics, GraphicsMgmt::Size(800, 600))->empty());
    }

    // Keys and clicks find nothing to edit.
    pressKey(VK_TAB);
    click(paneWindow(), POINT{50, 50});
    EXPECT_EQ(pane->getCurrentField(), nullptr);
}

} // namespace
