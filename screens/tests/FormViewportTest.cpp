// What the toolkit's windows need of the form pane: presses on its controls
// reach a read-only pane's listeners, not an editable one's.

#include <gtest/gtest.h>

#include "platform/testdriver/Input.h"
#include "platform/win32/user/WinUser.h"
#include "formpane/FormViewport.h"
#include "toolkit/mvc/MvcKeyCodes.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using namespace testdriver;

// Hosts a bare form pane holding one button and checks what the pane's listeners hear when that
// button is clicked. SetUp creates the form inside the root's build callback, so form is null
// until hostViewport has run it, then places the pane, adds the button and attaches the log. The
// tests switch the read-only state and look at entries with id 501. One of them puts an ordinary
// viewport beside a read-only form to show that the state does not spread to a neighbour.
class TestForm : public UIMgmt::FormViewport {
public:
    void createControllers() override {}
    void buildContent() override {}
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}
    bool onCommand(unsigned, int, void*) override { return false; }
};

class FormViewportTest : public ControlsTest {
protected:
    void SetUp() override {
        root = new TestViewport;
        root->build = [this](TestViewport& self) {
            form = addChild(self, new TestForm, 1);
            form->createPeer(&self, false);
        };
        hostViewport(root, model);
        form->setBounds(10, 10, 400, 300);
        field = addChild(*form, new TestButton(6052, form, "field"), 6052);
        field->setBounds(40, 50, 120, 24);
        log.listenTo(*form);
        runUntilIdle();
    }

    MvcMgmt::MvcPresentationModel model;
    TestViewport* root = nullptr;
    TestForm* form = nullptr;
    TestButton* field = nullptr;
    EventLog log;
};

TEST_F(FormViewportTest, APressOnAControlReachesTheListenersOfAReadOnlyFormOnly) {
    EXPECT_FALSE(form->isReadOnly());
    click(field->hwnd(), POINT{5, 6});
    EXPECT_TRUE(log.of(501).empty());

    form->setReadOnly(true);
    EXPECT_TRUE(form->isReadOnly());
    advanceClock(1000); // not a double click
    click(field->hwnd(), POINT{5, 6});
    ASSERT_EQ(log.of(501).size(), 1u);
    // The entry names the form as its source, although the button's window took the click, and its
    // point is in the form's coordinates: 40 + 5 = 45 across and 50 + 6 = 56 down.
    const EventLog::Entry press = log.of(501)[0];
    EXPECT_EQ(press.source, form);
    EXPECT_EQ(press.modifiers, MvcMgmt::LeftButtonModifier);
    EXPECT_EQ(press.point.x, 45);
    EXPECT_EQ(press.point.y, 56);

    form->setReadOnly(false);
    // The press from the read-only stage is still in the log and would fail the last check.
    log.clear();
    advanceClock(1000);
    click(field->hwnd(), POINT{5, 6});
    EXPECT_TRUE(log.of(501).empty());
}

TEST_F(FormViewportTest, AnOrdinaryViewportBesideAReadOnlyFormKeepsItsControlsPresses) {
    form->setReadOnly(true);
    auto* other = addChild(*root, new TestViewport, 2);
    other->createPeer(root, false);
    other->setBounds(420, 10, 150, 100);
    auto* button = addChild(*other, new TestButton(7, other, "other"), 7);
    button->setBounds(10, 10, 100, 24);
    EventLog otherLog;
    otherLog.listenTo(*other);
    click(button->hwnd());
    EXPECT_TRUE(otherLog.of(501).empty());
}

} // namespace
