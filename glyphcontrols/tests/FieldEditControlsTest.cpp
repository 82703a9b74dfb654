// The field editor's controls: which kind each field gets, read-only
// controls of protected fields, the frame around the edit box, the list of
// the combo box, radio buttons, and how the pane scrolls to show the field
// being edited.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/RadioButton.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphcontrols/tests/FieldEditTestSupport.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/win/WinColorImp.h"

namespace {

using namespace fieldedittest;
using namespace testdriver;
using ControlMgmt::FieldEdit;
using GlyphMgmt::FormFieldTextGlyph;
using GraphicsMgmt::Point;

constexpr int Info = 92;
constexpr int Form1040 = 1;

int editedField(const FieldEdit& editor) {
    return editor.getFormFieldHandle() ? editor.getFormFieldHandle()->getID().getImmutableID() : 0;
}

RECT widened(const RECT& r, int left, int top, int right, int bottom) {
    return RECT{r.left - left, r.top - top, r.right + right, r.bottom + bottom};
}

class FieldEditControlsTest : public FieldEditTest {
protected:
    // The frame bars that show, bottom first, in the pane window's
    // coordinates.
    std::vector<RECT> frameBars() {
        std::vector<RECT> bars;
        for (int key : {FieldEdit::BottomBarKey, FieldEdit::RightBarKey}) {
            MvcMgmt::MvcComponentPtr bar = pane->editor->getWithKey(key);
            if (!bar.isNull() && bar->isVisible()) {
                const GraphicsMgmt::Rect b = bar->getBounds();
                bars.push_back(RECT{b.left, b.top, b.right, b.bottom});
            }
        }
        return bars;
    }
    // A glyph placed on the page at the rectangle and counted as a tab stop.
    // It comes first in the page, so that it wins a click over the form's
    // own glyphs there.
    template <class G> G* addGlyph(G* glyph, int left, int top, int width, int height) {
        glyph->setBounds(left, top, width, height);
        pane->page->add(MvcMgmt::MvcComponentPtr(glyph), 0);
        pane->tabStops->insertTabStop(glyph, 1000);
        return glyph;
    }
    static COLORREF rgbOf(int colorId) {
        return GraphicsMgmtImp::toColorRef(GraphicsMgmt::Color(colorId)) & 0xFFFFFF;
    }
};

TEST_F(FieldEditControlsTest, ProtectedFieldsShowAReadOnlyBoxAsWideAsTheirTextWithoutFrame) {
    federal.setFieldValue(Primitives::MVImmutableFormIdentifier(52, false),
                          Primitives::MVImmutableIdentifier(10), 1, "52000", false);
    federal.setFieldValue(Primitives::MVImmutableFormIdentifier(Info, false),
                          Primitives::MVImmutableIdentifier(1), 1, "Pat", false);
    federal.setFieldValue(Primitives::MVImmutableFormIdentifier(Info, false),
                          Primitives::MVImmutableIdentifier(3), 1, "Doe", false);
    store.recalc(true, false);
    widenPane();
    pane->showForm(form(Form1040));
    struct Case {
        int field;
        int kind;
        const char* text;
        bool rightAligned;
    } cases[] = {
        {2070, FieldEdit::ReadOnlyNumberKind, "52,000", true}, // calculated
        {1, FieldEdit::ReadOnlyTextKind, "Pat", false},        // carried from the worksheet
        {2, FieldEdit::ReadOnlyTextKind, "Doe", false},        // the same box again
    };
    HWND textBox = nullptr;
    for (const Case& c : cases) {
        clickField(c.field);
        EXPECT_EQ(pane->editor->getKind(), c.kind) << c.field;
        const HWND box = shownEditor();
        const EditState state = editState(box);
        EXPECT_EQ(state.text, c.text);
        EXPECT_TRUE(state.readOnly);
        EXPECT_EQ((inspect(box).style & ES_RIGHT) != 0, c.rightAligned) << c.field;
        const int extra = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(edges(inPane(box)), edges(widened(onScreen(pane->glyphOf(c.field)), 0, 0, extra, 3)))
            << c.field;
        for (const RECT& bar : frameBars())
            EXPECT_TRUE(bar.right == bar.left || bar.bottom == bar.top) << c.field;
        // Not the current editor's business: a read-only box has no focus to report.
        EXPECT_FALSE(pane->editor->hasFocus());
        EXPECT_FALSE(pane->editor->isEditBoxKind());
        if (c.kind == FieldEdit::ReadOnlyTextKind) {
            if (textBox) {
                EXPECT_EQ(box, textBox) << "the text box is used again";
            }
            textBox = box;
        }
    }
    // Open to entries, the calculated field gets the edit box.
    pane->openAll = true;
    pane->moveTo(pane->glyphOf(2070), FieldEdit::Forward);
    EXPECT_EQ(pane->editor->getKind(), FieldEdit::EditBoxKind);
    EXPECT_EQ(editState(shownEditor()).text, "52000");
}

TEST_F(FieldEditControlsTest, TentativeAndItemizedEntriesAreReadOnlyUnlessOpenToAll) {
    DataMgmt::FormField& name = field(Info, 1).body("test");
    DataMgmt::FormField& status = field(Info, 30).body("test");
    struct Case {
        bool tentative, itemized, openAll;
        int nameKind, statusKind;
    } cases[] = {
        {true, false, false, FieldEdit::ReadOnlyTextKind, FieldEdit::ReadOnlyTextKind},
        {false, true, false, FieldEdit::ReadOnlyTextKind, FieldEdit::ReadOnlyTextKind},
        {true, true, true, FieldEdit::EditBoxKind, FieldEdit::ComboBoxKind},
        {false, false, false, FieldEdit::EditBoxKind, FieldEdit::ComboBoxKind},
    };
    for (const Case& c : cases) {
        name.tentative = status.tentative = c.tentative;
        name.itemized = status.itemized = c.itemized;
        pane->openAll = c.openAll;
        pane->moveTo(pane->glyphOf(1), FieldEdit::Forward);
        EXPECT_EQ(pane->editor->getKind(), c.nameKind) << c.tentative << c.itemized << c.openAll;
        pane->moveTo(pane->glyphOf(30), FieldEdit::Forward);
        EXPECT_EQ(pane->editor->getKind(), c.statusKind) << c.tentative << c.itemized << c.openAll;
        EXPECT_EQ(shownEditors().size(), 1u);
    }
}

TEST_F(FieldEditControlsTest, TheEditBoxHasAThreePixelFrameAndAWideAmountRoomForTenCharacters) {
    clickField(35);
    const HWND box = shownEditor();
    const RECT r = inPane(box);
    EXPECT_EQ(edges(r), edges(widened(onScreen(pane->glyphOf(35)), 0, 0, 9, 3)));
    EXPECT_EQ(editState(box).limit, 4);
    const std::vector<RECT> bars = frameBars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(edges(bars[0]), (std::vector<LONG>{r.left + 3, r.bottom, r.right + 3, r.bottom + 3}));
    EXPECT_EQ(edges(bars[1]), (std::vector<LONG>{r.right, r.top + 3, r.right + 3, r.bottom + 3}));

    // An amount of eight characters in a box of eight.
    auto* wide = addGlyph(new FormFieldTextGlyph(field(Form1040, 2082), Point(), 8), 300, 40, 64, 16);
    pane->moveTo(wide, FieldEdit::Forward);
    EXPECT_EQ(edges(inPane(shownEditor())), edges(widened(onScreen(wide), 0, 0, 19, 3)));
    EXPECT_EQ(editState(shownEditor()).limit, 10);
    type("1234567890123");
    EXPECT_EQ(editState(shownEditor()).text, "1234567890");

    // Check boxes have no frame to speak of.
    clickField(493);
    for (const RECT& bar : frameBars())
        EXPECT_TRUE(bar.right == bar.left || bar.bottom == bar.top);
}

// How far the control of a glyph reaches below it.
int bottomMargin(GlyphMgmt::Glyph* glyph) {
    if (dynamic_cast<GlyphMgmt::FormFieldCheckBoxGlyph*>(glyph))
        return 1;
    const DataMgmt::FormFieldHandle field =
        dynamic_cast<GlyphMgmt::FormFieldGlyph*>(glyph)->getFormFieldHandle();
    return field.isRestrictedList() || field.isUnrestrictedList() ? 0 : 3;
}

TEST_F(FieldEditControlsTest, MovingThroughTheFieldsScrollsHalfAPageAClickOnlyAsFarAsNeeded) {
    pane->setBounds(0, 0, 600, 150);
    runUntilIdle();
    const int height = pane->getHeight();
    clickField(1);
    ASSERT_EQ(pane->getVerticalScrollPosition(), 0);
    // Tab down to the first field below the view: it stands half a page
    // inside the view afterwards.
    int before = 0;
    for (int steps = 0; steps < 40 && pane->getVerticalScrollPosition() == before; ++steps) {
        before = pane->getVerticalScrollPosition();
        pressKey(VK_TAB);
    }
    GlyphMgmt::Glyph* reached = pane->editor->getGlyph();
    const int below = reached->getBounds().bottom + bottomMargin(reached) - (before + height);
    ASSERT_GT(below, 0);
    EXPECT_EQ(pane->getVerticalScrollPosition(),
              std::min(before + below + height / 2, pane->getScrollSize().height - height));
    // The control stands over its glyph where the pane now shows it.
    EXPECT_EQ(inPane(shownEditor()).top, onScreen(reached).top - (bottomMargin(reached) == 1 ? 1 : 0));

    // A click on a field whose box reaches 2 pixels below the view scrolls
    // by those 2 pixels.
    GlyphMgmt::Glyph* name = pane->glyphOf(20);
    ASSERT_GT(name->getBounds().top, height);
    pane->setVerticalScrollPosition(name->getBounds().bottom + 1 - height, true);
    runUntilIdle();
    const RECT shown = onScreen(name);
    click(paneWindow(), POINT{shown.left + 5, shown.top + 5});
    EXPECT_EQ(editedField(*pane->editor), 20);
    EXPECT_EQ(pane->getVerticalScrollPosition(), name->getBounds().bottom + 3 - height);
    EXPECT_EQ(inPane(shownEditor()).bottom, height);
}

TEST_F(FieldEditControlsTest, AClickSelectsARadioButtonAndWritesItsMark) {
    GlyphMgmt::RadioButtonGroupInfoPtr group(new GlyphMgmt::RadioButtonGroupInfo(1));
    // The first button stands at the left edge of the page.
    auto* notFiling = addGlyph(new GlyphMgmt::FormRadioButtonGlyph(field(Info, 1205), group), 0, 300, 12, 12);
    auto* filing = addGlyph(new GlyphMgmt::FormRadioButtonGlyph(field(Info, 1206), group), 40, 300, 12, 12);

    clickGlyph(notFiling);
    EXPECT_EQ(pane->editor->getKind(), FieldEdit::RadioButtonKind);
    EXPECT_EQ(valueOf(Info, 1205), "X");
    EXPECT_TRUE(notFiling->isSelected());
    auto* radio =
        dynamic_cast<ControlMgmt::RadioButton*>(pane->editor->getWithKey(FieldEdit::RadioButtonKind).get());
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(radio->getImp()->isChecked());
    // Two pixels around the glyph, moved right to the page's edge.
    const RECT glyph = onScreen(notFiling);
    EXPECT_EQ(edges(inPane(shownEditor())), edges(RECT{0, glyph.top - 2, 16, glyph.bottom + 2}));
    EXPECT_EQ(GraphicsMgmtImp::toColorRef(pane->editor->getBackgroundColor()) & 0xFFFFFF,
              rgbOf(GraphicsMgmt::ColorId_White));

    // The other button of the group is no longer selected (painting would
    // select it again from its field, which is the data tier's to clear).
    pane->moveTo(filing, FieldEdit::ByClick);
    EXPECT_EQ(valueOf(Info, 1206), "X");
    EXPECT_TRUE(filing->isSelected());
    EXPECT_FALSE(notFiling->isSelected());

    // Moving onto a button shows its field without selecting or writing it.
    federal.setFieldValue(Primitives::MVImmutableFormIdentifier(Info, false),
                          Primitives::MVImmutableIdentifier(1205), 1, "", false);
    pane->moveTo(notFiling, FieldEdit::Backward);
    EXPECT_FALSE(radio->getImp()->isChecked());
    EXPECT_FALSE(notFiling->isSelected());
    EXPECT_EQ(valueOf(Info, 1205), "");
}

TEST_F(FieldEditControlsTest, GlyphsThatMayNotBeEditedGetReadOnlyControlsOfTheirKind) {
    GlyphMgmt::RadioButtonGroupInfoPtr group(new GlyphMgmt::RadioButtonGroupInfo(2));
    federal.setFieldValue(Primitives::MVImmutableFormIdentifier(Info, false),
                          Primitives::MVImmutableIdentifier(32), 1, "X", false);
    auto* box = addGlyph(new GlyphMgmt::FormFieldCheckBoxGlyph(field(Info, 32), Point(), 1), 300, 20, 12, 12);
    auto* button = addGlyph(new GlyphMgmt::FormRadioButtonGlyph(field(Info, 32), group), 320, 20, 12, 12);
    auto* plain = addGlyph(new GlyphMgmt::FormFieldGlyph(field(Info, 33), Point(), 1), 340, 20, 12, 12);
    box->setEnabled(false);
    button->setEnabled(false);
    pane->openAll = true; // a disabled glyph stays read-only even so

    struct Case {
        GlyphMgmt::Glyph* glyph;
        DWORD buttonStyle; // 0: no window shows
    } cases[] = {
        {box, BS_AUTOCHECKBOX},
        {button, BS_AUTORADIOBUTTON}, // the check box under the same key is replaced
        {plain, 0},
        {box, BS_AUTOCHECKBOX},
    };
    for (const Case& c : cases) {
        pane->moveTo(c.glyph, FieldEdit::ByClick);
        EXPECT_EQ(pane->editor->getKind(), FieldEdit::ReadOnlyMarkKind);
        EXPECT_EQ(valueOf(Info, 32), "X"); // a click on a read-only box writes nothing
        if (c.buttonStyle == 0) {
            EXPECT_TRUE(shownEditors().empty());
            continue;
        }
        const HWND hwnd = shownEditor();
        EXPECT_EQ(inspect(hwnd).style & 0xF, c.buttonStyle);
        EXPECT_FALSE(inspect(hwnd).enabled);
        EXPECT_EQ(buttonCheck(hwnd), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(edges(inPane(hwnd)), edges(widened(onScreen(c.glyph), 0, 0, 0, 1)));
    }

    // The plain radio buttons of screens get no editor: the control before
    // stays hidden and the kind as it was.
    auto* screenButton = addGlyph(new GlyphMgmt::RadioButtonGlyph(group), 360, 20, 12, 12);
    pane->moveTo(screenButton, FieldEdit::ByClick);
    EXPECT_EQ(pane->editor->getKind(), FieldEdit::ReadOnlyMarkKind);
    EXPECT_TRUE(shownEditors().empty());
}

TEST_F(FieldEditControlsTest, WithoutTheFrameNoBarsAreMadeAndTheFocusComesThroughTheRadioButton) {
    // The interview and report panes draw no frame.
    pane->editor->setDrawFrame(false);
    clickField(35);
    EXPECT_TRUE(pane->editor->getWithKey(FieldEdit::BottomBarKey).isNull());
    EXPECT_TRUE(pane->editor->getWithKey(FieldEdit::RightBarKey).isNull());
    EXPECT_EQ(edges(inPane(shownEditor())), edges(widened(onScreen(pane->glyphOf(35)), 0, 0, 9, 3)));

    GlyphMgmt::RadioButtonGroupInfoPtr group(new GlyphMgmt::RadioButtonGroupInfo(1));
    auto* button = addGlyph(new GlyphMgmt::FormRadioButtonGlyph(field(Info, 1205), group), 300, 300, 12, 12);
    pane->moveTo(button, FieldEdit::Forward);
    const HWND radio = shownEditor();
    pane->moveTo(pane->glyphOf(35), FieldEdit::Backward);
    const HWND box = shownEditor();
    ASSERT_EQ(GetFocus(), box);

    // The box that has the focus receives it afresh, by way of the radio
    // button's control.
    MessageSpy radioSpy(radio);
    MessageSpy boxSpy(box);
    pane->editor->requestFocus();
    EXPECT_EQ(radioSpy.count(WM_SETFOCUS), 1);
    EXPECT_EQ(boxSpy.count(WM_SETFOCUS), 1);
    EXPECT_EQ(GetFocus(), box);
    EXPECT_TRUE(frameBars().empty());
}

// Two list fields of a small return: a restricted list of three choices and
// an unrestricted one of eight.
class ListFieldsTest : public FieldEditControlsTest {
protected:
    void SetUp() override {
        FieldEditControlsTest::SetUp();
        std::istringstream text(R"(return|1|us|Federal|1
form|90|1|1|N|Lists|Lists
field|1|30|10|1|R|1|Kind
choice|A|Apples
choice|B|Bananas
choice|C|Cherries
field|2|30|10|2|U|2|Colour
choice|1|Red
choice|2|Orange
choice|3|Yellow
choice|4|Green
choice|5|Blue
choice|6|Indigo
choice|7|Violet
choice|8|Black
)");
        listStore = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "lists"))));
        lists = listStore.createTaxReturn(DataMgmt::kFederalReturn)
                    .getTaxForm(Primitives::MVImmutableFormIdentifier(90, false), 1);
        restricted = addGlyph(
            new FormFieldTextGlyph(lists.getFormField(Primitives::MVImmutableIdentifier(1)), Point(), 10),
            300, 40, 80, 16);
        unrestricted = addGlyph(
            new FormFieldTextGlyph(lists.getFormField(Primitives::MVImmutableIdentifier(2)), Point(), 10),
            300, 80, 80, 16);
    }

    ControlMgmt::ComboBox* combo() {
        return dynamic_cast<ControlMgmt::ComboBox*>(pane->editor->getWithKey(FieldEdit::ComboBoxKind).get());
    }

    DataMgmt::TaxDataStoreHandle listStore;
    DataMgmt::TaxFormHandle lists;
    FormFieldTextGlyph* restricted = nullptr;
    FormFieldTextGlyph* unrestricted = nullptr;
};

TEST_F(ListFieldsTest, TheComboBoxFollowsTheListsStyleAndItsListShowsUpToSixChoices) {
    struct Case {
        FormFieldTextGlyph* glyph;
        bool editable;
        int shownChoices;
    } cases[] = {{restricted, false, 3}, {unrestricted, true, 6}, {restricted, false, 3}};
    for (const Case& c : cases) {
        pane->moveTo(c.glyph, FieldEdit::ByClick);
        ASSERT_EQ(pane->editor->getKind(), FieldEdit::ComboBoxKind);
        const HWND hwnd = shownEditor();
        EXPECT_EQ(comboBoxState(hwnd).edit != nullptr, c.editable) << "made anew for the other style";
        const RECT r = inPane(hwnd);
        const RECT glyph = onScreen(c.glyph);
        EXPECT_EQ(r.left, glyph.left);
        EXPECT_EQ(r.top, glyph.top);
        EXPECT_EQ(r.right, glyph.right + 19);
        EXPECT_GE(comboBoxState(hwnd).droppedWidth, r.right - r.left + 20);

        // The list drops with room for its choices, six at most.
        clickComboButton(hwnd);
        const ComboBoxState state = comboBoxState(hwnd);
        ASSERT_TRUE(state.dropped);
        RECT list{};
        GetClientRect(state.list, &list);
        EXPECT_GE(list.bottom - list.top, c.shownChoices * state.itemHeight);
        EXPECT_LT(list.bottom - list.top, (c.shownChoices + 1) * state.itemHeight);
        clickComboButton(hwnd);
    }
}

TEST_F(ListFieldsTest, OutsideAFormPaneTheListDropsAtOnceUnlessAMessageReopenedIt) {
    FieldEdit::setFormPaneTest(nullptr);
    pane->moveTo(unrestricted, FieldEdit::ByClick);
    EXPECT_TRUE(comboBoxState(shownEditor()).dropped);
    // The dropped list shows six choices without scrolling.
    const ComboBoxState dropped = comboBoxState(shownEditor());
    ASSERT_NE(dropped.list, nullptr);
    RECT list{};
    GetClientRect(dropped.list, &list);
    EXPECT_GE(list.bottom - list.top, 6 * dropped.itemHeight);
    pressKey(VK_ESCAPE);
    EXPECT_FALSE(comboBoxState(shownEditor()).dropped);

    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(
        lists.getFormField(Primitives::MVImmutableIdentifier(2)), "Teal");
    EXPECT_EQ(comboBoxState(shownEditor()).text, "Teal");
    EXPECT_FALSE(comboBoxState(shownEditor()).dropped);

    // A pane that wants no list dropped keeps that wish past the messages.
    pane->editor->setAutoDropDown(false);
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(
        lists.getFormField(Primitives::MVImmutableIdentifier(2)), "Blue");
    pane->moveTo(restricted, FieldEdit::ByClick);
    EXPECT_FALSE(comboBoxState(shownEditor()).dropped);
}

} // namespace
