// The field editor's state, its commit path, the data tier's messages and
// the clipboard. The controls of each kind and their placement are in
// FieldEditEditors.cpp.

#include "glyphcontrols/FieldEdit.h"

#include <string>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/EditBox.h"
#include "toolkit/controls/RadioButton.h"
#include "glyphcontrols/CreateEditGlyphVisitor.h"

namespace ControlMgmt {

namespace {

constexpr unsigned short EditMessage = 1169;
constexpr unsigned short FieldPropertiesMessage = 1175;
constexpr int FirstFrameKey = 50;
constexpr int LastFrameKey = 53;
constexpr int ReadOnlyFrameKey = 53;
constexpr int RefusedStatus = 1;

FieldEdit* g_current = nullptr;

// Clears a flag however the scope is left: a data-tier exception passes
// through the editor, which must stay usable after it.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// Sets a flag for the scope and puts the earlier value back.
class RestoreFlag {
public:
    RestoreFlag(bool& flag, bool value) : m_flag(flag), m_saved(flag) { m_flag = value; }
    ~RestoreFlag() { m_flag = m_saved; }
    RestoreFlag(const RestoreFlag&) = delete;
    RestoreFlag& operator=(const RestoreFlag&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

using MvcMgmt::messageOf;

} // namespace

FieldEdit::FieldEdit(unsigned short editorId, unsigned short propertiesId, Viewport* host, bool flag)
    : m_host(host), m_editorId(editorId), m_propertiesId(propertiesId), m_flag(flag) {
    setComponent(this);
    attachMessage(EditMessage);
    attachMessage(FieldPropertiesMessage);
}

FieldEdit::~FieldEdit() {
    if (g_current == this)
        g_current = nullptr;
    detachMessage(EditMessage);
    detachMessage(FieldPropertiesMessage);
}

FieldEdit* FieldEdit::getCurrent() {
    return g_current;
}

// ---------------------------------------------------------------- component

void FieldEdit::paint(GraphicsMgmt::Graphics&) {}

void FieldEdit::setVisible(bool visible) {
    MvcComponent::setVisible(visible);
    if (MvcMgmt::MvcComponentPtr control = currentControl(); !control.isNull())
        control->setVisible(visible);
    if (visible) {
        activateEditor();
        return;
    }
    for (int key = FirstFrameKey; key <= LastFrameKey; ++key)
        if (MvcMgmt::MvcComponentPtr piece = getWithKey(key); !piece.isNull())
            piece->setVisible(false);
}

void FieldEdit::setBounds(int x, int y, int width, int height) {
    MvcComponent::setBounds(x, y, width, height);
}

void FieldEdit::attachMessage(const short& id) {
    DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(id));
}

void FieldEdit::detachMessage(const short& id) {
    DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(id));
}

GraphicsMgmt::Color FieldEdit::getBackgroundColor() {
    return m_backgroundColor;
}

// ---------------------------------------------------------------- messages

void FieldEdit::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    if (message.isNull())
        return;
    const auto id = static_cast<unsigned short>(message->getId());
    if (id == EditMessage) {
        if (const auto* edit = dynamic_cast<const CmdMgmt::EditCmd*>(message.get()))
            m_editStatus = edit->getEditStatus();
        // An edit made elsewhere (another window, undo) shows in the open
        // editor; while this editor writes, the answer is its own.
        const RestoreFlag noDropDown(m_autoDropDown, false);
        if (!m_storing && m_glyph != nullptr)
            reopen(m_glyph, m_openAll);
        return;
    }
    if (id != FieldPropertiesMessage)
        return;
    const RestoreFlag noDropDown(m_autoDropDown, false);
    GlyphMgmt::Glyph* glyph = m_glyph;
    // The edited field's own properties changed (an override, say): the
    // text typed before is stale and is dropped. Typing in this field is
    // kept, and written first, when some other field's properties changed.
    const auto* edit = dynamic_cast<const CmdMgmt::EditFieldPropertiesCmd*>(message.get());
    if (edit == nullptr || m_field == nullptr || edit->getFormFieldHandle() == *m_field)
        clearModified();
    if (glyph != nullptr)
        reopen(glyph, false);
}

void FieldEdit::reopen(GlyphMgmt::Glyph* glyph, bool openAll) {
    // Hiding the control takes the keyboard focus from it: a control that
    // had the focus gets it back once it shows again.
    const bool hadFocus = hasFocus();
    beginEdit(glyph, ByProgram, openAll);
    if (hadFocus && !hasFocus() && getEditorControl(m_kind) != nullptr)
        requestFocus();
}

// ---------------------------------------------------------------- control part

void FieldEdit::requestFocus() {
    g_current = this;
    notifyUserInterface();
    // Through another control first, so that the editor control receives
    // the focus afresh even when it had it.
    Control* intermediate = m_drawFrame ? getEditorControl(RightBarKey) : getEditorControl(RadioButtonKind);
    if (intermediate != nullptr)
        intermediate->requestFocus();
    if (Control* control = getEditorControl(m_kind))
        control->requestFocus();
}

void FieldEdit::setReadOnly(bool readOnly) {
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    if (Control* control = getEditorControl(m_kind))
        control->setReadOnly(readOnly);
    if (MvcMgmt::MvcComponentPtr piece = getWithKey(ReadOnlyFrameKey); !piece.isNull())
        piece->setVisible(!readOnly);
}

void FieldEdit::setBackgroundColor(GraphicsMgmt::Color color) {
    m_backgroundColor = color;
    if (Control* control = getEditorControl(m_kind))
        control->setBackgroundColor(color);
}

void FieldEdit::setForegroundColor(GraphicsMgmt::Color color) {
    m_textColor = color;
    if (Control* control = getEditorControl(m_kind))
        control->setForegroundColor(color);
}

void FieldEdit::setFont(GraphicsMgmt::Font font) {
    m_font = font;
    if (Control* control = getEditorControl(m_kind))
        control->setFont(font);
}

void FieldEdit::clearModified() {
    if (Control* control = getEditorControl(m_kind))
        control->clearModified();
}

void FieldEdit::setModified() {
    if (Control* control = getEditorControl(m_kind))
        control->setModified();
}

bool FieldEdit::isModified() {
    Control* control = getEditorControl(m_kind);
    return control != nullptr && control->isModified();
}

bool FieldEdit::hasFocus() {
    Control* control = getEditorControl(m_kind);
    return control != nullptr && !m_readOnly && control->hasFocus();
}

void FieldEdit::onControlNotify(int) {}

// ---------------------------------------------------------------- editing

GlyphMgmt::Glyph* FieldEdit::beginEdit(GlyphMgmt::Glyph* glyph, int mode, bool openAll) {
    if (GlyphMgmt::Glyph* refused = commitEdit(mode))
        return refused; // editing stays on the refused entry
    if (MvcMgmt::MvcComponentPtr control = currentControl(); !control.isNull())
        control->setVisible(false);
    if (glyph == nullptr) {
        closeEditor();
        return nullptr;
    }
    m_openAll = openAll;
    m_mode = mode;
    const GraphicsMgmt::Rect bounds = glyph->getBounds();
    setBounds(bounds.left, bounds.top, bounds.getWidth(), bounds.getHeight());

    CreateEditGlyphVisitor visitor(this, openAll);
    m_glyph = glyph;
    glyph->accept(visitor);
    clearModified();

    // A click on a check box or radio button is its new value: written at once.
    if (mode == ByClick && (m_kind == CheckBoxKind || m_kind == RadioButtonKind)) {
        setModified();
        commitEdit(mode);
    }
    if (hasFocus())
        g_current = this;
    return m_glyph;
}

GlyphMgmt::Glyph* FieldEdit::commitEdit(int) {
    m_editStatus = 0;
    storeValue();
    if (m_editStatus == RefusedStatus)
        return m_glyph;
    clearModified();
    return nullptr;
}

void FieldEdit::storeValue() {
    if (m_storing)
        return;
    const FlagGuard storing(m_storing);
    if (!isModified() || m_field == nullptr)
        return;

    const MvcMgmt::MvcComponentPtr control = currentControl();
    auto* checkBox = m_kind == CheckBoxKind ? dynamic_cast<CheckBox*>(control.get()) : nullptr;
    std::string value;
    if (auto* box = m_kind == EditBoxKind ? dynamic_cast<EditBox*>(control.get()) : nullptr) {
        value = box->getText();
    } else if (auto* combo = m_kind == ComboBoxKind ? dynamic_cast<ComboBox*>(control.get()) : nullptr) {
        value = combo->getText();
    } else if (checkBox != nullptr) {
        value = checkBox->getImp()->getValue();
    } else if (auto* radio =
                   m_kind == RadioButtonKind ? dynamic_cast<RadioButton*>(control.get()) : nullptr) {
        value = radio->getImp()->getValue();
        if (auto* item = dynamic_cast<GlyphMgmt::FormRadioButtonGlyph*>(m_glyph))
            item->setSelected(value == "X");
    } else {
        return; // read-only controls write nothing
    }

    const DataMgmt::FormFieldHandle field = *m_field;
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(field, value);

    // The data tier may store a box's mark differently from the control's
    // value (" " written, "" kept): the box shows what was kept.
    const Primitives::StringPtr stored = field.getData(true);
    const std::string readBack = stored.isNull() ? std::string() : *stored;
    if (readBack != value && checkBox != nullptr) {
        checkBox->getImp()->setValue(readBack);
        checkBox->clearModified();
    }
}

// A host that stores the choice itself (the interview pane) leaves the box
// unmodified, and nothing is stored twice.
void FieldEdit::ChoiceListener::itemSelected(MvcMgmt::MvcItemEvent& event) {
    if (box != nullptr)
        box->itemSelected(event);
    if (m_edit.m_kind == ComboBoxKind && !m_edit.m_readOnly && m_edit.isModified())
        m_edit.commitEdit(ByProgram);
}

void FieldEdit::closeEditor() {
    if (MvcMgmt::MvcComponentPtr control = currentControl(); !control.isNull())
        control->setVisible(false);
    m_field.reset();
    m_glyph = nullptr;
    m_kind = NoKind;
    m_editStatus = 0;
}

bool FieldEdit::activateEditor() {
    const MvcMgmt::MvcComponentPtr control = currentControl();
    if (control.isNull() || m_glyph == nullptr || !m_glyph->isVisible())
        return false;
    placeEditor(control, m_glyph);
    if (auto* box = m_kind == EditBoxKind ? dynamic_cast<EditBox*>(control.get()) : nullptr)
        box->getImp()->selectAll();
    return true;
}

void FieldEdit::refreshEditor() {
    if (m_kind != ComboBoxKind)
        return;
    if (auto* combo = dynamic_cast<ComboBox*>(currentControl().get()))
        combo->repaint(nullptr);
}

bool FieldEdit::onCommand(unsigned id, int, void*) {
    if (id == m_propertiesId && m_field != nullptr) {
        const DataMgmt::FormFieldHandle field = *m_field;
        DataMgmt::TaxDataMgrHandle::getInstance().editFieldProperties(Utils::kEditFieldProperties_Override,
                                                                      field);
    } else if (m_kind == CheckBoxKind || m_kind == RadioButtonKind) {
        setModified();
        commitEdit(ByProgram);
    }
    return true;
}

MvcMgmt::MvcComponentPtr FieldEdit::currentControl() const {
    return m_kind == NoKind ? MvcMgmt::MvcComponentPtr() : getWithKey(m_kind);
}

Control* FieldEdit::getEditorControl(int key) {
    return dynamic_cast<Control*>(getWithKey(key).get());
}

// ---------------------------------------------------------------- clipboard

namespace {

// The clipboard acts on the current control when it is an edit box or a
// combo box: the answer of their platform side, false for any other control.
bool askClipboard(MvcMgmt::MvcComponent* control, int kind, bool (EditBoxImp::*editQuestion)(),
                  bool (ComboBoxImp::*comboQuestion)()) {
    if (auto* box = kind == FieldEdit::EditBoxKind ? dynamic_cast<EditBox*>(control) : nullptr)
        return (box->getImp()->*editQuestion)();
    if (auto* combo = kind == FieldEdit::ComboBoxKind ? dynamic_cast<ComboBox*>(control) : nullptr)
        return (combo->getImp()->*comboQuestion)();
    return false;
}

void useClipboard(MvcMgmt::MvcComponent* control, int kind, void (EditBoxImp::*editAction)(),
                  void (ComboBoxImp::*comboAction)()) {
    if (auto* box = kind == FieldEdit::EditBoxKind ? dynamic_cast<EditBox*>(control) : nullptr)
        (box->getImp()->*editAction)();
    else if (auto* combo = kind == FieldEdit::ComboBoxKind ? dynamic_cast<ComboBox*>(control) : nullptr)
        (combo->getImp()->*comboAction)();
}

} // namespace

bool FieldEdit::canCut() {
    return askClipboard(currentControl().get(), m_kind, &EditBoxImp::canCut, &ComboBoxImp::canCut);
}

bool FieldEdit::canCopy() {
    return askClipboard(currentControl().get(), m_kind, &EditBoxImp::canCopy, &ComboBoxImp::canCopy);
}

bool FieldEdit::canPaste() {
    return askClipboard(currentControl().get(), m_kind, &EditBoxImp::canPaste, &ComboBoxImp::canPaste);
}

bool FieldEdit::hasCuttableSelection() {
    return canCut();
}

void FieldEdit::cut() {
    useClipboard(currentControl().get(), m_kind, &EditBoxImp::cut, &ComboBoxImp::cut);
}

void FieldEdit::copy() {
    useClipboard(currentControl().get(), m_kind, &EditBoxImp::copy, &ComboBoxImp::copy);
}

void FieldEdit::paste() {
    useClipboard(currentControl().get(), m_kind, &EditBoxImp::paste, &ComboBoxImp::paste);
}

} // namespace ControlMgmt
