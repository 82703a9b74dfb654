// The field editor's controls: the maker of each kind with its margin,
// frame and colours, how a control is placed over its glyph and the host
// scrolled so that it shows, and what the user-interface bridge is told.

#include <algorithm>
#include <string>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/Formatter.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/properties/DisplayValuePairs.h"
#include "datatier/regex/RegularExpressionValidator.h"
#include "glyphcontrols/FieldEdit.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ColorBox.h"
#include "toolkit/controls/ControlFactory.h"
#include "toolkit/controls/DisplayValueComboBox.h"
#include "toolkit/controls/MaskedEditBox.h"
#include "toolkit/controls/NullControl.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Size.h"

namespace ControlMgmt {

using GraphicsMgmt::Color;
using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;
using MvcMgmt::MvcComponentPtr;

namespace {

constexpr unsigned short FrameBarId = 1;
constexpr int FrameThickness = 3;
// A wide amount field takes two characters more than the eight its box has.
constexpr int NarrowAmountLength = 8;
constexpr int WideAmountLimit = 10;
constexpr int MostListItems = 6;
constexpr int DroppedWidthExtra = 20;

FieldEdit::FormPaneTest g_formPaneTest = nullptr;

std::string dataOf(const DataMgmt::FormFieldHandle& field, bool forEdit) {
    const Primitives::StringPtr data = field.getData(forEdit);
    return data.isNull() ? std::string() : *data;
}

// The mark a check box or radio button shows for a field's text.
std::string markOf(const std::string& text) {
    return text == "X" ? "X" : "";
}

template <class T> T* controlAt(const MvcMgmt::MvcContainer& container, int key) {
    return dynamic_cast<T*>(container.getWithKey(key).get());
}

// Adds a new control under the key and answers it.
template <class T> T* addControl(MvcMgmt::MvcContainer& container, T* control, int key) {
    container.addWithKey(MvcComponentPtr(control), key);
    return control;
}

} // namespace

void FieldEdit::setFormPaneTest(FormPaneTest test) {
    g_formPaneTest = test;
}

bool FieldEdit::isHostFormPane() const {
    return g_formPaneTest != nullptr && g_formPaneTest(m_host);
}

DataMgmt::FormFieldHandle FieldEdit::getFieldHandle(GlyphMgmt::Glyph* glyph) {
    auto* fieldGlyph = dynamic_cast<GlyphMgmt::FormFieldGlyph*>(glyph);
    return fieldGlyph ? fieldGlyph->getFormFieldHandle() : DataMgmt::FormFieldHandle();
}

// ---------------------------------------------------------------- makers

void FieldEdit::createReadOnlyEditor(GlyphMgmt::Glyph* glyph) {
    auto* textGlyph = dynamic_cast<GlyphMgmt::FormFieldTextGlyph*>(glyph);
    auto* checkGlyph = dynamic_cast<GlyphMgmt::FormFieldCheckBoxGlyph*>(glyph);
    auto* radioGlyph = dynamic_cast<GlyphMgmt::FormRadioButtonGlyph*>(glyph);
    const DataMgmt::FormFieldHandle field = getFieldHandle(glyph);
    const bool isText = field.isText();
    m_kind = textGlyph ? (isText ? ReadOnlyTextKind : ReadOnlyNumberKind) : ReadOnlyMarkKind;
    m_readOnly = true;
    const std::string text = dataOf(field, false);
    const std::string mark = markOf(text);

    // A control of the right type is filled again; one of another type
    // (the box of a check box before a radio button, say) is replaced.
    if (MvcComponentPtr existing = getWithKey(m_kind); !existing.isNull()) {
        bool fits = false;
        if (auto* box = textGlyph ? dynamic_cast<MaskedEditBox*>(existing.get()) : nullptr;
            box && box->isTextField() == isText) {
            box->setText(text);
            fits = true;
        } else if (auto* check = checkGlyph ? dynamic_cast<CheckBox*>(existing.get()) : nullptr) {
            check->getImp()->setValue(mark);
            fits = true;
        } else if (auto* radio = radioGlyph ? dynamic_cast<RadioButton*>(existing.get()) : nullptr) {
            radio->getImp()->setValue(mark);
            radioGlyph->setSelected(text == "X");
            fits = true;
        }
        if (fits) {
            Control* control = getEditorControl(m_kind);
            control->setReadOnly(true);
            control->requestFocus();
        } else {
            removeWithKey(m_kind);
        }
    }

    if (getWithKey(m_kind).isNull()) {
        if (textGlyph) {
            auto* box = addControl(*this, new MaskedEditBox(m_editorId, m_host, !isText), m_kind);
            box->setText(text);
            box->setTextField(isText);
            box->setReadOnly(true);
            box->requestFocus();
        } else if (checkGlyph) {
            auto* check = addControl(*this, new CheckBox(m_editorId, m_host, false), m_kind);
            check->getImp()->setValue(mark);
            check->setReadOnly(true);
        } else if (radioGlyph) {
            auto* radio = addControl(*this, new RadioButton(m_editorId, m_host, false), m_kind);
            radio->getImp()->setValue(mark);
            radio->setReadOnly(true);
            radioGlyph->setSelected(text == "X");
        } else {
            addControl(*this, new NullControl(m_editorId, m_host), m_kind);
        }
    }

    // A read-only box shows the whole display text, wider than the glyph by
    // a pixel per character.
    const int extraWidth = textGlyph ? static_cast<int>(text.size()) : 0;
    m_margin = Rect(0, 0, extraWidth, textGlyph ? 3 : 1);
    m_frameOffset = Point(0, 0);
    const MvcComponentPtr control = getWithKey(m_kind);
    finishEditor(control, glyph, field);
    control->invalidate();
}

void FieldEdit::createEditBoxEditor(GlyphMgmt::Glyph* glyph) {
    m_kind = EditBoxKind;
    m_readOnly = false;
    auto* box = controlAt<MaskedEditBox>(*this, EditBoxKind);
    if (box == nullptr)
        box = addControl(*this, new MaskedEditBox(m_editorId, m_host, false), EditBoxKind);

    const DataMgmt::FormFieldHandle field = getFieldHandle(glyph);
    const std::string editText = dataOf(field, true);
    auto* fieldGlyph = dynamic_cast<GlyphMgmt::FormFieldGlyph*>(glyph);
    const int displayLength = fieldGlyph ? fieldGlyph->getLogWidth() : 0;
    const DataMgmt::Formatter* formatter = field.getFormatter();
    const bool wide =
        formatter != nullptr && formatter->isWide(editText) && displayLength == NarrowAmountLength;
    m_margin = Rect(0, 0, wide ? 19 : 9, 3);
    m_frameOffset = Point(FrameThickness, FrameThickness);

    // The empty mask lets the field's text in whatever the last mask was.
    box->setMask("");
    box->setText(editText);
    const auto* masked = dynamic_cast<const Validation::RegularExpressionValidator*>(field.getValidator());
    box->setMask(masked ? masked->getRegularExpressionSyntax() : std::string());
    box->setOptionFlag(masked != nullptr && !masked->isNoAutofill());
    // A key the mask refuses is undone with a beep, so that the person
    // notices it rather than finding a character missing later.
    box->setBeepOnReject(true);
    box->getImp()->setLimitText(wide ? WideAmountLimit : displayLength);

    finishEditor(getWithKey(EditBoxKind), glyph, field);
    const Rect bounds = glyph->getBounds();
    if (bounds.left != 0 || bounds.top != 0 || bounds.right != 0 || bounds.bottom != 0)
        box->getImp()->selectAll();
}

void FieldEdit::createComboBoxEditor(GlyphMgmt::Glyph* glyph) {
    m_kind = ComboBoxKind;
    m_readOnly = false;
    const DataMgmt::FormFieldHandle field = getFieldHandle(glyph);
    const bool restricted = field.isRestrictedList();
    auto* combo = controlAt<DisplayValueComboBox>(*this, ComboBoxKind);
    if (combo != nullptr && combo->isRestricted() != restricted) {
        removeWithKey(ComboBoxKind);
        combo = nullptr;
    }
    if (combo == nullptr)
        combo = addControl(*this, new DisplayValueComboBox(m_editorId, m_host, restricted), ComboBoxKind);
    m_choices.box = combo;
    combo->setItemListener(&m_choices);

    Properties::DisplayValuePairs pairs;
    field.getTaxFormHandle().getTaxReturnHandle().getFieldDisplayValuePairs(field, pairs);
    combo->setPairs(pairs);
    const int shownItems = std::min(combo->getCount(), MostListItems);
    // The box keeps room for its list below the field wherever it is
    // placed, so that the list has its height when it drops.
    m_listHeight = combo->getImp()->getDropDownHeight(shownItems);
    m_margin = Rect(0, 0, 19, 0);
    m_frameOffset = Point(0, 0);
    combo->selectString(dataOf(field, true));
    finishEditor(getWithKey(ComboBoxKind), glyph, field);

    const int width = combo->getWidth();
    const int longest = combo->getImp()->getTextWidth(combo->getImp()->getLongestString());
    combo->getImp()->setDroppedWidth(std::max(width, longest) + DroppedWidthExtra);
    activateEditor();
    if (!isHostFormPane() && m_autoDropDown)
        combo->getImp()->showDropDown(true);
}

void FieldEdit::createCheckBoxEditor(GlyphMgmt::Glyph* glyph) {
    m_kind = CheckBoxKind;
    m_readOnly = false;
    auto* box = controlAt<CheckBox>(*this, CheckBoxKind);
    if (box == nullptr)
        box = addControl(*this, new CheckBox(m_editorId, m_host, true), CheckBoxKind);

    const DataMgmt::FormFieldHandle field = getFieldHandle(glyph);
    box->getImp()->setValue(markOf(dataOf(field, true)));
    // A click is the user's new value; beginEdit writes it.
    if (m_mode == ByClick && !m_readOnly)
        box->getImp()->toggle();
    m_margin = Rect(1, 1, 1, 1);
    m_frameOffset = Point(0, 0);
    finishEditor(getWithKey(CheckBoxKind), glyph, field);
}

void FieldEdit::createRadioButtonEditor(GlyphMgmt::Glyph* glyph) {
    m_kind = RadioButtonKind;
    m_readOnly = false;
    auto* radio = controlAt<RadioButton>(*this, RadioButtonKind);
    if (radio == nullptr)
        radio = addControl(*this, new RadioButton(m_editorId, m_host, true), RadioButtonKind);

    const DataMgmt::FormFieldHandle field = getFieldHandle(glyph);
    // A click selects the button whatever the field held, so that the
    // value written is a mark.
    const bool selected = dataOf(field, true) == "X" || m_mode == ByClick;
    radio->getImp()->setValue(selected ? "X" : "");
    if (auto* item = dynamic_cast<GlyphMgmt::RadioButtonGroupItem*>(glyph))
        item->setSelected(selected);
    m_margin = Rect(2, 2, 2, 2);
    m_frameOffset = Point(0, 0);
    finishEditor(getWithKey(RadioButtonKind), glyph, field, Color(GraphicsMgmt::ColorId_White),
                 Color(GraphicsMgmt::ColorId_Black));
}

void FieldEdit::finishEditor(const MvcComponentPtr& control, GlyphMgmt::Glyph* glyph,
                             const DataMgmt::FormFieldHandle& field) {
    auto* fieldGlyph = dynamic_cast<GlyphMgmt::FormFieldGlyph*>(glyph);
    finishEditor(control, glyph, field, fieldGlyph ? fieldGlyph->getBackgroundColor() : Color(),
                 fieldGlyph ? fieldGlyph->getTextColor() : Color());
}

void FieldEdit::finishEditor(const MvcComponentPtr& control, GlyphMgmt::Glyph* glyph,
                             const DataMgmt::FormFieldHandle& field, Color background, Color text) {
    setFieldHandle(field);
    placeEditor(control, glyph);
    setBackgroundColor(background);
    setForegroundColor(text);
    applyEditorState();
}

// ---------------------------------------------------------------- placement

void FieldEdit::placeEditor(const MvcComponentPtr& control, GlyphMgmt::Glyph* glyph) {
    if (m_fitToGlyph)
        m_margin = Rect(0, 0, 0, 0);
    const Rect bounds = glyph->getBounds();
    Rect r(bounds.left - m_margin.left, bounds.top - m_margin.top, bounds.right + m_margin.right,
           bounds.bottom + m_margin.bottom);
    r.offsetBy(std::max(0, -r.left), std::max(0, -r.top));

    // What the host shows of its page: its window less the scroll bars, so
    // that a field scrolled to the right edge does not end under the bar.
    GraphicsMgmt::Size hostSize = m_host->getSize();
    if (m_host->getImp() != nullptr) {
        const GraphicsMgmt::Size client = m_host->getClientSize();
        if (client.width > 0 && client.height > 0)
            hostSize = GraphicsMgmt::Size(std::min(hostSize.width, client.width),
                                          std::min(hostSize.height, client.height));
    }
    const int w = hostSize.width;
    const int h = hostSize.height;
    if (w > 0 && h > 0) {
        int sx = m_host->getHorizontalScrollPosition();
        int sy = m_host->getVerticalScrollPosition();
        const int dx = r.left < sx ? r.left - sx : r.right > sx + w ? r.right - (sx + w) : 0;
        const int dy = r.top < sy ? r.top - sy : r.bottom > sy + h ? r.bottom - (sy + h) : 0;
        if (dx != 0 || dy != 0) {
            sx += dx;
            sy += dy;
            m_host->setHorizontalScrollPosition(sx, true);
            if (m_mode != ByClick) {
                // Moving through the fields brings the next one half a page
                // into the view.
                const int half = h / 2;
                if (dy < 0)
                    sy = std::max(0, sy - half);
                else if (dy > 0)
                    sy = std::min(sy + half, m_host->getScrollSize().height - h);
            }
            m_host->setVerticalScrollPosition(sy, true);
            // Where the host really stands: it keeps its position inside
            // its scroll range.
            sx = m_host->getHorizontalScrollPosition();
            sy = m_host->getVerticalScrollPosition();
        }
        if (!m_host->isScrollCompensated())
            r.offsetBy(-sx, -sy);
    }

    if (m_drawFrame)
        drawFrame(r);
    if (m_kind == ComboBoxKind)
        r.bottom += m_listHeight;
    control->setBounds(r);
    control->setVisible(true);
}

void FieldEdit::drawFrame(Rect r) {
    const int dx = m_frameOffset.x;
    const int dy = m_frameOffset.y;
    auto barAt = [this](int key) {
        if (auto* bar = controlAt<ColorBox>(*this, key))
            return bar;
        auto* bar = new ColorBox(FrameBarId, m_host);
        bar->setBackgroundColor(Color(GraphicsMgmt::ColorId_Gray));
        return addControl(*this, bar, key);
    };
    ColorBox* bottom = barAt(BottomBarKey);
    ColorBox* right = barAt(RightBarKey);
    bottom->setBounds(r.left + dx, r.bottom, r.getWidth(), dy);
    right->setBounds(r.right, r.top + dy, dx, r.getHeight());
    bottom->setVisible(true);
    right->setVisible(true);
}

void FieldEdit::applyEditorState() {
    Control* control = getEditorControl(m_kind);
    if (control == nullptr)
        return;
    control->setReadOnly(m_readOnly);
    control->setBackgroundColor(m_backgroundColor);
    control->setForegroundColor(m_textColor);
}

// ---------------------------------------------------------------- the user-interface bridge

void FieldEdit::setFieldHandle(const DataMgmt::FormFieldHandle& field) {
    if (m_field)
        *m_field = field;
    else
        m_field = std::make_unique<DataMgmt::FormFieldHandle>(field);
    if (m_notify && getCurrent() == this)
        notifyUserInterface();
}

void FieldEdit::notifyUserInterface() {
    if (m_field == nullptr)
        return;
    UIBridgeMgmt::UserInterface* userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    if (userInterface == nullptr)
        return; // none installed yet
    const DataMgmt::TaxFormHandle form = m_field->getTaxFormHandle();
    userInterface->setCurrentForm(form.getID());
    userInterface->setCurrentFormCopy(form.getCopy());
    userInterface->setCurrentField(m_field->getID());
}

} // namespace ControlMgmt
