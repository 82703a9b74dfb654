// Edit boxes: typing as a user does, with the events of a listening box,
// the keys passed on to the parent window, the clipboard, selection, limit,
// read-only state and colours.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Clipboard.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ControlFactory.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/mvc/MvcKeyCodes.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::EditBox;

// An edit box whose window reports to it, as the masked edit box asks for
// one.
class ListeningEditBox : public EditBox {
public:
    // The base is default constructed and gets its window here, from the factory's masked edit box
    // method. Handing over `this` ties the window's events to the box; a box built by the usual
    // constructor raises none, as the plain-box test below shows.
    ListeningEditBox(unsigned short id, ControlMgmt::Viewport* parent, bool rightAligned = false) {
        setImp(ControlMgmt::EditBoxImpPtr(ControlMgmt::ControlFactory::getInstance()->createMaskedEditBoxImp(
            id, parent, this, rightAligned)));
    }
};

// The key events a component receives: code, character and modifiers.
class KeyLog : public MvcMgmt::MvcKeyListener {
public:
    struct Entry {
        int id;
        int code;
        int character;
        int modifiers;
        // Member-wise equality lets a whole log be compared with an expected list in one check,
        // order included.
        bool operator==(const Entry&) const = default;
    };
    // Copies the four values out of the event, so the log can still be compared after the event
    // has been dispatched.
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override {
        entries.push_back(Entry{event.getId(), event.getKeyCode(), event.getKeyChar(), event.getModifiers()});
    }
    std::vector<Entry> entries;
};

class EditBoxTest : public StandardControlsTest {
protected:
    HWND editWindow(int id) { return findControl(view(), id); }
    // The keys the parent window was sent.
    static std::vector<WPARAM> keysSent(const MessageSpy& spy) {
        // Looks at WM_KEYDOWN alone, whose wParam is the virtual key code; typed characters and
        // the state of the modifiers do not show in the result.
        std::vector<WPARAM> keys;
        for (const auto& entry : spy.of(WM_KEYDOWN))
            keys.push_back(entry.wParam);
        return keys;
    }
};

TEST_F(EditBoxTest, TypingIntoAListeningBoxRaisesAKeyEventThenATextChangeForEveryKey) {
    auto* box = place(new ListeningEditBox(301, root), 301, 10, 10, 200, 24);
    KeyLog keys;
    ItemLog items;
    box->setKeyListener(&keys);
    box->setItemListener(&items);
    const HWND hwnd = editWindow(301);
    EXPECT_EQ(inspect(hwnd).style, 0x50810180u);
    click(hwnd);
    type("a1");
    pressKey(VK_LEFT);
    pressKey(VK_TAB, Shift);
    // A letter is logged as its key, so typing 'a' gives 'A' without a modifier, and keys that
    // have no character give -1. Shift+Tab makes two entries: Shift itself, which already carries
    // its own modifier, then Tab under the combined code KeyShiftTab.
    EXPECT_EQ(keys.entries, (std::vector<KeyLog::Entry>{
                                {400, MvcMgmt::KeyOther, 'A', 0},
                                {400, MvcMgmt::KeyOther, '1', 0},
                                {400, MvcMgmt::KeyLeft, -1, 0},
                                {400, MvcMgmt::KeyShift, -1, MvcMgmt::ShiftModifier},
                                {400, MvcMgmt::KeyShiftTab, -1, MvcMgmt::ShiftModifier},
                            }));
    // Two changes for five keys: Left, Shift and Tab edit nothing, so they raise a key event
    // alone.
    EXPECT_EQ(items.entries, (std::vector<ItemLog::Entry>{{702, box, -1}, {702, box, -1}}));
    EXPECT_EQ(box->getText(), "a1");

    // The program's own text is a change too.
    box->setText("42");
    EXPECT_EQ(items.entries.size(), 3u);
    // No key release and no focus events.
    EXPECT_EQ(keys.entries.size(), 5u);
}

TEST_F(EditBoxTest, APlainBoxRaisesNothingAndPassesTabEnterAndDownToItsParent) {
    // The styles differ from the first by one bit each: the borderless box lacks 0x00800000
    // (WS_BORDER), the password box adds 0x20 (ES_PASSWORD).
    const struct {
        EditBox* box;
        int id;
        DWORD style;
    } kinds[] = {
        {new EditBox(302, root), 302, 0x50810180u},
        {new ControlMgmt::NoBorderEditBox(303, root), 303, 0x50010180u},
        {new ControlMgmt::PasswordEditBox(304, root), 304, 0x508101A0u},
    };
    for (const auto& kind : kinds) {
        const int id = kind.id;
        // The ids place the boxes 30 apart, at y 10, 40 and 70; at a height of 24 they do not
        // overlap, so a click meets the box it is meant for.
        place(kind.box, id, 10, 10 + 30 * (id - 302), 200, 24);
        KeyLog keys;
        ItemLog items;
        kind.box->setKeyListener(&keys);
        kind.box->setItemListener(&items);
        const HWND hwnd = editWindow(id);
        EXPECT_EQ(inspect(hwnd).style, kind.style);
        MessageSpy spy(view());
        click(hwnd);
        type("x");
        pressKey(VK_TAB);
        pressKey(VK_RETURN);
        pressKey(VK_DOWN, Shift);
        // The last key sent is VK_TAB although Down was pressed: Down is turned into Tab on its
        // way to the parent. Neither the letter nor the press of Shift is passed on.
        EXPECT_EQ(keysSent(spy), (std::vector<WPARAM>{VK_TAB, VK_RETURN, VK_TAB})) << id;
        EXPECT_TRUE(keys.entries.empty()) << id;
        EXPECT_TRUE(items.entries.empty()) << id;
        // For the password box too this is the real text, not the characters that mask it on the
        // screen.
        EXPECT_EQ(kind.box->getText(), "x");
    }
}

TEST_F(EditBoxTest, AMultiLineBoxTakesEnterAsANewLineAndStillTellsItsParent) {
    auto* box = place(new ControlMgmt::MultiLineEditBox(305, root, true), 305, 10, 10, 200, 80);
    const HWND hwnd = editWindow(305);
    // WS_VSCROLL is added before comparing, so the check holds whether or not the scroll bar is
    // shown at the moment.
    EXPECT_EQ(inspect(hwnd).style | WS_VSCROLL, 0x50A11144u);
    // Nobody set a listener here: a multi-line box starts out as its own key and item listener.
    EXPECT_EQ(box->getKeyListener(), box);
    EXPECT_EQ(box->getItemListener(), box);
    MessageSpy spy(view());
    click(hwnd);
    type("one");
    pressKey(VK_RETURN);
    type("two");
    EXPECT_EQ(box->getText(), "one\r\ntwo");
    // Enter does both things: it puts "\r\n" into the text and still goes to the parent as a key.
    // The letters do not.
    EXPECT_EQ(keysSent(spy), (std::vector<WPARAM>{VK_RETURN}));

    auto* plain = place(new ControlMgmt::MultiLineEditBox(306, root, false), 306, 10, 100, 200, 80);
    // The constructor's last argument decides the border: with false, 0x00800000 (WS_BORDER) is
    // gone from the style and the rest stays the same.
    EXPECT_EQ(inspect(editWindow(306)).style | WS_VSCROLL, 0x50211144u);
    EXPECT_EQ(plain->getText(), "");
}

TEST_F(EditBoxTest, SelectionAndTheClipboard) {
    auto* box = place(new EditBox(307, root), 307, 10, 10, 200, 24);
    ControlMgmt::EditBoxImp* imp = box->getImp();
    // The clipboard outlives a single box, so it is emptied first; otherwise the canPaste check
    // below would depend on what was copied before.
    emptyClipboard();
    box->setText("Hello world");
    // Equal ends mean a caret without a selection, which leaves nothing to cut or copy.
    imp->setSelection(3, 3);
    EXPECT_FALSE(imp->canCut());
    EXPECT_FALSE(imp->canCopy());
    EXPECT_EQ(imp->getSelectedText(), "");
    EXPECT_FALSE(imp->canPaste());

    // The end is exclusive: 0 to 5 covers the characters 0 to 4, "Hello".
    imp->setSelection(0, 5);
    EXPECT_TRUE(imp->canCopy());
    EXPECT_EQ(imp->getSelectedText(), "Hello");
    imp->copy();
    EXPECT_EQ(clipboardText(), std::optional<std::string>("Hello"));
    EXPECT_TRUE(imp->canPaste());

    imp->selectAll();
    // Starting from -1 makes sure that the 0 found below was really written by getSelection.
    int start = -1, end = -1;
    imp->getSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 11);
    imp->cut();
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(clipboardText(), std::optional<std::string>("Hello world"));
    // The cut left an empty box with the caret at 0, so pasting gives back the whole text.
    imp->paste();
    EXPECT_EQ(box->getText(), "Hello world");

    // A replaced selection cannot be undone by the window.
    imp->setSelection(5, 5);
    box->clearModified();
    imp->replaceSelection(",");
    EXPECT_EQ(box->getText(), "Hello, world");
    EXPECT_FALSE(editState(editWindow(307)).canUndo);

    // Read-only: the clipboard still says it has text.
    box->setReadOnly(true);
    EXPECT_TRUE(editState(editWindow(307)).readOnly);
    // canPaste asks about the clipboard and not about the box, so it stays true where a paste
    // could not change the text.
    EXPECT_TRUE(imp->canPaste());
    imp->beep();
    EXPECT_EQ(beeps(), (std::vector<UINT>{MB_OK}));
}

TEST_F(EditBoxTest, TheLimitAndTheModifiedFlagFollowTheUser) {
    auto* box = place(new EditBox(308, root), 308, 10, 10, 200, 24);
    ControlMgmt::EditBoxImp* imp = box->getImp();
    // The limit holds for typing: of the six characters typed below the first four stay and the
    // rest are refused.
    imp->setLimitText(4);
    EXPECT_EQ(imp->getLimitText(), 4);
    click(editWindow(308));
    type("123456");
    EXPECT_EQ(box->getText(), "1234");
    EXPECT_TRUE(box->isModified());
    box->clearModified();
    EXPECT_FALSE(box->isModified());
    box->setModified();
    EXPECT_TRUE(box->isModified());
    // The program's text is not limited.
    box->setText("abcdefgh");
    EXPECT_EQ(box->getText(), "abcdefgh");

    box->setReadOnly(true);
    // The box still has the focus from the click above, so this key does go to it.
    type("z");
    EXPECT_EQ(box->getText(), "abcdefgh");
}

TEST_F(EditBoxTest, ColoursShowAtTheNextRepaint) {
    auto* box = place(new EditBox(309, root), 309, 10, 10, 200, 24);
    const HWND hwnd = editWindow(309);
    // A point well inside an empty box, clear of border and text, so the pixel read there is plain
    // background.
    const POINT inside{150, 10};
    EXPECT_EQ(windowPixel(hwnd, inside) & 0xFFFFFF, RGB(255, 255, 255));
    box->setBackgroundColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Yellow));
    runUntilIdle();
    // Still white after all pending messages have run: setting the colour does not invalidate the
    // window. A caller that wants to see it at once has to do so itself, as the next line does.
    EXPECT_EQ(windowPixel(hwnd, inside) & 0xFFFFFF, RGB(255, 255, 255));
    InvalidateRect(hwnd, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(windowPixel(hwnd, inside) & 0xFFFFFF, RGB(249, 233, 40));
}

TEST_F(EditBoxTest, ARightClickInAListeningBoxIsAPressOfItsParent) {
    place(new ListeningEditBox(310, root), 310, 30, 40, 200, 24);
    MessageSpy spy(view());
    // The point is in the box's client area, but the parent receives it in its own coordinates: 5,
    // 6 becomes 36, 47 for a box at 30, 40 with a border of one pixel.
    click(editWindow(310), POINT{5, 6}, MouseButton::Right);
    const auto presses = spy.of(WM_RBUTTONDOWN);
    ASSERT_FALSE(presses.empty());
    // The client area lies inside the box's one-pixel border.
    EXPECT_EQ(presses.back().lParam, MAKELPARAM(30 + 1 + 5, 40 + 1 + 6));
}

TEST_F(EditBoxTest, MovingABoxLaysNoContainerOut) {
    // Built directly and not handed to place(), so no container holds the box. setBounds still
    // works and moves the window, while a list box throws in the same situation.
    EditBox box(311, root);
    box.setBounds(5, 6, 70, 20);
    // setBounds takes a position and a size, getBounds gives edges: 5 + 70 = 75.
    EXPECT_EQ(box.getBounds().right, 75);
    const WindowInfo info = inspect(editWindow(311));
    EXPECT_EQ(info.windowRect.right - info.windowRect.left, 70);
    box.setVisible(false);
    EXPECT_FALSE(IsWindowVisible(editWindow(311)));
    box.setEnabled(false);
    // For an edit box setEnabled reaches the window itself; a list box keeps it to its own flag.
    EXPECT_FALSE(IsWindowEnabled(editWindow(311)));
}

} // namespace
