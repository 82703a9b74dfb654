// Check boxes, radio buttons and colour boxes: the standard buttons and the
// self-drawn form-field look, their values, the user's clicks and keys, and
// colour boxes behind their siblings.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Controls.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ColorBox.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/tests/controls/StandardControlsFixture.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using ControlMgmt::CheckBox;
using ControlMgmt::ColorBox;
using ControlMgmt::RadioButton;

class CheckBoxTest : public StandardControlsTest {
protected:
    HWND windowOf(int id) { return findControl(view(), id); }
    // The mask drops the top byte, so the result can be compared with RGB values.
    COLORREF pixel(int id, int x, int y) { return windowPixel(windowOf(id), POINT{x, y}) & 0xFFFFFF; }
    // The clicks the parent heard from a control.
    static int clicksFrom(const MessageSpy& spy, int id) {
        int clicks = 0;
        // wParam carries the control's id in its low word and the notification in its high word.
        // Comparing the whole value leaves out other controls and other notifications.
        for (const auto& entry : spy.of(WM_COMMAND))
            clicks += entry.wParam == MAKEWPARAM(id, BN_CLICKED) ? 1 : 0;
        return clicks;
    }
};

TEST_F(CheckBoxTest, ValuesReadXOrASpaceAndASpaceChecksAllButTheFormFieldBox) {
    // The last constructor argument picks the look: false gives the standard button, true the
    // self-drawn form field.
    auto* check = place(new CheckBox(401, root, false), 401, 10, 10, 120, 20);
    auto* fieldCheck = place(new CheckBox(402, root, true), 402, 10, 40, 20, 20);
    auto* radio = place(new RadioButton(403, root, false), 403, 10, 70, 120, 20);
    auto* fieldRadio = place(new RadioButton(404, root, true), 404, 10, 100, 20, 20);
    const struct {
        int id;
        DWORD style;
        const char* text;
    } windows[] = {{401, 0x50010003u, ""},
                   {402, 0x50010000u, "xBox"},
                   {403, 0x50010009u, ""},
                   {404, 0x50010000u, "xBox"}};
    // The two form-field windows share one style and the text xBox, whatever their class; the
    // standard ones differ from each other in the last digit of the style.
    for (const auto& w : windows) {
        EXPECT_EQ(inspect(windowOf(w.id)).style, w.style) << w.id;
        EXPECT_EQ(inspect(windowOf(w.id)).text, w.text) << w.id;
    }

    const struct {
        const char* value;
        const char* check;
        const char* fieldCheck;
        const char* radio;
        const char* fieldRadio;
    } cases[] = {{"X", "X", "X", "X", "X"},
                 {" ", "X", " ", "X", "X"},
                 {"", " ", " ", " ", " "},
                 {"yes", "X", "X", "X", "X"}};
    // Whatever goes in, getValue answers X or a space: "yes" comes back as X from all four. A
    // space is the odd case, as it checks three of the controls but leaves the form-field check
    // box unchecked.
    for (const auto& c : cases) {
        check->getImp()->setValue(c.value);
        fieldCheck->getImp()->setValue(c.value);
        radio->getImp()->setValue(c.value);
        fieldRadio->getImp()->setValue(c.value);
        EXPECT_EQ(check->getImp()->getValue(), c.check) << '"' << c.value << '"';
        EXPECT_EQ(fieldCheck->getImp()->getValue(), c.fieldCheck) << '"' << c.value << '"';
        EXPECT_EQ(radio->getImp()->getValue(), c.radio) << '"' << c.value << '"';
        EXPECT_EQ(fieldRadio->getImp()->getValue(), c.fieldRadio) << '"' << c.value << '"';
        // The form-field box keeps the text as it was given, so after "yes" the window text is
        // "yes" while getValue says X.
        EXPECT_EQ(inspect(windowOf(402)).text, c.value);
    }
    // The last case left all four controls checked, so toggling has to uncheck the two boxes.
    check->getImp()->toggle();
    fieldCheck->getImp()->toggle();
    radio->getImp()->setChecked(false);
    fieldRadio->getImp()->setChecked(false);
    EXPECT_EQ(check->getImp()->getValue(), " ");
    EXPECT_EQ(fieldCheck->getImp()->getValue(), " ");
    EXPECT_FALSE(radio->getImp()->isChecked());
    EXPECT_FALSE(fieldRadio->getImp()->isChecked());
}

TEST_F(CheckBoxTest, AClickOnAFormFieldBoxFlipsItTellsTheParentAndLeavesTheFocus) {
    auto* box = place(new CheckBox(402, root, true), 402, 10, 40, 20, 20);
    auto* edit = place(new ControlMgmt::EditBox(405, root), 405, 50, 40, 100, 20);
    // The focus starts in the edit box so that the test can see that the click on the box does not
    // take it away.
    edit->requestFocus();
    MessageSpy spy(view());
    click(windowOf(402));
    EXPECT_EQ(box->getImp()->getValue(), "X");
    EXPECT_TRUE(box->isModified());
    EXPECT_EQ(clicksFrom(spy, 402), 1);
    EXPECT_TRUE(edit->hasFocus());

    // A double click is two clicks: the box ends as it was.
    advanceClock(1000);
    // The box goes from X to a space and back to X, and the parent hears two more clicks, 3 in
    // all.
    doubleClick(windowOf(402));
    EXPECT_EQ(box->getImp()->getValue(), "X");
    EXPECT_EQ(clicksFrom(spy, 402), 3);

    // Cleared so that the modified state checked after the key press can only come from that key.
    box->clearModified();
    EXPECT_FALSE(box->isModified());
    // The clicks left the focus in the edit box, so the box has to ask for it before it can
    // receive the space key.
    box->requestFocus();
    // Space acts like a click: it flips the box from X to a space, marks it modified and is
    // reported as the fourth click.
    pressKey(VK_SPACE);
    EXPECT_EQ(box->getImp()->getValue(), " ");
    EXPECT_TRUE(box->isModified());
    EXPECT_EQ(clicksFrom(spy, 402), 4);

    // Tab and Enter also reach the parent as keys.
    spy.clear();
    pressKey(VK_TAB);
    pressKey(VK_RETURN);
    std::vector<WPARAM> keys;
    for (const auto& entry : spy.of(WM_KEYDOWN))
        keys.push_back(entry.wParam);
    // Both keys arrive, in the order they were pressed.
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_TAB, VK_RETURN}));
}

TEST_F(CheckBoxTest, AClickNeverUnchecksAFormFieldRadioButtonButSpaceDoes) {
    auto* button = place(new RadioButton(404, root, true), 404, 10, 10, 20, 20);
    MessageSpy spy(view());
    click(windowOf(404));
    EXPECT_TRUE(button->getImp()->isChecked());
    advanceClock(1000);
    // Two more clicks on a button that is already checked change nothing, yet each is still
    // reported, which brings the count to 3.
    doubleClick(windowOf(404));
    EXPECT_TRUE(button->getImp()->isChecked());
    EXPECT_EQ(clicksFrom(spy, 404), 3);
    button->requestFocus();
    // The keyboard is the user's way to uncheck the button, and the parent hears of it as a fourth
    // click.
    pressKey(VK_SPACE);
    EXPECT_FALSE(button->getImp()->isChecked());
    EXPECT_EQ(clicksFrom(spy, 404), 4);
}

TEST_F(CheckBoxTest, FormFieldBoxesDrawTheMarksOfTaxForms) {
    auto* box = place(new CheckBox(402, root, true), 402, 10, 10, 20, 20);
    auto* button = place(new RadioButton(404, root, true), 404, 40, 10, 20, 20);
    // Only the check box gets colours of its own. The radio button keeps its defaults, which is
    // why it is expected in black and white below.
    box->setBackgroundColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormFieldCalculated));
    box->setForegroundColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Blue));
    // Asks for a repaint in the new colours; runUntilIdle then lets it happen before the pixels
    // are read.
    InvalidateRect(windowOf(402), nullptr, TRUE);
    runUntilIdle();
    // Unchecked at first: a black frame, a frame in the mark colour, the background.
    const COLORREF grey = RGB(192, 192, 192), blue = RGB(0, 47, 157), black = RGB(0, 0, 0),
                   white = RGB(255, 255, 255);
    EXPECT_EQ(pixel(402, 0, 0), black);
    EXPECT_EQ(pixel(402, 1, 5), blue);
    EXPECT_EQ(pixel(402, 10, 10), grey);
    EXPECT_EQ(pixel(404, 10, 10), white);
    // The left edge of the ring at half height, in a window 20 pixels wide and high.
    EXPECT_EQ(pixel(404, 1, 10), black);

    box->getImp()->setValue("X");
    button->getImp()->setChecked(true);
    runUntilIdle();
    // A cross over the box, a dot in the ring.
    EXPECT_EQ(pixel(402, 10, 10), blue);
    // Lies on the stroke that rises to the right, where x and y add up to 19 in a box of 20 by 20.
    EXPECT_EQ(pixel(402, 5, 14), blue);
    // Straight above the centre, between the two strokes, so the background still shows.
    EXPECT_EQ(pixel(402, 10, 4), grey);
    EXPECT_EQ(pixel(404, 10, 10), black);
    // Between the dot and the ring, where the inside stays white.
    EXPECT_EQ(pixel(404, 4, 10), white);

    // Read-only disables the window but keeps its look.
    box->setReadOnly(true);
    runUntilIdle();
    EXPECT_FALSE(IsWindowEnabled(windowOf(402)));
    EXPECT_EQ(pixel(402, 10, 10), blue);
    box->setReadOnly(false);
    EXPECT_TRUE(IsWindowEnabled(windowOf(402)));
}

TEST_F(CheckBoxTest, StandardButtonsCheckThemselvesAndOnlyTheProgramMarksThemModified) {
    auto* check = place(new CheckBox(401, root, false), 401, 10, 10, 120, 20);
    auto* first = place(new RadioButton(403, root, false), 403, 10, 40, 120, 20);
    auto* second = place(new RadioButton(406, root, false), 406, 10, 70, 120, 20);
    MessageSpy spy(view());
    click(windowOf(401));
    EXPECT_EQ(check->getImp()->getValue(), "X");
    // Unlike the form-field box, a standard one is not marked modified by the user's click; the
    // mark appears only after setModified below.
    EXPECT_FALSE(check->isModified());
    EXPECT_EQ(clicksFrom(spy, 401), 1);
    check->setModified();
    EXPECT_TRUE(check->isModified());

    click(windowOf(403));
    click(windowOf(406));
    // The two radio buttons exclude each other: checking 406 unchecks 403 without any call from
    // the test.
    EXPECT_FALSE(first->getImp()->isChecked());
    EXPECT_TRUE(second->getImp()->isChecked());
    EXPECT_FALSE(second->isModified());

    // Tab on a standard button reaches the parent too.
    spy.clear();
    // Clearing the spy first means that the single key message counted below comes from this Tab.
    second->requestFocus();
    pressKey(VK_TAB);
    EXPECT_EQ(spy.of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(spy.of(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_TAB));
}

TEST_F(CheckBoxTest, AColourBoxLiesBehindItsSiblingsInItsColour) {
    // The edit box covers 30 to 130 across and 30 to 50 down, and so lies wholly inside the bar,
    // which covers 20 to 160 and 20 to 60. The bar is created later but still has to end up behind
    // it.
    place(new ControlMgmt::EditBox(405, root), 405, 30, 30, 100, 20);
    auto* bar = place(new ColorBox(407, root), 407, 20, 20, 140, 40);
    const HWND hwnd = windowOf(407);
    EXPECT_EQ(inspect(hwnd).style, 0x50000000u);
    // Positions count from 0 at the front, so the number of children less one is the rearmost
    // place.
    EXPECT_EQ(inspect(hwnd).zOrder, static_cast<int>(childrenOf(view()).size()) - 1);
    // This point of the view lies in both controls and has to show the white of the edit box.
    EXPECT_EQ(windowPixel(view(), POINT{60, 40}) & 0xFFFFFF, RGB(255, 255, 255));

    bar->setBackgroundColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_Yellow));
    // Setting the same bounds again must not bring the bar forward; its place is checked once more
    // below.
    bar->setBounds(20, 20, 140, 40);
    InvalidateRect(hwnd, nullptr, TRUE);
    runUntilIdle();
    // This is 22, 22 in the view, a part of the bar that the edit box does not cover.
    EXPECT_EQ(pixel(407, 2, 2), RGB(249, 233, 40));
    EXPECT_EQ(inspect(hwnd).zOrder, static_cast<int>(childrenOf(view()).size()) - 1);

    bar->getImp()->setValue("note");
    EXPECT_EQ(bar->getImp()->getValue(), "note");
    EXPECT_FALSE(bar->isModified());
    // A colour box stores a value but does not take part in change tracking: even an explicit
    // setModified leaves it unmodified.
    bar->setModified();
    EXPECT_FALSE(bar->isModified());
}

} // namespace
