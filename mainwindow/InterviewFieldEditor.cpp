#include "mainwindow/InterviewFieldEditor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/regex/Regexp.h"
#include "datatier/regex/RegularExpressionValidator.h"
#include "toolkit/mvc/MvcEvents.h"

namespace UIMgmt {

namespace {

InterviewFieldEditor* currentEditor = nullptr;

constexpr short kEditMessage = 1169;
constexpr short kFieldPropertiesMessage = 1175;

using MvcMgmt::messageOf;

std::string textOf(const Primitives::StringPtr& text) {
    return text.isNull() ? std::string() : *text;
}

bool isTextKind(int kind) {
    return kind == HTMLMgmt::kTextElement || kind == HTMLMgmt::kSelectElement ||
           kind == HTMLMgmt::kTextAreaElement;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The longest beginning the continuations share.
std::string commonBeginning(const std::vector<std::string>& texts) {
    if (texts.empty())
        return "";
    std::string common = texts.front();
    for (const std::string& text : texts) {
        std::size_t n = 0;
        while (n < common.size() && n < text.size() && common[n] == text[n])
            ++n;
        common.resize(n);
    }
    return common;
}

} // namespace

InterviewFieldEditor::InterviewFieldEditor() {
    watchMessage(kEditMessage);
    watchMessage(kFieldPropertiesMessage);
    currentEditor = this;
}

InterviewFieldEditor::~InterviewFieldEditor() {
    unwatchMessage(kEditMessage);
    unwatchMessage(kFieldPropertiesMessage);
    if (currentEditor == this)
        currentEditor = nullptr;
}

InterviewFieldEditor* InterviewFieldEditor::getCurrent() {
    return currentEditor;
}

void InterviewFieldEditor::watchMessage(const short& id) {
    DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(id));
}

void InterviewFieldEditor::unwatchMessage(const short& id) {
    DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(id));
}

void InterviewFieldEditor::reset() {
    m_element = HTMLMgmt::MVFormFieldElementPtr();
    m_copy = 0;
    m_commitStatus = 0;
    m_pattern.clear();
    m_savedText.clear();
    m_filledText.clear();
    m_keyCode = -1;
    m_autofill = false;
    m_writing = false;
    m_restoring = false;
}

DataMgmt::FormFieldHandle InterviewFieldEditor::getEditedField() const {
    return m_element.isNull() ? DataMgmt::FormFieldHandle() : m_field;
}

bool InterviewFieldEditor::beginEdit(const DataMgmt::TaxReturnHandle& taxReturn,
                                     const HTMLMgmt::MVFormFieldElementPtr& element, short copy,
                                     bool selectAll) {
    if (m_commitStatus != 0)
        return false;
    reset();
    if (element.isNull()) {
        m_focusElement = HTMLMgmt::MVFormFieldElementPtr();
        return true;
    }
    m_taxReturn = taxReturn;
    m_element = element;
    m_copy = copy;
    if (!m_focusElement.isNull() &&
        m_focusElement->getElement()->getSourceIndex() != element->getElement()->getSourceIndex())
        m_element = m_focusElement;

    // A field of a page still showing when another return took the place of
    // the one it was bound to (File > Create New Return from any page) may
    // name a form the new return does not hold: there is nothing to edit
    // until that return's own page comes.
    const Primitives::MVImmutableFormIdentifier formId(m_element->getFormId(), false);
    if (!m_taxReturn.formExists(formId, m_copy)) {
        reset();
        m_focusElement = HTMLMgmt::MVFormFieldElementPtr();
        return false;
    }
    const DataMgmt::TaxFormHandle form = m_taxReturn.getTaxForm(formId, m_copy);
    m_field = form.getFormField(Primitives::MVImmutableIdentifier(m_element->getFieldId()));
    m_element->initialize(m_field);
    m_writing = true;
    m_element->setValue(m_field.getData(true));
    m_writing = false;
    m_filledText = textOf(m_element->getValue());

    m_element->getElement()->setActive();
    m_element->getElement()->focus();
    if (m_element->getElementType() == HTMLMgmt::kTextElement && selectAll) {
        const std::string text = textOf(m_element->getValue());
        if (!text.empty())
            m_element->getElement()->getDocument()->setSelectionRange(0, static_cast<int>(text.size()));
    }
    if (auto* validator = dynamic_cast<Validation::RegularExpressionValidator*>(m_field.getValidator())) {
        m_pattern = validator->getRegularExpressionSyntax();
        m_autofill = !validator->isNoAutofill();
    }
    announceField();
    m_focusElement = HTMLMgmt::MVFormFieldElementPtr();
    return true;
}

// The user interface learns which form, copy and field the user is in.
void InterviewFieldEditor::announceField() {
    UIBridgeMgmt::UserInterface* ui = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    if (ui == nullptr || m_field.isEmpty())
        return;
    const DataMgmt::TaxFormHandle form = m_field.getTaxFormHandle();
    ui->setCurrentForm(form.getID());
    ui->setCurrentFormCopy(static_cast<std::int16_t>(form.getCopy()));
    ui->setCurrentField(m_field.getID());
}

bool InterviewFieldEditor::commitEdit() {
    if (m_element.isNull() || !isTextKind(m_element->getElementType()))
        return true;
    DataMgmt::TaxDataMgrHandle::getInstance().editFormField(m_field, textOf(m_element->getValue()));
    if (m_commitStatus == 0 && m_element->getElementType() == HTMLMgmt::kTextElement)
        showCommittedText();
    else if (m_commitStatus == 0)
        m_filledText = textOf(m_element->getValue());
    return m_commitStatus == 0;
}

// An option chosen in a list is not yet stored.
bool InterviewFieldEditor::hasUnstoredChoice() const {
    return !m_element.isNull() && m_element->getElementType() == HTMLMgmt::kSelectElement &&
           hasUncommittedEntry();
}

// Compared with what the editor put there, not with the field: a value
// stored from another window since then is no entry of this page.
bool InterviewFieldEditor::hasUncommittedEntry() const {
    return !m_element.isNull() && isTextKind(m_element->getElementType()) &&
           textOf(m_element->getValue()) != m_filledText;
}

// A tentative or itemized amount shows its mark: "*" for a tentative entry,
// "=" for an itemized one, in the element's last column.
void InterviewFieldEditor::showCommittedText() {
    const std::string value = textOf(m_field.getData(true));
    const int width = m_element->getMaxLength();
    const bool tentative = m_field.isTentative();
    const bool marked = (m_field.isItemized() || tentative) && !value.empty() &&
                        static_cast<int>(value.size()) < width && width <= 255;
    std::string shown = value;
    if (marked) {
        const char* mark = tentative ? "*" : "=";
        char buffer[256];
        const int n = width - 1;
        if (m_field.isText())
            std::snprintf(buffer, sizeof buffer, "%-*s%s", n, value.c_str(), mark);
        else
            std::snprintf(buffer, sizeof buffer, "%s%*s", mark, n, value.c_str());
        shown = buffer;
    }
    m_writing = true;
    m_element->setValue(Primitives::StringPtr(new std::string(shown)));
    m_writing = false;
    m_filledText = textOf(m_element->getValue());
}

// A choice is stored as it is made, as the click on a box is: what it
// changes (the refund meter, the lines that follow from it) shows at once.
void InterviewFieldEditor::commitCheckable() {
    m_keyCode = -1;
    if (!m_element.isNull() && m_element->isCheckable())
        DataMgmt::TaxDataMgrHandle::getInstance().editFormField(m_field, textOf(m_element->getValue()));
    else if (hasUnstoredChoice())
        commitEdit();
}

bool InterviewFieldEditor::isEditedField(const DataMgmt::FormFieldHandle& field) const {
    return !m_element.isNull() && !field.isEmpty() && !m_field.isEmpty() &&
           field.getTaxFormId() == m_field.getTaxFormId() && field.getID() == m_field.getID();
}

// A refused edit counts only for the field being edited: a refusal in
// another window must not hold the user in this one.
void InterviewFieldEditor::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    MvcMgmt::MvcMessage* received = message.get();
    if (received == nullptr)
        return;
    if (received->getId() == kEditMessage) {
        auto* edit = dynamic_cast<CmdMgmt::EditCmd*>(received);
        if (edit == nullptr || !isEditedField(edit->getFormFieldHandle()))
            return;
        m_commitStatus = edit->getEditStatus();
        if (m_commitStatus != 0 && m_element->getElementType() == HTMLMgmt::kCheckBoxElement) {
            const std::string value = textOf(m_element->getValue());
            m_writing = true;
            m_element->setValue(Primitives::StringPtr(new std::string(value == "X" ? " " : "X")));
            m_writing = false;
            m_commitStatus = 0;
        }
    } else if (received->getId() == kFieldPropertiesMessage) {
        auto* edit = dynamic_cast<CmdMgmt::EditFieldPropertiesCmd*>(received);
        if (edit == nullptr || edit->getCompletionStatus() != 0 || !isEditedField(edit->getFormFieldHandle()))
            return;
        m_commitStatus = 0;
        m_writing = true;
        m_element->setValue(edit->getFormFieldHandle().getData(false));
        m_writing = false;
        m_filledText = textOf(m_element->getValue());
    }
}

void InterviewFieldEditor::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    if (m_element.isNull())
        return;
    m_keyCode = event.getKeyCode();
    if (m_keyCode == KeyEnter) {
        // Enter moves on like Tab.
        event.setKeyCode(KeyTab);
        m_keyCode = KeyTab;
        return;
    }
    m_savedText = textOf(m_element->getValue());
    const std::size_t length = m_field.isEmpty() ? m_savedText.size() : m_field.getDisplayLength();
    if (m_savedText.size() > length)
        m_savedText.resize(length);
}

void InterviewFieldEditor::restoreSavedText() {
    // The key is refused: the person hears it, rather than finding a
    // character missing later.
    if (!m_element->getElement().isNull())
        m_element->getElement()->beep();
    m_restoring = true;
    m_element->setValue(Primitives::StringPtr(new std::string(m_savedText)));
    m_restoring = false;
}

void InterviewFieldEditor::keyReleased(MvcMgmt::MvcKeyEvent& event) {
    // An option chosen with the keys is stored as one chosen with the mouse.
    if (hasUnstoredChoice() && !m_writing && !m_restoring) {
        commitEdit();
        return;
    }
    if (!m_element.isNull() && m_element->getElementType() == HTMLMgmt::kTextAreaElement) {
        const std::string text = textOf(m_element->getValue());
        if (m_field.isEmpty() || text.size() <= m_field.getDisplayLength())
            return;
        restoreSavedText();
    }
    if (m_element.isNull() || m_pattern.empty() || m_writing || m_restoring)
        return;
    m_keyCode = event.getKeyCode();
    if (m_keyCode == KeyBackspace)
        return;
    completeTyping(m_keyCode);
}

// Checks what the user typed against the field's pattern: a character the
// pattern cannot take is undone; with the caret at the end, the one text the
// pattern forces next is filled in.
void InterviewFieldEditor::completeTyping(int) {
    const std::string text = textOf(m_element->getValue());
    HTMLMgmt::HtmlDocumentPtr document = m_element->getElement()->getDocument();
    int start = static_cast<int>(text.size());
    int end = start;
    if (!document.isNull() && document->getSelectionRange(start, end) < 0) {
        start = static_cast<int>(text.size());
        end = start;
    }
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, start, static_cast<int>(text.size()));
    const std::string prefix = text.substr(0, static_cast<std::size_t>(end));
    const char typed = start > 0 ? text[static_cast<std::size_t>(start - 1)] : '\0';
    const bool typedLower = typed >= 'a' && typed <= 'z';
    const bool typedUpper = typed >= 'A' && typed <= 'Z';

    RegularExpressions::Regexp pattern(m_pattern, false);
    if (!pattern.PartialMatch(upper(prefix))) {
        restoreSavedText();
        return;
    }
    const std::vector<std::string> expected = pattern.GetExpectedString();
    const std::set<std::string> distinct(expected.begin(), expected.end());
    const std::vector<std::string> continuations(distinct.begin(), distinct.end());
    const std::string completion =
        continuations.size() == 1 ? continuations.front() : commonBeginning(continuations);
    const bool selectIt = continuations.size() == 1 &&
                          (completion.size() > 1 || std::isalnum(static_cast<unsigned char>(completion[0])));
    if (completion.empty() || std::isdigit(static_cast<unsigned char>(completion[0])))
        return;
    std::string filled = completion;
    if (typedUpper)
        filled = upper(filled);
    else if (typedLower)
        filled = lower(filled);
    if (start == static_cast<int>(text.size()) && m_autofill && !document.isNull()) {
        m_writing = true;
        document->replaceSelection(filled);
        m_writing = false;
        if (selectIt)
            document->setSelectionRange(start, -1);
    }
}

void InterviewFieldEditor::refocus() {
    if (m_element.isNull())
        return;
    m_element->getElement()->setActive();
    m_element->getElement()->focus();
    announceField();
}

HTMLMgmt::MVFormFieldElementPtr getCurrentInterviewElement() {
    InterviewFieldEditor* editor = InterviewFieldEditor::getCurrent();
    return editor == nullptr ? HTMLMgmt::MVFormFieldElementPtr() : editor->getElement();
}

bool isInterviewElementActive() {
    InterviewFieldEditor* editor = InterviewFieldEditor::getCurrent();
    if (editor == nullptr || editor->getElement().isNull())
        return false;
    const HTMLMgmt::HtmlElementPtr& element = editor->getElement()->getElement();
    HTMLMgmt::HtmlDocumentPtr document = element->getDocument();
    if (document.isNull())
        return false;
    HTMLMgmt::HtmlElementPtr active = document->getActiveElement();
    return !active.isNull() && active->getSourceIndex() == element->getSourceIndex();
}

} // namespace UIMgmt
