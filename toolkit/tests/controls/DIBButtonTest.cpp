// Bitmap buttons: the five state images of a strip, latching, hover and
// leave on the virtual clock, Enter, labelled buttons that stretch their
// strip, and the focus a dialog box gives them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/DIBButton.h"
#include "toolkit/controls/DIBLabelButton.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::DIBButton;
using ControlMgmt::DIBLabelButton;

// The faces of the wizard buttons' five images.
constexpr COLORREF NormalFace = RGB(182, 205, 155);
constexpr COLORREF PressedFace = RGB(163, 187, 137);
constexpr COLORREF HotFace = RGB(214, 229, 196);
constexpr COLORREF DisabledFace = RGB(221, 221, 221);

class DIBButtonTest : public StandardControlsTest {
protected:
    // The button is added to the root before its bounds are set, because setBounds throws for a
    // button without a container. It is given its own width and height, which it already has from
    // its picture.
    DIBButton* makeButton(int id, int x, int y) {
        auto* button = new DIBButton("wnextbtn", static_cast<unsigned short>(id), root);
        addChild(*root, button, id);
        button->setBounds(x, y, button->getWidth(), button->getHeight());
        runUntilIdle();
        return button;
    }
    HWND buttonWindow(int id) { return findControl(view(), id); }
    // The face of the image shown, and whether it has the focus frame.
    COLORREF face(int id) { return windowPixel(buttonWindow(id), POINT{12, 13}) & 0xFFFFFF; }
    // Looks at one pixel, (6, 4), which is black only while the focus frame is drawn. The mask
    // drops the top byte so that just the colour is compared.
    bool focusFrame(int id) {
        return (windowPixel(buttonWindow(id), POINT{6, 4}) & 0xFFFFFF) == RGB(0, 0, 0);
    }
    // The point lies well outside the buttons these tests place. A button does not notice the
    // departure at once, so tests that need the normal face also advance the clock.
    void pointAway() { moveMouse(view(), POINT{400, 300}); }
    // Counts the window's live timers with id 2, the one used for hovering. A count, unlike a yes
    // or no, also reveals a second timer started by mistake.
    static int hoverTimers(HWND hwnd) {
        int timers = 0;
        for (const win32::user::TimerEntry& timer : win32::user::liveTimers())
            timers += timer.hwnd == hwnd && timer.id == 2 ? 1 : 0;
        return timers;
    }
};

TEST_F(DIBButtonTest, ShowsTheImageOfItsStateAtTheSizeOfOneImage) {
    DIBButton* button = makeButton(21, 20, 20);
    const HWND hwnd = buttonWindow(21);
    // The low bits, 0xB, are BS_OWNERDRAW: the window paints nothing of its own and the button
    // supplies the picture. WS_VISIBLE is set too, so no setVisible call is needed.
    EXPECT_EQ(inspect(hwnd).style, 0x5001000Bu);
    EXPECT_EQ(inspect(hwnd).text, "wnextbtn");
    // The strip holds five images, and the button takes the size of one of them, not of the whole
    // strip.
    EXPECT_EQ(button->getWidth(), 89);
    EXPECT_EQ(button->getHeight(), 26);
    EXPECT_EQ(face(21), NormalFace);
    EXPECT_FALSE(focusFrame(21));
    // The rounded corners let the background show.
    EXPECT_EQ(windowPixel(hwnd, POINT{0, 0}) & 0xFFFFFF, RGB(255, 255, 255));

    moveMouse(hwnd);
    EXPECT_EQ(face(21), HotFace);
    press(hwnd);
    EXPECT_EQ(face(21), PressedFace);
    release(hwnd);
    pointAway();
    // The hover ends on a timer, so the hot image would still be showing without this step of the
    // virtual clock.
    advanceClock(50);
    // The click left the focus on the button.
    EXPECT_EQ(face(21), NormalFace);
    EXPECT_TRUE(focusFrame(21));
    button->setEnabled(false);
    runUntilIdle();
    EXPECT_EQ(face(21), DisabledFace);
    EXPECT_FALSE(button->isEnabled());

    // Other bounds do not change the picture's size.
    button->setBounds(20, 20, 200, 60);
    EXPECT_EQ(button->getWidth(), 89);
    EXPECT_EQ(button->getHeight(), 26);
}

TEST_F(DIBButtonTest, ALatchedButtonShowsItsPressedImageUnlessItIsDisabled) {
    DIBButton* button = makeButton(21, 20, 20);
    const HWND hwnd = buttonWindow(21);
    MessageSpy spy(hwnd);
    button->setChecked(true);
    // The repeated call must change nothing: the spy sees a single BM_SETCHECK for the two calls.
    button->setChecked(true);
    EXPECT_EQ(spy.count(BM_SETCHECK), 1);
    EXPECT_TRUE(button->isChecked());
    runUntilIdle();
    EXPECT_EQ(face(21), PressedFace);
    // Neither the pointer nor the focus may replace the pressed image while the button is latched.
    moveMouse(hwnd);
    button->requestFocus();
    runUntilIdle();
    EXPECT_EQ(face(21), PressedFace);
    // Being disabled outranks being latched, so the grey image appears although the button is
    // still checked.
    button->setEnabled(false);
    runUntilIdle();
    EXPECT_EQ(face(21), DisabledFace);
    button->setEnabled(true);
    button->setChecked(false);
    runUntilIdle();
    // The pointer has been resting on the button since the earlier move, so unlatching reveals the
    // hot image and not the normal one.
    EXPECT_EQ(face(21), HotFace);
}

TEST_F(DIBButtonTest, HoverIsTrackedByOneTimerUntilThePointerLeaves) {
    makeButton(21, 20, 20);
    const HWND hwnd = buttonWindow(21);
    MessageSpy spy(hwnd);
    moveMouse(hwnd, POINT{10, 10});
    // A second move inside the button must not start another timer; the count below would then be
    // 2.
    moveMouse(hwnd, POINT{20, 12});
    advanceClock(200);
    // One timer runs while the pointer rests on the button.
    EXPECT_EQ(hoverTimers(hwnd), 1);
    EXPECT_EQ(spy.count(WM_MOUSELEAVE), 0);
    EXPECT_EQ(face(21), HotFace);

    pointAway();
    // The timer finds the pointer gone within 50 ms, sends one WM_MOUSELEAVE, restores the normal
    // image and then ends itself.
    advanceClock(50);
    EXPECT_EQ(spy.count(WM_MOUSELEAVE), 1);
    EXPECT_EQ(face(21), NormalFace);
    EXPECT_EQ(hoverTimers(hwnd), 0);
}

TEST_F(DIBButtonTest, OnlyTheFirstPressOfTheMainEnterKeySendsTheCommand) {
    DIBButton* button = makeButton(21, 20, 20);
    button->requestFocus();
    // The spy watches the view, the button's parent, since that is where WM_COMMAND goes.
    MessageSpy spy(view());
    // Counts only commands with the bare id 21 in wParam and no window in lParam, which is the
    // form Enter produces. A click's notification carries the button's window handle in lParam and
    // is left out.
    const auto commands = [&spy] {
        int count = 0;
        for (const auto& entry : spy.of(WM_COMMAND))
            count += entry.wParam == 21 && entry.lParam == 0 ? 1 : 0;
        return count;
    };
    keyDown(VK_RETURN);
    EXPECT_EQ(commands(), 1);
    // Neither of the two flagged key-downs, one before and one after the release, adds a command,
    // so the count stays at 1.
    keyDown(VK_RETURN, false, true);
    keyUp(VK_RETURN);
    keyDown(VK_RETURN, true);
    keyUp(VK_RETURN, true);
    EXPECT_EQ(commands(), 1);
    // A click is the button's own notification.
    click(buttonWindow(21));
    // The total counts both forms: one command from Enter and one from the click.
    EXPECT_EQ(spy.count(WM_COMMAND), 2);
}

TEST_F(DIBButtonTest, AButtonWhoseWindowCannotBeMadeIsNotMadeAtAll) {
    // This viewport is never hosted, so it has no window to be the parent. The constructors must
    // throw in that case instead of leaving a button without a window.
    TestViewport windowless;
    EXPECT_THROW(DIBButton("wnextbtn", 22, &windowless), Exceptions::MavletException);
    EXPECT_THROW(DIBLabelButton("Go", "taskbtn", 14, 46, 60, 23, &windowless), Exceptions::MavletException);
}

// ---------------------------------------------------------------- labelled buttons

class DIBLabelButtonTest : public DIBButtonTest {
protected:
    // The numbers 14, 46 and 60 divide the strip image: the left cap is 0 to 14, the middle tile
    // 14 to 46 and the right cap 46 to 60. The caps are thus 14 wide and the tile 32. Only the
    // width is free; the height stays the button's own.
    DIBLabelButton* makeLabelButton(const std::string& label, int id, int width) {
        auto* button =
            new DIBLabelButton(label, "taskbtn", 14, 46, 60, static_cast<unsigned short>(id), root);
        addChild(*root, button, id);
        button->setBounds(20, 60, width, button->getHeight());
        runUntilIdle();
        return button;
    }
};

TEST_F(DIBLabelButtonTest, StretchesItsStripToItsWidthAndCentresItsLabel) {
    DIBLabelButton* button = makeLabelButton("Continue", 5050, 150);
    const HWND hwnd = buttonWindow(5050);
    EXPECT_EQ(button->getHeight(), 22);
    EXPECT_EQ(inspect(hwnd).text, "Continue");
    // Recording starts after the first paint, and UpdateWindow paints at once, so the journal
    // holds exactly one drawing of the button.
    auto journal = journalWindow(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);

    // Left cap, middle tiles (the last cut at the right cap), right cap:
    // left and width of each.
    std::vector<std::vector<LONG>> pieces;
    for (const auto* blit : journal->find("BitBlt"))
        pieces.push_back({blit->coords[0], blit->coords[2]});
    // At width 150 the right cap starts at 136, leaving 122 between the caps. Three full tiles
    // cover 96 of that, and the fourth is cut to the remaining 26.
    EXPECT_EQ(pieces,
              (std::vector<std::vector<LONG>>{{0, 14}, {14, 32}, {46, 32}, {78, 32}, {110, 26}, {136, 14}}))
        << journal->dump();
    const auto labels = journal->find("DrawTextA");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "Continue");
    // The label is centred between the caps, 14 to 136. With the top at -3 the vertical middle is
    // 9.5 instead of 11, so the text sits slightly above the centre of the button.
    EXPECT_EQ(labels[0]->coords, (std::vector<LONG>{14, -3, 136, 22}));
    EXPECT_EQ(labels[0]->flags, static_cast<DWORD>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    // The top byte 0x02 is the PALETTERGB flag, which asks for the nearest palette colour; the
    // rest is white.
    EXPECT_EQ(labels[0]->textColor, 0x02FFFFFFu);
    EXPECT_EQ(labels[0]->fontFace, "Arial");
    EXPECT_GE(labels[0]->fontWeight, 700);
    EXPECT_EQ(windowPixel(hwnd, POINT{2, 11}) & 0xFFFFFF, NormalFace);
    EXPECT_EQ(windowPixel(hwnd, POINT{140, 11}) & 0xFFFFFF, NormalFace);
}

TEST_F(DIBLabelButtonTest, EachStateHasItsLabelColour) {
    DIBLabelButton* button = makeLabelButton("Go", 5050, 100);
    const HWND hwnd = buttonWindow(5050);
    button->setNormalTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Black));
    button->setHotTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Red));
    button->setDisabledTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Gray));
    auto journal = journalWindow(hwnd);
    // Repaints the button and answers the colour of the label drawn by that repaint. The mark
    // keeps labels from earlier paints out of the search, and CLR_INVALID means that no label was
    // drawn.
    const auto labelColour = [&] {
        const size_t mark = journal->mark();
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        const auto labels = journal->find("DrawTextA", mark);
        return labels.empty() ? CLR_INVALID : labels.back()->textColor;
    };
    EXPECT_EQ(labelColour(), 0x02000000u);
    moveMouse(hwnd);
    // A COLORREF keeps red in its lowest byte, so 0xFF at the end is pure red.
    EXPECT_EQ(labelColour(), 0x020000FFu);
    pointAway();
    advanceClock(50);
    button->setEnabled(false);
    EXPECT_EQ(labelColour(), 0x027F7F7Fu);

    button->setLabel("Done");
    runUntilIdle();
    // A new label also becomes the window's text, not just the painted one.
    EXPECT_EQ(inspect(hwnd).text, "Done");
}

TEST_F(DIBLabelButtonTest, ANarrowButtonOverlapsItsCapsWithoutAMiddle) {
    makeLabelButton("X", 5050, 20);
    const HWND hwnd = buttonWindow(5050);
    auto journal = journalWindow(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    std::vector<std::vector<LONG>> pieces;
    for (const auto* blit : journal->find("BitBlt"))
        pieces.push_back({blit->coords[0], blit->coords[2]});
    // With width 20 the right cap starts at 20 - 14 = 6 and covers the last 8 pixels of the left
    // cap. The two caps need 28, so there is no room for a middle tile.
    EXPECT_EQ(pieces, (std::vector<std::vector<LONG>>{{0, 14}, {6, 14}})) << journal->dump();
}

TEST_F(DIBLabelButtonTest, MeasureLabelTakesTheFirstDoubledAmpersandAsOneAndAddsASpaceAndTheCaps) {
    // Makes every character 8 pixels wide, so the expected widths can be worked out by counting
    // letters.
    useFixedFontMetrics(8, 10, 3);
    DIBLabelButton* button = makeLabelButton("Go", 5050, 100);
    const std::string longLabel(200, 'w');
    // "Save && Close" has 13 characters; the doubled ampersand counts as one, leaving 12, and the
    // added space makes 13 again. That gives 104, plus 28 for the two caps, 132. In "A && B && C"
    // only the first pair shrinks: 11 - 1 + 1 = 11. An empty label still gets the space and the
    // caps, 36 in all.
    const struct {
        std::string label;
        int width;
    } cases[] = {
        {"Save && Close", 8 * 13 + 28},
        {"A && B && C", 8 * 11 + 28},
        {"", 8 + 28},
        {longLabel, 8 * 201 + 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(button->measureLabel(c.label), c.width) << c.label;
}

TEST_F(DIBLabelButtonTest, APlacedButtonMustBelongToAContainer) {
    // Construction succeeds because the root has a window; it is the missing container that makes
    // setBounds throw.
    DIBLabelButton loose("Go", "taskbtn", 14, 46, 60, 5051, root);
    EXPECT_THROW(loose.setBounds(0, 0, 80, 22), Exceptions::MavletException);
}

// ---------------------------------------------------------------- in a dialog

// A dialog box with a bitmap button and an edit box.
class ButtonDialog : public ControlMgmt::ModalDialogBox {
public:
    ButtonDialog() : ModalDialogBox(0, nullptr, false) {}
    // Whatever the dialog holds under this id is removed first, so the bitmap button takes over
    // its key.
    void createOkButton(int id) override {
        removeWithKey(id);
        auto* button = new DIBButton("wnextbtn", static_cast<unsigned short>(id), this);
        addControl(button, id);
        button->setBounds(10, 200, button->getWidth(), button->getHeight());
    }
    // An edit box takes the place of the cancel button, giving the dialog a control that is not a
    // bitmap button.
    void createCancelButton(int id) override {
        removeWithKey(id);
        auto* edit = new ControlMgmt::EditBox(static_cast<unsigned short>(id), this);
        addControl(edit, id);
        edit->setBounds(10, 10, 100, 20);
    }
};

TEST_F(DIBButtonTest, ADialogBoxGivesTheFocusToItsBitmapButtonsOnly) {
    ButtonDialog dialog;
    // The answer is registered before doModal and runs while the dialog is open. It has to end
    // with endDialog, or doModal would not return.
    answerDialog([&](HWND hwnd) {
        const HWND ok = GetDlgItem(hwnd, 1);
        const HWND edit = GetDlgItem(hwnd, 2);
        SetFocus(edit);
        dialog.focusButton(2);
        EXPECT_EQ(GetFocus(), edit);
        dialog.focusButton(1);
        EXPECT_EQ(GetFocus(), ok);
        // An id that no control has leaves the focus where it was.
        dialog.focusButton(99);
        EXPECT_EQ(GetFocus(), ok);
        dialog.endDialog(1);
    });
    // doModal returns the value that was handed to endDialog.
    EXPECT_EQ(dialog.doModal(), 1);
}

} // namespace
