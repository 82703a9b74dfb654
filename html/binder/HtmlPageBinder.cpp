/*
 * Fills a loaded page with the data of a tax return and answers the field that should take the
 * focus. bindPage drives the work: it notes the active element, expands report placeholders, then
 * binds inputs, select lists, text areas, spans and anchors. Elements that name a form field pass
 * through bindFormField, which maps the field to a form copy and shows its value. The steps share
 * m_focusElement, m_nextElement and m_formSync, and what an earlier step left there decides what a
 * later one may put in.
 */
#include "html/binder/HtmlPageBinder.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "html/HTMLMgmtTempStorage.h"
#include "html/elements/ElementHelpers.h"
#include "html/elements/FormFieldElementFactory.h"
#include "html/elements/PageLinkElements.h"
#include "html/reports/ReportMacroTable.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace HTMLMgmt {

namespace {

// Colours are 0xRRGGBB numbers, the form HtmlStyle reports, since setTabOrder compares them with
// the element's present background before writing.
const int kReadOnlyBackground = 0xE6E6E6;
const int kEditableBackground = 0xFFFFFF;

// Uses the iterator up, and calls it at once, so the pointer passed in must not be empty.
std::vector<HtmlElementPtr> collect(const HtmlElementIterPtr& elements) {
    std::vector<HtmlElementPtr> list;
    for (; !elements->atEOL(); elements->next())
        list.push_back(elements->getHtmlElement());
    return list;
}

// A wrapper for an element that names a field: elements without a form or
// field number in their identifying attribute (a page's own search box, a
// span without a title) are left as the page gives them.
MVFormFieldElementPtr fieldElementOf(const HtmlElementPtr& element) {
    MVFormFieldElementPtr fieldElement =
        FormFieldElementFactory::getInstance().createFormFieldElement(element);
    // The null test has to come first because the other two use the wrapper. A number of 0 counts
    // as absent, and callers skip the element when they get an empty pointer.
    if (fieldElement.isNull() || fieldElement->getFormId() == 0 || fieldElement->getFieldId() == 0)
        return MVFormFieldElementPtr();
    return fieldElement;
}

// A value shorter than the input is filled out to its length with the
// marker of an estimated ("*") or itemized ("=") amount: text to the left
// with the marker last, other values to the right after the marker.
std::string markedValue(const std::string& value, int maxLength, bool isText, bool tentative) {
    // One place is kept for the marker. With "1200", maxLength 10 and a tentative number, width is
    // 9 and the padding 5 spaces, giving "*     1200", exactly 10 characters. maxLength must be at
    // least 1; bindFormField calls only with a non-empty value shorter than it.
    const std::size_t width = static_cast<std::size_t>(maxLength - 1);
    // A value that is both tentative and itemized gets "*".
    const std::string marker = tentative ? "*" : "=";
    // The sizes are unsigned, so without the comparison a value longer than width would wrap round
    // to a huge padding.
    const std::string padding(width > value.size() ? width - value.size() : 0, ' ');
    return isText ? value + padding + marker : marker + padding + value;
}

// Writes the field's text into its element unless the element shows it
// already: a page bound again leaves alone what did not change, so the
// field being edited keeps its caret and the page is not scrolled to it.
void showValue(const MVFormFieldElementPtr& fieldElement, const Primitives::StringPtr& value) {
    // A null value and an empty one count as equal, so an empty element is not written again for a
    // field without data.
    const Primitives::StringPtr shown = fieldElement->getValue();
    const std::string now = shown.isNull() ? std::string() : *shown;
    if (now != (value.isNull() ? std::string() : *value))
        fieldElement->setValue(value);
}

// Text of the return carried into a link target: everything but letters,
// digits and "-._~" is percent-encoded, so it cannot end the address or
// change where it leads.
std::string percentEncoded(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a byte from 0x80 up could be negative as a plain char and index outside
    // the digit table. "A&B" becomes "A%26B": 0x26 gives the digits 2 and 6.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

HtmlPageBinder::HtmlPageBinder(const HtmlDocumentPtr& document, DataMgmt::TaxDataStoreHandle& dataStore,
                               DataMgmt::TaxReturnHandle& taxReturn, int formCopy)
    : m_document(document), m_dataStore(dataStore), m_taxReturn(taxReturn), m_formCopy(formCopy) {}

HtmlPageBinder::~HtmlPageBinder() {}

const MVFormFieldElementPtr& HtmlPageBinder::bindPage(bool advanceFocus) {
    // Must run before bindInputs, as setTabOrder measures each input against the index noted here.
    rememberActiveElement();
    // Reports go in before the binding steps so that the fields, spans and links they bring are
    // bound as well. A rebinding skips them: the first expansion has replaced the parameter divs a
    // second one would need to read.
    if (!m_rebinding)
        insertReports();
    bindInputs();
    processSpans();
    bindAnchors();
    // When no tab stop follows the active element, the answer falls back to m_focusElement, which
    // is empty if no field qualified.
    if (advanceFocus && !m_nextElement.isNull())
        return answer(FormFieldElementFactory::getInstance().createFormFieldElement(m_nextElement));
    m_nextElement = HtmlElementPtr();
    m_tabOrderChanged = false;
    return answer(m_focusElement);
}

const MVFormFieldElementPtr& HtmlPageBinder::answer(const MVFormFieldElementPtr& element) {
    // The caller gets a reference, so the pointer must outlive this call. The shared holder keeps
    // it when one is alive; otherwise m_answer does, until the next answer or the end of the
    // binder.
    if (HTMLMgmtTempStorage* storage = HTMLMgmtTempStorage::getInstance())
        return storage->storeFormFieldElement(element);
    m_answer = element;
    return m_answer;
}

void HtmlPageBinder::rememberActiveElement() {
    HtmlElementPtr active = m_document->getActiveElement();
    // With -1 for no active element, an element at source index 0 or later counts as following it,
    // so the search for the next stop starts at the top of the page.
    m_activeSourceIndex = active.isNull() ? -1 : active->getSourceIndex();
}

// Callers pass numbers read with atoi, so an attribute that is not numeric asks for macro 0. A
// null text becomes "".
std::string HtmlPageBinder::macroText(int number) {
    Primitives::StringPtr text = DataMgmt::TaxDataMgrHandle::getInstance().getMacroText(m_taxReturn, number);
    return text.isNull() ? std::string() : *text;
}

void HtmlPageBinder::insertReports() {
    // The list is complete before the first setInnerHTML, so a report div that an expansion brings
    // in is not expanded in turn. The whole class attribute must read "report", in either case.
    std::vector<HtmlElementPtr> placeholders;
    for (const HtmlElementPtr& div : collect(m_document->getElementsByTagName("div"))) {
        if (lowerCased(div->getAttribute("class")) == "report")
            placeholders.push_back(div);
    }
    for (const HtmlElementPtr& div : placeholders) {
        const std::string name = lowerCased(div->getAttribute("title"));
        ReportMacroTable table(m_dataStore, m_taxReturn);
        // An unknown name leaves the div's content as the page gives it.
        if (!table.hasMacro(name))
            continue;
        PageMacroMap params;
        // Has to read the parameters before setInnerHTML replaces the divs that hold them.
        expandReportMacroParams(div, params);
        div->setInnerHTML(table.expand(name, params));
    }
}

void HtmlPageBinder::expandReportMacroParams(const HtmlElementPtr& div, PageMacroMap& map) {
    // An element's getElementsByTagName gives direct children only, so parameters nested deeper
    // are not found.
    for (const HtmlElementPtr& param : collect(div->getElementsByTagName("div"))) {
        const std::string kind = lowerCased(param->getAttribute("class"));
        // A report_param's title is the value itself, while a report_macro_param's title is a
        // macro number: title "12" stores macroText(12) under the id.
        if (kind == "report_param")
            map.set(param->getAttribute("id"), param->getAttribute("title"));
        else if (kind == "report_macro_param")
            map.set(param->getAttribute("id"), macroText(std::atoi(param->getAttribute("title").c_str())));
    }
}

// Serves inputs and anchors alike. It only disables; a button that is available is left as it
// stands.
void HtmlPageBinder::disableUnavailableButton(const HtmlElementPtr& element) {
    MVButtonElement button(element);
    if (!DataMgmt::TaxDataMgrHandle::getInstance().isPageButtonEnabled(
            m_dataStore, Primitives::MVImmutableIdentifier(button.getButtonId())))
        button.disable();
}

void HtmlPageBinder::bindInputs() {
    for (const HtmlElementPtr& element : collect(m_document->getInputElements())) {
        // Buttons are settled by their button id and leave the loop before the field lookup.
        if (MVButtonElement::isButton(element)) {
            disableUnavailableButton(element);
            continue;
        }
        MVFormFieldElementPtr fieldElement = fieldElementOf(element);
        if (fieldElement.isNull())
            continue;
        bool editable = false;
        const DataMgmt::FormFieldHandle field = bindFormField(fieldElement, editable);
        // An element has one ID, so the first state that holds wins: a field both imported and
        // overridden is marked "overridden".
        if (field.isOverridden())
            element->setAttribute("ID", "overridden");
        else if (field.isImported())
            element->setAttribute("ID", "otherimport");
        else if (field.isLLYLoaded())
            element->setAttribute("ID", "llyimport");
        // The first editable input that is not a form-sync element is taken; considerForFocus may
        // still replace it with a select list or text area that stands earlier in the page.
        if (m_focusElement.isNull() && editable && fieldElement->getElementType() != kFormSyncElement)
            m_focusElement = fieldElement;
        setTabOrder(editable, element, fieldElement);
    }
    // These two come after the loop because they compare their elements with the focus candidate
    // the inputs left.
    bindSelectLists();
    bindTextAreas();
}

void HtmlPageBinder::setTabOrder(bool editable, const HtmlElementPtr& element,
                                 const MVFormFieldElementPtr& fieldElement) {
    // As with values, only what differs is written.
    const bool textInput = fieldElement->getElementType() == kTextElement;
    const std::string& readOnly = fieldElement->getReadOnlyAttributeName();
    if (!editable) {
        // Read before tabindex is written below, so the flag records a real change. An input at 0
        // that turns read-only sets it and gets "-1"; at the next binding it is already -1 and
        // nothing is flagged or written.
        if (element->getTabIndex() >= 0)
            m_tabOrderChanged = true;
        if (!element->hasAttributeValue(readOnly, "true"))
            element->setBoolAttribute(true, readOnly);
        if (element->getAttribute("tabindex") != "-1")
            element->setAttribute("tabindex", "-1");
    } else {
        if (element->getTabIndex() == -1)
            m_tabOrderChanged = true;
        if (element->hasAttributeValue(readOnly, "true"))
            element->removeAttribute(readOnly);
        if (element->getAttribute("tabindex") != "0")
            element->setAttribute("tabindex", "0");
    }
    if (textInput) {
        // Only text inputs are coloured; other kinds keep the page's background.
        HtmlStylePtr style = element->getStyle();
        const int background = editable ? kEditableBackground : kReadOnlyBackground;
        if (!style.isNull() && style->getBackgroundColor() != background)
            style->setBackgroundColor(background);
    }
    // Runs after the writes above, so the tab index already reflects the new state. The lowest
    // source index past the active element wins: with the active one at 40 and inputs at 55, 48
    // and 30, 55 is taken, 48 replaces it and 30 is passed over.
    if (element->getTabIndex() >= 0 && element->getSourceIndex() > m_activeSourceIndex &&
        (m_nextElement.isNull() || m_nextElement->getSourceIndex() > element->getSourceIndex()))
        m_nextElement = element;
}

// Position in the page decides, not the order of binding: a select list at source index 20
// displaces an input at 60. On equal indexes the present candidate stays.
void HtmlPageBinder::considerForFocus(const MVFormFieldElementPtr& fieldElement) {
    if (m_focusElement.isNull() ||
        fieldElement->getElement()->getSourceIndex() < m_focusElement->getElement()->getSourceIndex())
        m_focusElement = fieldElement;
}

void HtmlPageBinder::bindSelectLists() {
    for (HtmlSelectElementIterPtr it = m_document->getSelectElements(); !it->atEOL(); it->next()) {
        // asElement keeps the select class behind the general pointer, so code that tests for a
        // select element by class still recognises it.
        const HtmlElementPtr element = it->getHtmlElement()->asElement();
        MVFormFieldElementPtr fieldElement = fieldElementOf(element);
        // A select that names a field is bound as one; only the others are looked up by name as
        // instance or file lists.
        if (!fieldElement.isNull()) {
            bool editable = false;
            bindFormField(fieldElement, editable);
            considerForFocus(fieldElement);
            continue;
        }
        const std::string name = lowerCased(element->getAttribute("name"));
        if (name == "instancelist") {
            // If a page has several such lists, each is filled but the member keeps the last.
            m_multiInstanceSelect = MVMultiInstanceSelectPtr(new MVMultiInstanceSelect(element));
            m_multiInstanceSelect->buildOptions(DataMgmt::TaxDataMgrHandle::getInstance().getTopicInstances(
                m_dataStore, Primitives::MVImmutableTopicIdentifier(0)));
            continue;
        }
        if (name != "filelist")
            continue;
        m_multiFileSelect = MVMultiFileSelectPtr(new MVMultiFileSelect(element));
        // getFileListSettings receives these to fill, and buildOptions then takes them; the
        // initial values stand for whatever it leaves unset.
        bool selectFirst = false;
        std::string pattern;
        std::string propertyKey;
        std::vector<std::string> folders;
        std::vector<std::string> emptyTexts;
        DataMgmt::TaxDataMgrHandle::getInstance().getFileListSettings(m_dataStore, selectFirst, pattern,
                                                                      propertyKey, folders, emptyTexts);
        m_multiFileSelect->buildOptions(folders, emptyTexts, pattern, propertyKey, selectFirst);
    }
}

void HtmlPageBinder::bindTextAreas() {
    for (const HtmlElementPtr& element : collect(m_document->getElementsByTagName("textarea"))) {
        MVFormFieldElementPtr fieldElement = fieldElementOf(element);
        if (fieldElement.isNull())
            continue;
        // bindFormField needs somewhere to put the flag, but it is not used here. Text areas do
        // not go through setTabOrder, so they never become m_nextElement.
        bool editable = false;
        bindFormField(fieldElement, editable);
        considerForFocus(fieldElement);
    }
}

void HtmlPageBinder::processSpans() {
    for (const HtmlElementPtr& span : collect(m_document->getElementsByTagName("span"))) {
        const std::string id = lowerCased(span->getAttribute("id"));
        // Unlike the id, the title keeps its case, so "mac_only" and "win_only" below must match
        // exactly.
        const std::string title = span->getAttribute("title");
        if (id == "dynamic_macro") {
            // The macro number moves from title to tmptitle at the first binding, since browsers
            // show a title as a tooltip. Title "12" is replaced by macroText(12) and kept as
            // tmptitle "12"; a later binding finds no title and reads the number back from there.
            if (!title.empty()) {
                span->setInnerText(macroText(std::atoi(title.c_str())));
                span->removeAttribute("title");
                span->setAttribute("tmptitle", title);
            } else {
                span->setInnerText(macroText(std::atoi(span->getAttribute("tmptitle").c_str())));
            }
        } else if (id == "rofield") {
            // Without this test a second binding would overwrite the saved tmptitle with "".
            if (!title.empty()) {
                span->removeAttribute("title");
                span->setAttribute("tmptitle", title);
            }
            MVFormFieldElementPtr fieldElement = fieldElementOf(span);
            if (!fieldElement.isNull()) {
                // The span shows its value but is no candidate for focus or tab order. An editable
                // field can still supply m_formSync through bindFormField.
                bool editable = false;
                bindFormField(fieldElement, editable);
            }
        } else if (id == "platform") {
            const int platform = DataMgmt::MavletConfiguration::getInstance().getPlatform();
            // Platform 0 empties the mac_only spans and platform 1 the win_only ones; with any
            // other number both keep their text.
            if ((title == "mac_only" && platform == 0) || (title == "win_only" && platform == 1))
                span->setInnerText("");
        }
    }
}

void HtmlPageBinder::bindAnchors() {
    for (const HtmlElementPtr& anchor : collect(m_document->getElementsByTagName("a"))) {
        if (MVButtonElement::isButton(anchor)) {
            disableUnavailableButton(anchor);
            continue;
        }
        const std::string href = anchor->getAttribute("href");
        // Only the first pair of braces is expanded. If macro 12 reads "A B", "view?id={12}&x=1"
        // has its braces at 8 and 11 and becomes "view?id=A%20B&x=1". Braces inside the macro text
        // are encoded, so they cannot pass for a macro when the page is bound again.
        const std::string::size_type open = href.find('{');
        const std::string::size_type close = href.find('}');
        // A "}" before the first "{" is no macro.
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        const int number = std::atoi(href.substr(open + 1, close - open - 1).c_str());
        anchor->setAttribute("href", href.substr(0, open) + percentEncoded(macroText(number)) +
                                         href.substr(close + 1));
    }
}

void HtmlPageBinder::mapFieldToCopy(const Primitives::MVImmutableFormIdentifier& form, int& copy,
                                    int& field) {
    // Both properties are read as unsigned 16-bit numbers, so a stored -1 counts as 65535.
    const auto a = static_cast<std::uint16_t>(m_taxReturn.getMVInt16Property("ui_prop_interview_instance"));
    const auto b = static_cast<std::uint16_t>(m_taxReturn.getMVInt16Property("ui_prop_form_copy"));
    // The larger number wins, but only when a is set: 2 and 5 give 5, 3 and 1 give 3, while 0 and
    // 5 give 0.
    const int instance = a != 0 && b > a ? b : a;
    // Starts as the field itself, so a field that the return does not remap keeps its number.
    Primitives::MVImmutableIdentifier mapped(field);
    m_taxReturn.mapFormField(form, instance, Primitives::MVImmutableIdentifier(field), copy, mapped);
    field = mapped.getImmutableID();
    // A form limited to one copy always uses copy 1. Otherwise the copy may go at most one past
    // those that exist: with 3 copies, 9 becomes 4. Zero is not raised here; bindFormField does
    // that.
    if (m_taxReturn.getMaxCopies(form) <= 1)
        copy = 1;
    else if (copy > m_taxReturn.getFormCount(form) + 1)
        copy = m_taxReturn.getFormCount(form) + 1;
}

DataMgmt::FormFieldHandle HtmlPageBinder::bindFormField(const MVFormFieldElementPtr& fieldElement,
                                                        bool& editable) {
    const Primitives::MVImmutableFormIdentifier formId(fieldElement->getFormId(), false);
    const int fieldId = fieldElement->getFieldId();
    int copy = static_cast<std::uint16_t>(m_formCopy);
    int mappedField = fieldId;
    mapFieldToCopy(formId, copy, mappedField);
    // Copies count from 1, so 0 means the first.
    if (copy == 0)
        copy = 1;
    // The element has to name the field whose value it is about to show.
    if (mappedField != fieldId)
        fieldElement->setFormFieldId(mappedField);
    const DataMgmt::FormFieldHandle field = m_taxReturn.getTaxForm(formId, copy).getFormField(mappedField);
    // Set before the early return below, so the caller has a valid flag for form-sync elements
    // too.
    editable = !field.isCalculated() && !field.isNoEntry();
    fieldElement->initialize(field);

    const int kind = fieldElement->getElementType();
    // A form-sync element shows no value. It replaces m_formSync outright, whereas an ordinary
    // field fills it only while empty, so a form-sync element prevails wherever it stands, and the
    // last of several stays.
    if (kind == kFormSyncElement) {
        m_formSync =
            GlyphMgmt::FormSyncInfoPtr(new GlyphMgmt::FormSyncInfo(m_taxReturn, formId, mappedField));
        return field;
    }
    const Primitives::StringPtr value = field.getData(true);
    const std::string text = value.isNull() ? std::string() : *value;
    if (kind == kTextElement) {
        const int maxLength = fieldElement->getMaxLength();
        // The marker needs a free place, so a value that already fills the input is shown bare:
        // with maxLength 8, "12345678" gets no marker.
        if ((field.isItemized() || field.isTentative()) && !text.empty() &&
            static_cast<int>(text.size()) < maxLength)
            showValue(fieldElement, Primitives::StringPtr(new std::string(
                                        markedValue(text, maxLength, field.isText(), field.isTentative()))));
        else
            showValue(fieldElement, value);
    } else {
        showValue(fieldElement, value);
    }
    // The first editable field bound becomes the sync target, unless an earlier element has
    // already supplied one.
    if (editable && m_formSync.isNull())
        m_formSync =
            GlyphMgmt::FormSyncInfoPtr(new GlyphMgmt::FormSyncInfo(m_taxReturn, formId, mappedField));
    return field;
}

} // namespace HTMLMgmt
