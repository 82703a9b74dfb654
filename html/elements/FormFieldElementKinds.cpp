/*
 * Carries a field's text into each kind of page element and back, through the checked attribute,
 * the value attribute, the selected option or the inner text. The id attribute name a kind returns
 * tells the base class where the form and field numbers stand. The value attribute name is empty
 * for kinds that keep no text in an attribute. A select list needs initialize before setValue,
 * because setValue only searches the options already present and a rebuild discards them.
 */
#include "html/elements/FormFieldElementKinds.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/properties/DisplayValuePairs.h"
#include "html/elements/ElementAttributes.h"
#include "html/elements/ElementHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace HTMLMgmt {

using namespace attributes;
using Primitives::StringPtr;

namespace {

StringPtr text(const std::string& value) {
    return StringPtr(new std::string(value));
}

// Null counts as empty text, so a setter given null blanks a text element or unchecks a box
// instead of dereferencing the pointer.
std::string textOf(const StringPtr& value) {
    return value.isNull() ? std::string() : *value;
}

// Text that does not begin with a number gives 0, while "40" gives 40.
int maxLengthOf(const HtmlElementPtr& element) {
    return std::atoi(element->getAttribute(kMaxLength).c_str());
}

std::vector<HtmlElementPtr> childrenOf(const HtmlElementPtr& element) {
    std::vector<HtmlElementPtr> children;
    for (HtmlElementIterPtr it = element->getChildren(); !it->atEOL(); it->next())
        children.push_back(it->getHtmlElement());
    return children;
}

// Compares display texts position by position, so the same choices in another order count as
// different. The size test comes first and keeps the index within both lists.
bool optionsShow(const std::vector<HtmlElementPtr>& options, const Properties::DisplayValuePairs& pairs) {
    if (options.size() != pairs.size())
        return false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->getInnerText() != pairs.getDisplay(i))
            return false;
    }
    return true;
}

} // namespace

// Check boxes and radio buttons.

void MVCheckableElement::setValue(const StringPtr& value) {
    // The match is exact, so "x" unchecks just as empty text does. Unchecking removes the
    // attribute because in HTML its mere presence means checked, whatever its value.
    if (textOf(value) == "X")
        m_element->setBoolAttribute(true, kChecked);
    else
        m_element->removeAttribute(kChecked);
}

StringPtr MVCheckableElement::getValue() {
    return text(m_element->hasAttributeValue(kChecked, "true") ? "X" : "");
}

const std::string& MVCheckableElement::getValueAttributeName() {
    return kChecked;
}

const std::string& MVCheckBoxElement::getIdAttributeName() {
    return kName;
}

const std::string& MVRadioElement::getReadOnlyAttributeName() {
    return kDisabled;
}

// A button whose value is "12.7" stands for field 7 of form 12, so setFormFieldId rewrites "value"
// here and leaves the group's shared "name" alone.
const std::string& MVRadioElement::getIdAttributeName() {
    return kValue;
}

// Text inputs.

void MVTextElement::setValue(const StringPtr& value) {
    m_element->setAttribute(kValue, textOf(value));
}

StringPtr MVTextElement::getValue() {
    return text(m_element->getAttribute(kValue));
}

int MVTextElement::getMaxLength() {
    return maxLengthOf(m_element);
}

const std::string& MVTextElement::getValueAttributeName() {
    return kValue;
}

const std::string& MVTextElement::getIdAttributeName() {
    return kName;
}

// Select lists.

void MVSelectElement::initialize(const DataMgmt::FormFieldHandle& field) {
    Properties::DisplayValuePairs pairs;
    field.getTaxFormHandle().getTaxReturnHandle().getFieldDisplayValuePairs(field, pairs);
    // Returning here keeps the existing option elements, and with them the current selection, when
    // the page is bound again.
    if (optionsShow(childrenOf(m_element), pairs))
        return;
    removeAllChildren(m_element);
    HtmlDocumentPtr document = m_element->getDocument();
    if (document.isNull())
        return;
    for (const auto& [display, value] : pairs) {
        HtmlElementPtr option = document->createElement(kOption);
        if (option.isNull())
            continue;
        // A choice without value text gets no value attribute at all, rather than an empty one.
        if (!value.empty())
            option->setAttribute(kValue, value);
        option->setInnerText(display);
        m_element->appendChild(option);
    }
}

void MVSelectElement::setValue(const StringPtr& value) {
    const std::string wanted = textOf(value);
    int index = 0;
    // The index advances for each child, also when the body continues, so it stays equal to the
    // option's position. With option values "A", "B" and "C", the text "C" selects index 2.
    for (HtmlElementIterPtr it = m_element->getChildren(); !it->atEOL(); it->next(), ++index) {
        HtmlElementPtr option = it->getHtmlElement();
        if (option->getAttribute(kValue) != wanted)
            continue;
        option->setBoolAttribute(true, kSelected);
        // The attribute marks the option, but getValue asks the list for its selected index, so
        // the index has to be set as well.
        if (auto* select = dynamic_cast<HtmlSelectElement*>(m_element.get()))
            select->setSelectedIndex(index);
        return;
    }
}

StringPtr MVSelectElement::getValue() {
    auto* select = dynamic_cast<HtmlSelectElement*>(m_element.get());
    // No position equals -1, so an element that is not an HtmlSelectElement falls through the loop
    // and yields empty text.
    const int selected = select != nullptr ? select->getSelectedIndex() : -1;
    int index = 0;
    for (HtmlElementIterPtr it = m_element->getChildren(); !it->atEOL(); it->next(), ++index) {
        if (index == selected)
            return text(it->getHtmlElement()->getAttribute(kValue));
    }
    return text("");
}

const std::string& MVSelectElement::getValueAttributeName() {
    return kValue;
}

const std::string& MVSelectElement::getIdAttributeName() {
    return kName;
}

// Form-sync inputs.

void MVFormSyncElement::setValue(const StringPtr&) {
    // Code that handles wrappers of all kinds has to test for kFormSyncElement before it sets or
    // reads a value.
    throw Exceptions::MavletException("set not supported by hidden elements");
}

StringPtr MVFormSyncElement::getValue() {
    throw Exceptions::MavletException("set not supported by hidden elements");
}

const std::string& MVFormSyncElement::getValueAttributeName() {
    // The function returns a reference, so the empty name must be a lasting constant and not a
    // temporary.
    return kEmpty;
}

const std::string& MVFormSyncElement::getIdAttributeName() {
    return kName;
}

// Spans.

void MVSpanElement::setValue(const StringPtr& value) {
    // An empty field empties the span rather than leaving an earlier value shown.
    m_element->setInnerText(textOf(value));
}

StringPtr MVSpanElement::getValue() {
    return text(m_element->getInnerText());
}

const std::string& MVSpanElement::getValueAttributeName() {
    return kEmpty;
}

const std::string& MVSpanElement::getIdAttributeName() {
    return kTmpTitle;
}

// Text areas.

void MVTextAreaElement::initialize(const DataMgmt::FormFieldHandle& field) {
    // The longest 32-bit number, -2147483648, takes 11 characters and the terminator, so 16 are
    // enough.
    char length[16];
    std::snprintf(length, sizeof length, "%d", static_cast<int>(field.getDisplayLength()));
    m_element->setAttribute(kMaxLength, length);
}

void MVTextAreaElement::setValue(const StringPtr& value) {
    m_element->setInnerText(textOf(value));
}

StringPtr MVTextAreaElement::getValue() {
    return text(m_element->getInnerText());
}

// Reads back the attribute that initialize writes; until then the page's own "maxlength" counts.
int MVTextAreaElement::getMaxLength() {
    return maxLengthOf(m_element);
}

const std::string& MVTextAreaElement::getValueAttributeName() {
    return kEmpty;
}

const std::string& MVTextAreaElement::getIdAttributeName() {
    return kName;
}

} // namespace HTMLMgmt
