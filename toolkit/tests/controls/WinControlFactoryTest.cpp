// The Win32 control factory: the window each kind of control gets, in which
// parent window, and the fixed values it answers.

#include <string>

#include <gtest/gtest.h>

#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ControlFactory.h"
#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/controls/ModalDialogBoxImp.h"
#include "toolkit/graphics/Size.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using ControlMgmtImp::WinControlFactory;

// A frame whose hosted root holds one pane with a window of its own.
class WinControlFactoryTest : public ControlsTest {
protected:
    // The callback must be in place before hostViewport runs, because pane is set inside it and
    // stays null until root has been built. The tests dereference pane without a check. The
    // fixture deletes neither viewport.
    void SetUp() override {
        root = new TestViewport;
        root->build = [this](TestViewport& self) {
            pane = addChild(self, new TestViewport, 1);
            pane->createPeer(&self, false);
        };
        hostViewport(root, model);
    }

    MvcMgmt::MvcPresentationModel model;
    TestViewport* root = nullptr;
    TestViewport* pane = nullptr;
};

TEST_F(WinControlFactoryTest, GivesEachKindOfPeerItsWindowStyleAndTheLow16BitsOfItsId) {
    struct Case {
        const char* kind;
        DWORD style;
        // The literal pins the constant itself. Comparing the window only with the constant would
        // let a changed constant pass unnoticed.
        DWORD expected;
    } const cases[] = {
        {"bitmap button", WinControlFactory::DIBButtonStyle, 0x5001000B},
        {"masked or plain edit box", WinControlFactory::EditBoxStyle, 0x50810180},
        {"right-aligned masked edit box", WinControlFactory::RightAlignedEditBoxStyle, 0x50810182},
        {"edit box without border", WinControlFactory::NoBorderEditBoxStyle, 0x50010180},
        {"password edit box", WinControlFactory::PasswordEditBoxStyle, 0x508101A0},
        {"multi-line edit box", WinControlFactory::MultiLineEditBoxStyle, 0x50211144},
        {"bordered multi-line edit box", WinControlFactory::BorderedMultiLineEditBoxStyle, 0x50A11144},
        {"check box", WinControlFactory::CheckBoxStyle, 0x50010003},
        {"form-field check box or radio button", WinControlFactory::FieldButtonStyle, 0x50010000},
        {"radio button", WinControlFactory::RadioButtonStyle, 0x50010009},
        {"colour box", WinControlFactory::ColorBoxStyle, 0x50000000},
        {"list box", WinControlFactory::ListBoxStyle, 0x50A10000},
        {"sorted list box", WinControlFactory::SortedListBoxStyle, 0x50A10002},
        {"owner-drawn list box", WinControlFactory::OwnerDrawnListBoxStyle, 0x50A10151},
        {"topic list box", WinControlFactory::TopicListBoxStyle, 0x50200151},
        {"toggle list box", WinControlFactory::ToggleListBoxStyle, 0x50A10050},
        {"drop-down combo box", WinControlFactory::DropDownComboBoxStyle, 0x40200202},
        {"drop-down list", WinControlFactory::DropDownListComboBoxStyle, 0x40200203},
        {"owner-drawn combo box", WinControlFactory::OwnerDrawnComboBoxStyle, 0x40210613},
        {"web browser", WinControlFactory::WebBrowserStyle, 0x10000000},
        {"viewport", WinControlFactory::ViewportStyle, 0x52000000},
    };
    // One plain window class serves the whole table, so the styles are compared without the
    // behaviour of real edit, list or combo classes.
    LPCSTR className = AfxRegisterWndClass(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.style, c.expected);
        CWnd peer;
        // Every kind but the browser is a child window of the viewport.
        const DWORD style = c.style | WS_CHILD;
        // The id 70000 is 0x11170, which does not fit the 16 bits of a child window's id: 70000 -
        // 65536 = 4464 is what remains. Controls whose ids differ by 65536 would therefore share a
        // window id. The assertion stops the test here because the lines below need a valid
        // handle.
        ASSERT_TRUE(WinControlFactory::createPeerWindow(peer, className, c.kind, style,
                                                        WinControlFactory::getParentWindow(pane), 70000));
        const testdriver::WindowInfo info = testdriver::inspect(peer.m_hWnd);
        // WS_CHILD changes the browser's style alone, from 0x10000000 to 0x50000000. The other
        // styles already contain 0x40000000.
        EXPECT_EQ(info.style, style);
        EXPECT_EQ(info.id, 4464);
        EXPECT_EQ(info.parent, windowOf(*pane));
        // The window starts with an empty rectangle, so a control takes up no room until it is
        // given bounds.
        EXPECT_EQ(info.windowRect.right - info.windowRect.left, 0);
        EXPECT_EQ(info.windowRect.bottom - info.windowRect.top, 0);
        // WS_VISIBLE is 0x10000000. The three combo box styles begin with 0x4 and lack it, so they
        // are expected hidden. The remaining rows are expected visible.
        EXPECT_EQ(info.visible, (style & WS_VISIBLE) != 0);
    }
}

TEST_F(WinControlFactoryTest, PlacesControlsInTheHostViewOfAHostedViewportElseInTheViewportsOwnWindow) {
    EXPECT_EQ(WinControlFactory::getParentWindow(root)->m_hWnd, view());
    EXPECT_EQ(WinControlFactory::getParentWindow(pane)->m_hWnd, windowOf(*pane));
    // No viewport means no parent window, and the answer is null, so callers must be ready for
    // that.
    EXPECT_EQ(WinControlFactory::getParentWindow(nullptr), nullptr);

    // The same rule seen through real controls: each button gets only its viewport and must end up
    // in the window that getParentWindow names for it.
    TestButton inRoot(5, root, "in the root");
    TestButton inPane(6, pane, "in the pane");
    EXPECT_EQ(GetParent(inRoot.hwnd()), view());
    EXPECT_EQ(GetParent(inPane.hwnd()), windowOf(*pane));
}

TEST_F(WinControlFactoryTest, AnswersItsFixedButtonIdsScrollBarSizeAndNoNullPeer) {
    ControlMgmt::ControlFactory* factory = ControlMgmt::ControlFactory::getInstance();
    // The fixture's own factory must be the registered one, otherwise the answers below would come
    // from another object.
    ASSERT_EQ(factory, &m_controlFactory);
    EXPECT_EQ(factory->getOkButtonId(), 1);
    EXPECT_EQ(factory->getCancelButtonId(), 2);
    EXPECT_EQ(factory->getUserButtonIdBase(), 12);

    GraphicsMgmt::Size size;
    // The width is that of a vertical bar and the height that of a horizontal one. The literal 16
    // further down also rules out a pair of zero metrics that merely agree.
    ControlMgmt::getScrollBarSize(size);
    EXPECT_EQ(size.width, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(size.height, GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(size.width, 16);

    // Null comes back even for a usable viewport, so a caller has to test the result before using
    // it.
    EXPECT_EQ(factory->createNullImp(7, pane, 42), nullptr);
    // A dialog box's implementation needs no parent; the flag changes nothing.
    std::unique_ptr<ControlMgmt::ModalDialogBoxImp> a(factory->createDialogBoxImp(1, nullptr, nullptr, true));
    std::unique_ptr<ControlMgmt::ModalDialogBoxImp> b(factory->createDialogBoxImp(1, pane, nullptr, false));
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    // Making the implementation does not yet make a window. The caller owns the object, hence the
    // unique_ptr.
    EXPECT_FALSE(a->isCreated());
    EXPECT_FALSE(b->isShowing());
}

// A plain TEST is needed because the ControlsTest fixture brings a registered factory of its own,
// and the first check expects none.
TEST(ControlFactoryRegistration, TheLastFactoryMadeIsTheOneHandedOutUntilItGoes) {
    EXPECT_EQ(ControlMgmt::ControlFactory::getInstance(), nullptr);
    {
        ControlMgmtImp::WinControlFactory first;
        EXPECT_EQ(ControlMgmt::ControlFactory::getInstance(), &first);
        {
            ControlMgmtImp::WinControlFactory second;
            EXPECT_EQ(ControlMgmt::ControlFactory::getInstance(), &second);
        }
        // The first factory is still alive here but does not become current again. Registration
        // keeps one pointer and no stack, so a short-lived second factory leaves the program
        // without one.
        EXPECT_EQ(ControlMgmt::ControlFactory::getInstance(), nullptr);
    }
    EXPECT_EQ(ControlMgmt::ControlFactory::getInstance(), nullptr);
}

} // namespace
