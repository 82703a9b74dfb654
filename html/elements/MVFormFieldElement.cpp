/*
 * Gives the wrappers their shared behaviour: identifying the field and passing clipboard actions
 * on to the element. The derived class names the attribute that holds the id, and the numbers are
 * parsed from it anew on each call. Nothing is cached, so a changed attribute shows at once.
 */
#include "html/elements/MVFormFieldElement.h"

#include "html/elements/ElementAttributes.h"

#include <cstdio>
#include <cstdlib>

namespace HTMLMgmt {

namespace {

// The form id is the number before the first ".", the field id the number
// after it; without a "." both are the number of the whole text.
void parseFormField(const std::string& text, int& formId, int& fieldId) {
    // "12.345" gives form 12 and field 345, "7" gives 7 for both, and empty text gives 0 for both.
    const std::string::size_type dot = text.find('.');
    if (dot == std::string::npos) {
        formId = fieldId = std::atoi(text.c_str());
        return;
    }
    formId = std::atoi(text.substr(0, dot).c_str());
    fieldId = std::atoi(text.c_str() + dot + 1);
}

} // namespace

MVFormFieldElement::MVFormFieldElement(const HtmlElementPtr& element) : m_element(element) {}

MVFormFieldElement::~MVFormFieldElement() {}

// Does nothing by default, so it can be called on a kind that needs no preparation.
void MVFormFieldElement::initialize(const DataMgmt::FormFieldHandle&) {}

int MVFormFieldElement::getFormId() {
    int formId = 0;
    int fieldId = 0;
    parseFormField(getIdAttribute(), formId, fieldId);
    return formId;
}

int MVFormFieldElement::getFieldId() {
    int formId = 0;
    int fieldId = 0;
    parseFormField(getIdAttribute(), formId, fieldId);
    return fieldId;
}

void MVFormFieldElement::setFormFieldId(int fieldId) {
    char text[32];
    // The form number is read before the attribute is overwritten, so "12.3" with field 45 becomes
    // "12.45", and a plain "7" becomes "7.45".
    std::snprintf(text, sizeof text, "%d.%d", getFormId(), fieldId);
    m_element->setAttribute(getIdAttributeName(), text);
}

int MVFormFieldElement::getMaxLength() {
    // Stands for kinds without a limit of their own, such as check boxes, whose text is at most
    // the single character "X".
    return 1;
}

bool MVFormFieldElement::canCopy() {
    return m_element->hasSelection();
}

bool MVFormFieldElement::canPaste() {
    return m_element->canPaste();
}

bool MVFormFieldElement::canCut() {
    return m_element->canCut();
}

bool MVFormFieldElement::isTextEdit() {
    return m_element->isTextEdit();
}

void MVFormFieldElement::cut() {
    m_element->cut();
}

void MVFormFieldElement::copy() {
    m_element->copy();
}

void MVFormFieldElement::paste() {
    m_element->paste();
}

const std::string& MVFormFieldElement::getReadOnlyAttributeName() {
    return attributes::kReadOnly;
}

std::string MVFormFieldElement::getIdAttribute() {
    return m_element->getAttribute(getIdAttributeName());
}

bool MVFormFieldElement::isSameField(MVFormFieldElement& other) {
    // Compares the parsed numbers and not the id text, so "3.07" and "3.7" are the same field,
    // even when they stand in different attributes.
    return other.getFormId() == getFormId() && other.getFieldId() == getFieldId();
}

} // namespace HTMLMgmt
