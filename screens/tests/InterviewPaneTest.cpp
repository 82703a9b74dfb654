// The glyph-drawn interview pane: a topic's display list shown as a page
// whose fields take entries in place, moved through with the mouse, Tab,
// Shift+Tab and Enter; the page's buttons handed to the owning window's
// rack; a pick list that writes its choice; and a page without fields.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FormPaneTestSupport.h"
#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/layout/FindGlyphVisitor.h"
#include "html/win/WinIEBrowserViews.h"
#include "platform/browser/MediaPlayer.h"
#include "platform/browser/PageView.h"
#include "platform/mfc/CHtmlView.h"
#include "platform/win32/mci/Mci.h"
#include "platform/win32/user/WinUser.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "screens/InterviewViewport.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/WebBrowser.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "glyphcontrols/FieldEdit.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace testdriver;
using DataMgmt::DisplayListBuilder;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

// Plays a user at the interview pane with typed keys and clicks, and reads the results back from
// the tax return, the button rack and the window tree. The fixture hosts the pane above a button
// container and creates a federal return. A test then builds a display list and passes it to
// show(), which has the pane lay it out and lets pending messages run. Typed entries go from the
// editor into the return when the editor leaves a field, so valueOf() asks the return and not the
// control. The video tests also map the media folder and create the configuration themselves.
constexpr int Info = 92;
constexpr int FirstName = 1, LastName = 3, Occupation = 13;

// The owning window's container of the pane's buttons: the rack (6011)
// with pools for the page buttons of each style, and the page title.
class ButtonContainer : public MvcMgmt::MvcContainer, public UIMgmt::InterviewButtonContainer {
public:
    void setInterviewText(const std::string& text) override { title = text; }
    void setInterviewMode(int mode) override { this->mode = mode; }
    void paint(GraphicsMgmt::Graphics&) override {}
    using MvcMgmt::MvcContainer::setBounds;
    // Stores the new bounds through MvcComponent and so steps past the container's own version;
    // the using line above keeps the container's other overloads visible, which this override
    // would hide.
    void setBounds(int x, int y, int width, int height) override { MvcComponent::setBounds(x, y, width, height); }

    std::string title;
    int mode = -1;
};

// Keeps the pane's notices.
class NoticeLog : public MvcMgmt::MvcObserver {
public:
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
        notices.push_back(message->getId());
    }
    std::vector<int> notices;
};

// The main window hosts the interview pane (600 by 300) and, below it, the
// button container, over a new federal return.
class InterviewPaneTest : public controlstest::ControlsTest {
protected:
    InterviewPaneTest() {
        m_session.mapFolder("C:\\Program Files\\Mavlet\\forms", MAVLET_SOURCE_DIR "/install/forms");
        m_session.mapFolder("C:\\Program Files\\Mavlet\\tables", MAVLET_SOURCE_DIR "/install/tables");
        DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&ui);
        UIMgmt::FormPaneServices::setInstance(&services);
        // The pane's video plays in the program's browser.
        InternetExplorerIntegration::installBrowserViews();
    }
    // The model is released while the browser views and services are still installed. The services
    // pointer must be cleared because it points at a member of this fixture.
    ~InterviewPaneTest() override {
        model.reset();
        InternetExplorerIntegration::uninstallBrowserViews();
        UIMgmt::FormPaneServices::setInstance(nullptr);
        DataMgmt::TaxDataMgrHandle::freeInstance();
    }
    void SetUp() override {
        model->setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary));
        // Runs inside hostViewport, so pane, buttons and rack are null before that call and must
        // not be used earlier.
        root->build = [this](controlstest::TestViewport& self) {
            pane = controlstest::addChild(self, new UIMgmt::InterviewViewport, 6008);
            pane->setPresentationModel(model.get());
            pane->createPeer(&self, false);
            buttons = controlstest::addChild(self, new ButtonContainer, 6010);
            rack = controlstest::addChild(*buttons, new ControlMgmt::DIBLabelButtonRack(6, 13, &self), 6011);
            short firstId = 5001;
            // Each pool has room for three ids: style 0 starts at 5001, style 1 at 5004, style 2
            // at 5007 and style 3 at 5010, so the pools do not overlap. A larger pool would need a
            // larger step.
            for (short type = 0; type <= 3; ++type, firstId += 3)
                rack->createButtonPool(firstId, 3, type, &self, "taskbtn", 14, 46, 60,
                                       GraphicsMgmt::FontId_NavBtnFont);
        };
        hostViewport(root, *model, 600, 360);
        pane->setBounds(0, 0, 600, 300);
        buttons->setBounds(0, 310, 600, 45);
        rack->setBounds(0, 310, 600, 45);
        pane->addObserver(&log, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(3)));
        pane->addObserver(&log, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(15)));
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        // The interview works on the first copy, as it does for a topic
        // without instances.
        federal.setMVInt16Property("ui_prop_interview_instance", 1);
        federal.setMVInt16Property("ui_prop_form_copy", 1);
        runUntilIdle();
    }
    // The listener test is static and outlives the fixture, so it is cleared before the objects it
    // may refer to are gone.
    void TearDown() override { ControlMgmt::ComboBox::setInterviewListenerTest(nullptr); }

    // The name page: two fields of the taxpayer information.
    DataMgmt::DisplayListPtr namePage() {
        DisplayListBuilder b;
        b.text(1, "Your Name").formId(Info).mark('P').text(1, "First name ").field(FirstName, 20);
        b.mark('P').text(1, "Last name ").field(LastName, 25);
        return b.build();
    }
    // Gives back whether the page has fields to fill in. Pending messages run before the return,
    // so callers see the page after its layout and focus changes.
    bool show(const DataMgmt::DisplayListPtr& list) {
        const bool fields = pane->showTopicPage(list, federal, false);
        runUntilIdle();
        return fields;
    }
    // The copy read here must be the one the interview works on, which SetUp set to 1.
    std::string valueOf(int field) {
        return federal.getFieldAsString(MVImmutableFormIdentifier(Info, false), 1, MVImmutableIdentifier(field));
    }
    // 0 stands for no field being edited.
    int editedField() {
        const DataMgmt::FormFieldHandle* field = pane->getCurrentField();
        return field != nullptr ? field->getID().getImmutableID() : 0;
    }
    std::vector<std::string> rackLabels() {
        std::vector<std::string> labels;
        for (unsigned short i = 0; i < rack->getButtonCount(); ++i)
            labels.push_back(rack->getLabelAt(i));
        return labels;
    }
    // Clicks the middle of the glyph of the field.
    void clickField(int fieldId) {
        DataMgmt::FormFieldHandle field =
            federal.getTaxForm(MVImmutableFormIdentifier(Info, false), 1).getFormField(MVImmutableIdentifier(fieldId));
        GlyphMgmt::FindFormFieldGlyphVisitor finder(field, nullptr);
        // The finder is a visitor that looks for the glyph of this very field; its result stays
        // null when the page does not show the field.
        pane->getGlyph()->accept(finder);
        ASSERT_NE(finder.getFoundGlyph(), nullptr) << fieldId;
        const GraphicsMgmt::Rect b = finder.getFoundGlyph()->getBounds();
        // Glyph bounds are in page coordinates, while a click needs a point in the window, so the
        // scroll position is taken off: a middle at y = 350 on a page scrolled by 100 is clicked
        // at 250.
        click(controlstest::windowOf(*pane), POINT{(b.left + b.right) / 2 - pane->getHorizontalScrollPosition(),
                                                   (b.top + b.bottom) / 2 - pane->getVerticalScrollPosition()});
    }

    formpanetest::ScriptedUserInterface ui;
    formpanetest::RecordingServices services;
    std::unique_ptr<MvcMgmt::MvcPresentationModel> model = std::make_unique<MvcMgmt::MvcPresentationModel>();
    controlstest::TestViewport* root = new controlstest::TestViewport;
    UIMgmt::InterviewViewport* pane = nullptr;
    ButtonContainer* buttons = nullptr;
    ControlMgmt::DIBLabelButtonRack* rack = nullptr;
    NoticeLog log;
    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

TEST_F(InterviewPaneTest, EntriesTypedIntoThePageReachTheReturnFieldByField) {
    pane->setButtonRackContainer(buttons);
    EXPECT_TRUE(show(namePage()));
    EXPECT_EQ(buttons->title, "Your Name");
    EXPECT_EQ(editedField(), FirstName) << "the editor starts on the first field";
    // The editor was placed, and the page belongs to the taxpayer
    // information's first name.
    EXPECT_EQ(log.notices, (std::vector<int>{3, 15}));
    ASSERT_FALSE(pane->getFormSyncInfo().isNull());
    EXPECT_EQ(pane->getFormSyncInfo()->getFieldId().getImmutableID(), FirstName);

    // Typing alone changes just the editor; Tab hands the entry to the return and moves on, which
    // is why the value is read after the key.
    type("Pat");
    pressKey(VK_TAB);
    EXPECT_EQ(valueOf(FirstName), "Pat");
    EXPECT_EQ(editedField(), LastName);
    type("Doe");
    pressKey(VK_RETURN);
    EXPECT_EQ(valueOf(LastName), "Doe") << "Enter past the last field takes the entry";
    EXPECT_EQ(editedField(), 0) << "and leaves the fields for the rack";

    // Shift+Tab from the rack's first button comes back to the last field;
    // a click puts the editor anywhere.
    clickField(FirstName);
    EXPECT_EQ(editedField(), FirstName);
    type("Ann");
    // The editor is on the first field, so Shift+Tab has no field to go to; the entry is taken all
    // the same.
    pressKey(VK_TAB, Shift);
    EXPECT_EQ(valueOf(FirstName), "Ann");
    EXPECT_EQ(editedField(), 0) << "Shift+Tab at the first field goes to the rack";
    savePng(controlstest::windowOf(*pane), "interview-pane-name");
}

TEST_F(InterviewPaneTest, ThePageButtonsGetBackFirstAndNextWhenThePageHasNoWayOn) {
    pane->setButtonRackContainer(buttons);
    struct Case {
        std::string name;
        std::vector<std::string> pageButtons;
        std::vector<std::string> rack;
    };
    // BACK stands in front in each expected rack. NEXT is added when the page brings fewer than
    // two buttons of its own. The two hidden_ labels are switches and not buttons:
    // hidden_forceNoNext suppresses NEXT after Done, and hidden_forceAddNext adds it after Yes and
    // No. Neither shows in the rack.
    const Case cases[] = {
        {"no button", {}, {"BACK", "NEXT"}},
        {"one button", {"Done"}, {"BACK", "Done", "NEXT"}},
        // Known labels are shown in capitals.
        {"two buttons", {"Yes", "No"}, {"BACK", "YES", "NO"}},
        {"one button and no Next", {"Done", "hidden_forceNoNext"}, {"BACK", "Done"}},
        {"two buttons and Next forced", {"Yes", "No", "hidden_forceAddNext"}, {"BACK", "YES", "NO", "NEXT"}},
    };
    for (const Case& c : cases) {
        DisplayListBuilder b;
        b.text(1, "Question").mark('P').text(1, "Are you sure?");
        // The switches take ids too: in the last case Yes is 100, No is 101 and the hidden one
        // 102.
        short id = 100;
        for (const std::string& label : c.pageButtons)
            b.pageButton(id++, label);
        EXPECT_FALSE(show(b.build())) << c.name;
        EXPECT_EQ(rackLabels(), c.rack) << c.name;
    }
}

TEST_F(InterviewPaneTest, APageWithoutFieldsHidesTheEditorAndANullListEmptiesThePane) {
    pane->setButtonRackContainer(buttons);
    show(namePage());
    ASSERT_EQ(editedField(), FirstName);

    DisplayListBuilder b;
    b.text(1, "Welcome").mark('P').text(1, "Nothing to enter here.");
    EXPECT_FALSE(show(b.build()));
    EXPECT_FALSE(pane->hasFields());
    EXPECT_EQ(editedField(), 0);
    EXPECT_FALSE(pane->getFieldEdit()->isVisible());
    EXPECT_FALSE(pane->getGlyph().isNull());

    // Here the glyph itself goes, unlike for the page without fields, which keeps one. The title
    // becomes a single blank and not an empty string.
    EXPECT_FALSE(show(DataMgmt::DisplayListPtr()));
    EXPECT_TRUE(pane->getGlyph().isNull());
    EXPECT_EQ(buttons->title, " ");
    EXPECT_FALSE(pane->hasFields());
}

TEST_F(InterviewPaneTest, APickListWritesTheChoiceIntoItsField) {
    DisplayListBuilder b;
    b.text(1, "Occupation").formId(Info).mark('P').text(1, "What do you do?");
    b.listBox(3, false, Occupation).text(1, "Teacher").text(1, "Nurse").text(1, "Pilot").mark('}');
    show(b.build());
    ControlMgmt::OwnerDrawnListBox* list = pane->getPickList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->getCount(), 3);
    HWND listWindow = findControl(controlstest::windowOf(*pane), UIMgmt::InterviewViewport::PickListId);
    ASSERT_NE(listWindow, nullptr);
    // Positions count from 0, so 1 is the second item, Nurse.
    clickListItem(listWindow, 1);
    EXPECT_EQ(valueOf(Occupation), "Nurse");

    // Shown again, the list selects the field's value.
    show(b.build());
    EXPECT_EQ(pane->getPickList()->getCurSel(), 1);
}

TEST_F(InterviewPaneTest, AVideoPageShowsTheBrowserOverThePage) {
    m_session.mapFolder("C:\\Program Files\\Mavlet\\media", MAVLET_SOURCE_DIR "/install/media");
    DataMgmt::MavletConfiguration::initInstance(PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    DisplayListBuilder b;
    b.text(1, "A Short Film").mark('P').text(1, "Watch this:");
    b.item('M').putText(4, "sample");
    EXPECT_FALSE(show(b.build()));
    EXPECT_EQ(pane->getVideoName(), "sample");
    ASSERT_NE(pane->getBrowser(), nullptr);
    EXPECT_TRUE(pane->getBrowser()->isVisible());
    // The browser plays the clip: its picture, not the file's bytes.
    CHtmlView* view = nullptr;
    std::vector<HWND> windows = childrenOf(controlstest::windowOf(*pane));
    // The view lies somewhere below the pane, so the window tree is searched with a vector as
    // stack: take a window off, test it, push its children. FromHandlePermanent gives null for a
    // window without a permanent CWnd object, and dynamic_cast passes null on, so other windows
    // just fall through.
    while (!windows.empty() && view == nullptr) {
        const HWND child = windows.back();
        windows.pop_back();
        view = dynamic_cast<CHtmlView*>(CWnd::FromHandlePermanent(child));
        for (HWND inner : childrenOf(child))
            windows.push_back(inner);
    }
    ASSERT_NE(view, nullptr);
    browser::MediaPlayer* player = view->GetPageView()->videoPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->opened());
    EXPECT_TRUE(player->playing());
    // The clip runs on the test driver's clock, which is why its position after 2000 can be
    // compared exactly.
    advanceClock(2000);
    runUntilIdle();
    EXPECT_EQ(player->position(), 30u);
    savePng(controlstest::windowOf(*pane), "interview-pane-video");

    // The next page without a video hides it again.
    show(namePage());
    EXPECT_FALSE(pane->getBrowser()->isVisible());
    DataMgmt::MavletConfiguration::freeInstance();
}

// Whether the media device still knows the clip.
bool deviceOpen(MCIDEVICEID device) {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_POSITION;
    // Another error than the invalid device id still counts as open, because the question is
    // whether the id is known and not whether the position can be read.
    return mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) !=
           MCIERR_INVALID_DEVICE_ID;
}

TEST_F(InterviewPaneTest, LeavingAVideoPageStopsTheClipAndClosesTheMediaDevice) {
    m_session.mapFolder("C:\\Program Files\\Mavlet\\media", MAVLET_SOURCE_DIR "/install/media");
    DataMgmt::MavletConfiguration::initInstance(PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    // Four ways off a video page. PaneClosed has to be the last case, because it destroys the
    // window the other cases show their page in.
    enum class Leave { NextTopicPage, ReadyPageInstalled, PaneEmptied, PaneClosed };
    const struct {
        Leave how;
        const char* what;
    } cases[] = {
        {Leave::NextTopicPage, "another topic page"},
        {Leave::ReadyPageInstalled, "a ready page installed (the Error Check window's status pages)"},
        {Leave::PaneEmptied, "no topic"},
        {Leave::PaneClosed, "the pane's window closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayListBuilder b;
        b.text(1, "A Short Film").mark('P').text(1, "Watch this:");
        b.item('M').putText(4, "sample");
        show(b.build());
        CHtmlView* view = nullptr;
        std::vector<HWND> windows = childrenOf(controlstest::windowOf(*pane));
        while (!windows.empty() && view == nullptr) {
            const HWND child = windows.back();
            windows.pop_back();
            view = dynamic_cast<CHtmlView*>(CWnd::FromHandlePermanent(child));
            for (HWND inner : childrenOf(child))
                windows.push_back(inner);
        }
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetPageView()->videoPlayer(), nullptr);
        // The id is kept before leaving, because afterwards the page has no player to ask for it.
        const MCIDEVICEID device = view->GetPageView()->videoPlayer()->device();
        advanceClock(1000);
        runUntilIdle();
        // Shows that the clip was open and playing, without which the checks after leaving would
        // also hold for a clip that never started.
        ASSERT_TRUE(deviceOpen(device));
        ASSERT_TRUE(view->GetPageView()->videoPlayer()->playing());

        switch (c.how) {
        case Leave::NextTopicPage:
            show(namePage());
            break;
        case Leave::ReadyPageInstalled: {
            const DataMgmt::DisplayListPtr list = namePage();
            // Compiles the page outside the pane and installs the finished glyph with its hot
            // spots. The test does not call showTopicPage on this way, so stopping the clip must
            // not depend on that call. show() is not used either, hence the runUntilIdle here.
            GlyphMgmt::InterviewGlyphCompiler compiler(list.get(), federal, 1);
            GlyphMgmt::Glyph* page = compiler.compileInterview();
            pane->setPageGlyph(page, compiler.getHotSpots());
            runUntilIdle();
            break;
        }
        case Leave::PaneEmptied:
            show(DataMgmt::DisplayListPtr());
            break;
        case Leave::PaneClosed:
            DestroyWindow(controlstest::windowOf(*pane));
            runUntilIdle();
            break;
        }
        EXPECT_FALSE(deviceOpen(device)) << "the clip does not play on unseen";
        // With the pane's window destroyed its view may be gone too, so neither can be asked
        // anything more.
        if (c.how == Leave::PaneClosed)
            break;
        EXPECT_EQ(view->GetPageView()->videoPlayer(), nullptr);
        EXPECT_FALSE(pane->getBrowser()->isVisible());
        EXPECT_EQ(pane->getVideoName(), "");
        if (c.how == Leave::ReadyPageInstalled) {
            // The installed page shows where the video was.
            EXPECT_FALSE(IsWindowVisible(view->GetSafeHwnd()));
            savePng(controlstest::windowOf(*pane), "interview-pane-after-video");
        }
    }
    DataMgmt::MavletConfiguration::freeInstance();
}

TEST_F(InterviewPaneTest, ARefusedEntryKeepsTheEditorOnItsField) {
    DisplayListBuilder b;
    b.text(1, "Birth").formId(Info).mark('P').text(1, "Date of birth ").field(9, 10);
    b.mark('P').text(1, "Occupation ").field(Occupation, 20);
    show(b.build());
    ASSERT_EQ(editedField(), 9);
    // 45 is neither a day nor a month, so the text is no date in either order of the two.
    type("13/45/2006");
    pressKey(VK_TAB);
    // Tab would otherwise move on to Occupation; a refused entry stops that move and writes
    // nothing to the return.
    EXPECT_EQ(editedField(), 9);
    EXPECT_EQ(valueOf(9), "");
    EXPECT_FALSE(ui.shown.empty()) << "the field's own message";
}

} // namespace
