// The edit control as a user meets it: typing, the keys that move and
// select, the mouse, the clipboard, undo, the limit, read-only and
// password boxes, multi-line text, and what the parent hears and decides.

#include "ControlHost.h"

#include "platform/testdriver/Clipboard.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/Journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace testdriver;
using controltest::CharWidth;

// Every box from makeEdit carries this id, and codes(EditId) looks its notifications up by it. A
// test that must tell two boxes apart gives the second another id, as the set-text test does with
// 8.
constexpr int EditId = 7;
// ES_AUTOHSCROLL lets the text run on past the right edge; without it typing would stop at the
// width of the box.
constexpr DWORD SingleLine = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// ES_AUTOHSCROLL is left out, so lines wrap at the width of the box. ES_WANTRETURN matters inside
// a dialog, where Enter would otherwise go to the default button.
constexpr DWORD MultiLine = WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

class EditControlTest : public controltest::ControlTest {
protected:
    // Creates the box as a child of the host and lets pending messages run out, so that its first
    // painting is over before a test starts to record or send input.
    HWND makeEdit(DWORD style = SingleLine, const char* text = "", RECT r = {10, 10, 210, 30}) {
        HWND edit = host->add("Edit", text, style, r, EditId);
        runUntilIdle();
        return edit;
    }

    // Gives the edit the focus with the caret at `caret`.
    static void focusAt(HWND edit, int caret) {
        SetFocus(edit);
        // Equal start and end make an empty selection, which is the caret. Taking the focus makes
        // the box report EN_SETFOCUS, so a test that counts notifications clears them after this
        // call.
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
        runUntilIdle();
    }

    // Client point at the left edge of a character, five pixels down into its line; the leading 1
    // is the margin. With 8-pixel characters index 3 gives x = 25, where a click puts the caret
    // before character 3.
    static POINT atCharacter(int index, int line = 0) {
        return {1 + index * CharWidth, 1 + line * controltest::LineHeight + 5};
    }
};

TEST_F(EditControlTest, TypingChangesTheTextAndReportsEachChange) {
    HWND edit = makeEdit();
    click(edit);
    EXPECT_EQ(focusWindow(), edit);
    EXPECT_EQ(host->codes(EditId), std::vector<int>{EN_SETFOCUS});
    // The report of the focus is dropped here, so that the list compared below holds what the
    // typing caused and nothing else.
    host->notifications.clear();

    type("Hi there");

    const EditState state = editState(edit);
    EXPECT_EQ(state.text, "Hi there");
    EXPECT_EQ(state.selectionStart, 8);
    EXPECT_EQ(state.selectionEnd, 8);
    EXPECT_TRUE(state.modified);
    // One pair for each character, EN_UPDATE before EN_CHANGE: eight characters make sixteen codes
    // in strict alternation. A box that reported once for the whole string would fail here.
    std::vector<int> perCharacter;
    for (int i = 0; i < 8; ++i)
        perCharacter.insert(perCharacter.end(), {EN_UPDATE, EN_CHANGE});
    EXPECT_EQ(host->codes(EditId), perCharacter);
    EXPECT_EQ(host->notifications.front().from, edit);

    host->notifications.clear();
    SetFocus(host->hwnd);
    EXPECT_EQ(host->codes(EditId), std::vector<int>{EN_KILLFOCUS});
}

TEST_F(EditControlTest, KeysMoveAndExtendTheSelection) {
    HWND edit = makeEdit();
    // The keys of a case start from "one two three" with the caret at 13. `start` and `end` are
    // the selection expected afterwards, lower position first, and are equal where just a caret is
    // left.
    struct Case {
        const char* what;
        std::function<void()> keys;
        const char* text;
        int start;
        int end;
    };
    const Case cases[] = {
        {"Home", [] { pressKey(VK_HOME); }, "one two three", 0, 0},
        {"Shift+Left three times",
         [] {
             // The selection is anchored at 13 and its moving end goes to 10, so the state reads
             // 10 to 13.
             for (int i = 0; i < 3; ++i)
                 pressKey(VK_LEFT, Shift);
         },
         "one two three", 10, 13},
        {"Ctrl+Left", [] { pressKey(VK_LEFT, Control); }, "one two three", 8, 8},
        {"Ctrl+Shift+Left twice",
         [] {
             // Each step goes to the start of a word: from 13 to 8, then to 4. The anchor stays at
             // 13.
             pressKey(VK_LEFT, Control | Shift);
             pressKey(VK_LEFT, Control | Shift);
         },
         "one two three", 4, 13},
        {"Shift+Home, then Right collapses the selection at its end",
         [] {
             // Shift+Home leaves the moving end at 0 with 0 to 13 selected. A plain Right then
             // goes to the end of the selection, 13, and not one character on from the moving end,
             // to 1.
             pressKey(VK_HOME, Shift);
             pressKey(VK_RIGHT);
         },
         "one two three", 13, 13},
        {"Backspace", [] { pressKey(VK_BACK); }, "one two thre", 12, 12},
        {"Home, Delete",
         [] {
             pressKey(VK_HOME);
             pressKey(VK_DELETE);
         },
         "ne two three", 0, 0},
        {"typing replaces the selected word",
         [] {
             // The word 8 to 13 is selected. The "f" replaces it and the other three letters
             // follow, so the caret ends at 8 + 4 = 12.
             pressKey(VK_LEFT, Control | Shift);
             type("four");
         },
         "one two four", 12, 12},
    };
    for (const Case& c : cases) {
        // The text is set again before the caret because a position past the end is cut back:
        // after the Backspace case the text has 12 characters, and 13 could not be reached.
        SetWindowTextA(edit, "one two three");
        focusAt(edit, 13);
        // The keys name no window and go to the one with the focus, which focusAt has given to the
        // box.
        c.keys();
        const EditState state = editState(edit);
        EXPECT_EQ(state.text, c.text) << c.what;
        EXPECT_EQ(state.selectionStart, c.start) << c.what;
        EXPECT_EQ(state.selectionEnd, c.end) << c.what;
    }
}

TEST_F(EditControlTest, TheProgramSelectsAndReplaces) {
    HWND edit = makeEdit(SingleLine, "abcdef");
    // `start` and `end` are sent as they stand; `selectedFrom` and `selectedTo` are what the box
    // should make of them.
    struct Case {
        int start;
        int end;
        int selectedFrom;
        int selectedTo;
    };
    // An end of -1 means the end of the text, here 6. Positions given backwards are put in order,
    // so 4 and 1 become 1 and 4, and 99 is cut back to the length, 6.
    const Case cases[] = {{0, -1, 0, 6}, {2, -1, 2, 6}, {4, 1, 1, 4}, {3, 99, 3, 6}};
    for (const Case& c : cases) {
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        DWORD from = 0, to = 0;
        // EM_GETSEL answers twice, through the two pointers and packed into its result with the
        // start in the low word and the end in the high word. Both answers have to agree.
        const auto packed = static_cast<DWORD>(
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to)));
        EXPECT_EQ(static_cast<int>(from), c.selectedFrom) << c.start << "," << c.end;
        EXPECT_EQ(static_cast<int>(to), c.selectedTo) << c.start << "," << c.end;
        EXPECT_EQ(packed, static_cast<DWORD>(MAKELONG(c.selectedFrom, c.selectedTo)));
    }
    // Puts a known caret at 2, so that the next message has a position to keep.
    SendMessageA(edit, EM_SETSEL, 2, 2);
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0); // no selection; the caret stays
    EXPECT_EQ(editState(edit).selectionStart, 2);
    EXPECT_EQ(editState(edit).selectionEnd, 2);

    host->notifications.clear();
    // Nothing is selected, so "XY" goes in at the caret, 2, and the caret ends behind it at 4. The
    // FALSE asks for a replacement that cannot be undone.
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XY"));
    EditState state = editState(edit);
    EXPECT_EQ(state.text, "abXYcdef");
    EXPECT_EQ(state.selectionEnd, 4);
    EXPECT_TRUE(state.modified);
    EXPECT_FALSE(state.canUndo); // replaced without undo
    EXPECT_EQ(host->codes(EditId), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditControlTest, SetTextReportsASingleLineChangeOnlyAndClearsTheModifiedFlag) {
    HWND single = makeEdit();
    HWND multi = host->add("Edit", "", MultiLine, {10, 40, 210, 100}, 8);
    runUntilIdle();
    // Both flags are raised first; otherwise finding them clear at the end would not show that
    // setting the text cleared them.
    SendMessageA(single, EM_SETMODIFY, TRUE, 0);
    SendMessageA(multi, EM_SETMODIFY, TRUE, 0);
    host->notifications.clear();

    SetWindowTextA(single, "new");
    SetWindowTextA(multi, "new\r\ntext");

    EXPECT_EQ(host->codes(EditId), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(host->codes(8).empty());
    EXPECT_FALSE(editState(single).modified);
    EXPECT_FALSE(editState(multi).modified);
    EXPECT_EQ(editState(multi).text, "new\r\ntext");
    EXPECT_EQ(SendMessageA(multi, EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(EditControlTest, CutCopyAndPasteGoThroughTheClipboard) {
    HWND edit = makeEdit(SingleLine, "abcdef");
    focusAt(edit, 0);
    // The end position is not part of the selection: 1 to 4 is "bcd".
    SendMessageA(edit, EM_SETSEL, 1, 4);

    pressKey('C', Control);
    EXPECT_EQ(clipboardText(), "bcd");
    EXPECT_EQ(editState(edit).text, "abcdef");

    // The copy left the selection in place, so the cut takes the same three characters.
    pressKey('X', Control);
    EXPECT_EQ(editState(edit).text, "aef");
    EXPECT_EQ(clipboardText(), "bcd");

    // The cut left the caret at 1. End moves it behind "aef", so the paste appends.
    pressKey(VK_END);
    pressKey('V', Control);
    EXPECT_EQ(editState(edit).text, "aefbcd");

    // The other keys of the same commands, and the messages.
    SendMessageA(edit, EM_SETSEL, 0, 1);
    pressKey(VK_INSERT, Control);
    EXPECT_EQ(clipboardText(), "a");
    // "a" is still selected from the copy. Cutting it leaves the caret at 0, and so the
    // Shift+Insert that follows puts it back in front.
    pressKey(VK_DELETE, Shift);
    EXPECT_EQ(editState(edit).text, "efbcd");
    pressKey(VK_INSERT, Shift);
    EXPECT_EQ(editState(edit).text, "aefbcd");

    // A single-line box takes the first line of what is pasted.
    setClipboardText("one\r\ntwo");
    // The whole text is selected so that the paste replaces it; what remains is exactly what the
    // box took from the clipboard.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(editState(edit).text, "one");
    EXPECT_FALSE(clipboardLeftOpen());

    // With the clipboard held by another program nothing is pasted.
    makeOpenClipboardFail();
    // The caret stands behind "one" with nothing selected, so a paste that went through would show
    // as "oneone".
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(editState(edit).text, "one");
}

TEST_F(EditControlTest, ReadOnlyRefusesChangesWithABeepButCopies) {
    HWND edit = makeEdit(SingleLine, "fixed");
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(editState(edit).readOnly);
    focusAt(edit, 5);
    setClipboardText("pasted");
    // Cleared after focusAt, whose EN_SETFOCUS would otherwise spoil the check that the refused
    // keys report nothing.
    host->notifications.clear();

    type("x");
    pressKey(VK_BACK);
    pressKey('V', Control);
    // Ctrl+X needs a selection, or there would be nothing to refuse. The same selection serves the
    // Ctrl+C further down.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    pressKey('X', Control);

    EXPECT_EQ(editState(edit).text, "fixed");
    // One beep for each refusal: the typed character, Backspace, the paste and the cut.
    EXPECT_EQ(beeps().size(), 4U);
    // A refused cut does not copy either, so the clipboard keeps the text put there before.
    EXPECT_EQ(clipboardText(), "pasted");
    pressKey('C', Control);
    EXPECT_EQ(clipboardText(), "fixed");
    EXPECT_TRUE(host->codes(EditId).empty());
    EXPECT_FALSE(editState(edit).modified);

    // A read-only box is coloured as a static one.
    host->colorsAsked.clear();
    InvalidateRect(edit, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(host->colorsAsked, std::vector<UINT>{WM_CTLCOLORSTATIC});
}

TEST_F(EditControlTest, APasswordShowsStarsAndKeepsItsTextOffTheClipboard) {
    HWND edit = makeEdit(SingleLine | ES_PASSWORD);
    click(edit);
    type("secret");
    // The journal starts after the typing and records the full repaint asked for below, so the
    // whole text is drawn while it listens.
    auto journal = journalWindow(edit);
    InvalidateRect(edit, nullptr, TRUE);
    runUntilIdle();

    bool starsShown = false;
    // Two things are checked: no drawn string contains the real text, and at least one is exactly
    // six stars, one for each character typed.
    for (const auto* entry : journal->find("TextOutA")) {
        EXPECT_EQ(entry->text.find("secret"), std::string::npos);
        starsShown = starsShown || entry->text == "******";
    }
    EXPECT_TRUE(starsShown) << journal->dump();

    SendMessageA(edit, EM_SETSEL, 0, -1);
    pressKey('C', Control);
    pressKey('X', Control);
    // Having no text at all differs from having an empty one: neither key may have put anything on
    // the clipboard.
    EXPECT_EQ(clipboardText(), std::nullopt);
    EXPECT_EQ(editState(edit).text, "secret");
}

TEST_F(EditControlTest, TheLimitHoldsWhatTheUserEntersButNotSetText) {
    HWND edit = makeEdit();
    EXPECT_EQ(editState(edit).limit, 32767);
    SendMessageA(edit, EM_LIMITTEXT, 5, 0);
    click(edit);
    host->notifications.clear();

    type("abcdefg");
    EXPECT_EQ(editState(edit).text, "abcde");
    // Counted rather than compared as a list, because the five accepted characters add their own
    // EN_UPDATE and EN_CHANGE. The two refused are "f" and "g".
    EXPECT_EQ(std::count(host->notifications.begin(), host->notifications.end(),
                         controltest::Notification{EditId, EN_MAXTEXT, edit}),
              2);
    // Each character refused rang the bell.
    EXPECT_EQ(beeps(), (std::vector<UINT>{MB_OK, MB_OK}));

    setClipboardText("12345");
    // Selecting "bc" leaves three characters that stay, so a limit of 5 has room for two of the
    // five pasted.
    SendMessageA(edit, EM_SETSEL, 1, 3);
    pressKey('V', Control);
    EXPECT_EQ(editState(edit).text, "a12de"); // two replaced, two fit

    SetWindowTextA(edit, "longer than five");
    EXPECT_EQ(editState(edit).text, "longer than five");
    EXPECT_EQ(editState(edit).limit, 5);
}

// Ctrl+A selects the whole text, and what is typed then replaces it.
TEST_F(EditControlTest, CtrlASelectsEverythingAndTypingReplacesIt) {
    HWND edit = makeEdit(SingleLine, "123-45-6789");
    // The caret starts inside the text with nothing selected, so a selection from 0 to 11 can come
    // from Ctrl+A alone.
    focusAt(edit, 4);
    pressKey('A', Control);
    EXPECT_EQ(editState(edit).selectionStart, 0);
    EXPECT_EQ(editState(edit).selectionEnd, 11);
    type("987");
    EXPECT_EQ(editState(edit).text, "987");
}

TEST_F(EditControlTest, UndoTakesBackTheLastChangeAndAgainRedoesIt) {
    HWND edit = makeEdit();
    click(edit);
    EXPECT_FALSE(editState(edit).canUndo);
    type("abc"); // typing in one go is one change
    EXPECT_TRUE(editState(edit).canUndo);

    // There is one step of undo, and undoing can itself be undone: the first Ctrl+Z empties the
    // box, the second brings "abc" back.
    pressKey('Z', Control);
    EXPECT_EQ(editState(edit).text, "");
    pressKey('Z', Control);
    EXPECT_EQ(editState(edit).text, "abc");

    // Backspace after the undo counts as a change of its own, so EM_UNDO restores the "c" and not
    // the empty box.
    pressKey(VK_BACK);
    EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(editState(edit).text, "abc");

    // Text set by the program cannot be undone and also drops what could be undone before, so
    // WM_UNDO answers FALSE.
    SetWindowTextA(edit, "set");
    EXPECT_FALSE(editState(edit).canUndo);
    EXPECT_FALSE(SendMessageA(edit, WM_UNDO, 0, 0));
}

TEST_F(EditControlTest, MultiLineEnterBreaksLinesAndTheArrowsMoveBetweenThem) {
    HWND edit = makeEdit(MultiLine, "", {10, 10, 210, 110});
    click(edit);
    // A typed "\n" is the Enter key, and the box stores it as "\r\n". Positions count both: "abc"
    // is 0 to 2, the break 3 and 4, "de" 5 and 6, and the end is 7.
    type("abc\nde");
    EXPECT_EQ(editState(edit).text, "abc\r\nde");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 2);

    pressKey(VK_UP); // from column 2 of the second line
    EXPECT_EQ(editState(edit).selectionEnd, 2);
    pressKey(VK_END);
    EXPECT_EQ(editState(edit).selectionEnd, 3);
    pressKey(VK_RIGHT); // over the line break at once
    EXPECT_EQ(editState(edit).selectionEnd, 5);
    // The caret is already in the last line. With no line below, Down goes to the end of the text,
    // so the selection runs from 5 to 7.
    pressKey(VK_DOWN, Shift);
    EXPECT_EQ(editState(edit).selectionStart, 5);
    EXPECT_EQ(editState(edit).selectionEnd, 7);
    pressKey(VK_HOME, Control);
    EXPECT_EQ(editState(edit).selectionEnd, 0);
    // Delete takes the "a" and leaves "bc\r\nde". End then stops at 2, before the break, where the
    // next Delete joins the lines.
    pressKey(VK_DELETE);
    pressKey(VK_END);
    pressKey(VK_DELETE); // the line break goes as one
    EXPECT_EQ(editState(edit).text, "bcde");
}

TEST_F(EditControlTest, MultiLineWithoutHorizontalScrollingWrapsAtWords) {
    // 10 characters fit a line: 80 pixels of text between the margins.
    HWND edit = makeEdit(ES_MULTILINE, "", {10, 10, 10 + 82, 110});
    // The line counts below hold for this width only. The box has no border, so its client area is
    // as wide as the window.
    ASSERT_EQ(inspect(edit).clientRect.right - inspect(edit).clientRect.left, 82);
    SetWindowTextA(edit, "aaaa bbbb cccc dddddddddddddd");
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 4); // "aaaa bbbb ", "cccc ", then the long word cut

    // ES_AUTOHSCROLL turns wrapping off. The text contains no line break, so it stays one line
    // however long it is.
    HWND scrolling = makeEdit(ES_MULTILINE | ES_AUTOHSCROLL, "", {10, 120, 10 + 82, 220});
    SetWindowTextA(scrolling, "aaaa bbbb cccc dddddddddddddd");
    EXPECT_EQ(SendMessageA(scrolling, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(EditControlTest, TheMousePlacesTheCaretDragsASelectionAndPicksAWord) {
    HWND edit = makeEdit(SingleLine, "one two three");
    click(edit, atCharacter(3));
    EXPECT_EQ(focusWindow(), edit);
    EXPECT_EQ(editState(edit).selectionStart, 3);
    EXPECT_EQ(editState(edit).selectionEnd, 3);

    drag(edit, atCharacter(1), atCharacter(6));
    EXPECT_EQ(editState(edit).selectionStart, 1);
    EXPECT_EQ(editState(edit).selectionEnd, 6);

    // A Shift+click keeps the anchor of the drag, 1, and moves the other end from 6 to 2.
    click(edit, atCharacter(2), MouseButton::Left, Shift);
    EXPECT_EQ(editState(edit).selectionStart, 1);
    EXPECT_EQ(editState(edit).selectionEnd, 2);

    // Character 5 is the "w" of "two". The word covers 4 to 7, without the space behind it.
    doubleClick(edit, atCharacter(5));
    EXPECT_EQ(editState(edit).selectionStart, 4);
    EXPECT_EQ(editState(edit).selectionEnd, 7); // "two"
}

// The host, told of the press, is busy first (it shows a dialog, say) and
// the user lets go of the button meanwhile: the press reaches the edit after
// its button came up, and the edit keeps no mouse for a drag that no release
// would end.
TEST_F(EditControlTest, APressThatArrivesAfterTheButtonCameUpKeepsNoMouse) {
    HWND edit = makeEdit(SingleLine, "hello");
    constexpr int ButtonId = 22;
    HWND button = host->add("Button", "Other", WS_TABSTOP | BS_PUSHBUTTON, RECT{10, 100, 110, 124}, ButtonId);
    runUntilIdle();
    bool asked = false;
    // Runs when the host hears of the press, before the edit handles it. `asked` limits it to the
    // first left press and also proves to the test that it ran.
    host->onPressInControl = [this, &asked](UINT message) {
        if (message != WM_LBUTTONDOWN || asked)
            return;
        asked = true;
        // The button comes up over the host, outside the edit, so the edit itself sees no release.
        release(host->hwnd, POINT{300, 300});
    };
    press(edit, atCharacter(2));
    EXPECT_TRUE(asked);
    EXPECT_EQ(focusWindow(), edit);
    EXPECT_EQ(editState(edit).selectionStart, 2) << "the press still places the caret";
    EXPECT_EQ(GetCapture(), nullptr);
    // The hook holds a reference to the local `asked`, so it is taken off before that variable
    // ends.
    host->onPressInControl = nullptr;
    host->notifications.clear();
    // Had the edit kept the mouse, this click would have gone to it and not to the button.
    click(button);
    EXPECT_EQ(host->codes(ButtonId), (std::vector<int>{BN_CLICKED}));

    // A press with the button held still drags a selection.
    press(edit, atCharacter(1));
    EXPECT_EQ(GetCapture(), edit);
    release(edit, atCharacter(1));
}

TEST_F(EditControlTest, TheParentsBrushFillsTheBox) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    host->editBrush = red;
    HWND edit = makeEdit(SingleLine, "text");
    InvalidateRect(edit, nullptr, TRUE);
    runUntilIdle();
    // "text" ends near x = 33, so the pixel at 180 shows background and no letter.
    EXPECT_EQ(windowPixel(edit, {180, 10}), RGB(255, 0, 0));
    EXPECT_NE(std::find(host->colorsAsked.begin(), host->colorsAsked.end(), WM_CTLCOLOREDIT),
              host->colorsAsked.end());
    // The window goes before the brush, because painting the box uses the brush.
    DestroyWindow(edit);
    DeleteObject(red);
}

TEST_F(EditControlTest, InADialogEnterBreaksALineOnlyInAMultiLineBoxThatWantsIt) {
    // The two boxes differ in ES_WANTRETURN alone, apart from id and place, so a different answer
    // to Enter comes from that style.
    const DLGITEMTEMPLATE items[] = {
        {"Edit", 10, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 0, 5, 5, 100,
         40},
        {"Edit", 11, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE, 0, 5, 50, 100, 40},
        {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 95, 50, 14},
    };
    const DLGTEMPLATE dialog{
        WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 120, 115, "Notes", "MS Sans Serif", 8, items, 3};
    std::string wanting, other;
    // The answer is prepared first: DialogBoxIndirectParamA does not return until the dialog has
    // ended. The texts are read inside it, while the boxes still exist.
    answerDialog([&](HWND dlg) {
        type("a\nb");
        wanting = editState(GetDlgItem(dlg, 10)).text;
        pressKey(VK_TAB);
        type("c\n"); // Enter presses the default button
        // EndDialog marks the dialog to end without destroying it on the spot, so the box can
        // still be read after Enter.
        other = editState(GetDlgItem(dlg, 11)).text;
    });
    auto proc = [](HWND dlg, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
        if (msg == WM_COMMAND && LOWORD(wParam) == IDOK)
            EndDialog(dlg, IDOK);
        // TRUE for WM_INITDIALOG lets the dialog give the focus to its first tab stop, box 10,
        // where the typing starts.
        return msg == WM_INITDIALOG;
    };
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &dialog, host->hwnd, proc, 0), IDOK);
    EXPECT_EQ(wanting, "a\r\nb");
    EXPECT_EQ(other, "c");
}

} // namespace
