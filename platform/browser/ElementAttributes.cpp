/*
 * Keeps an element's attribute list and its live state (typed value, checked, selected, numeric
 * colours) and answers attribute and style colour calls from both. A set call turns the name and
 * VARIANT into text and a truth, then changes the live fields, the list or both. Changes are then
 * reported to the document, as stateChanged where the element keeps its layout and contentChanged
 * where its size or content may differ. initLiveState fills the live fields from the markup, so it
 * needs the attributes, and for a textarea the child nodes, in place first.
 */
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/Strings.h"

#include <cstdio>

// Attributes and the live state behind them, with the answers the real
// control gives: boolean attributes as VT_BOOL of the live state, numeric
// ones as VT_I4, "value" as what the user typed or a program set.

namespace browser {

namespace {

// The comparison is exact, so callers must pass a name already in lower case.
bool isBooleanAttribute(std::u16string_view name) {
    return name == u"checked" || name == u"disabled" || name == u"selected" || name == u"readonly" ||
           name == u"multiple";
}

bool isNumericAttribute(std::u16string_view name) {
    return name == u"maxlength" || name == u"tabindex" || name == u"size" || name == u"rows" ||
           name == u"cols";
}

// What a value given to setAttribute reads as, as text and as a truth.
bool variantText(const VARIANT& value, std::u16string& text, bool& truth) {
    // One level of VT_BYREF is followed. A type outside the switch returns false and leaves text
    // and truth as the caller set them.
    const VARIANT* v = &value;
    if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal != nullptr)
        v = v->pvarVal;
    switch (v->vt) {
    case VT_BSTR:
        text = fromBstr(v->bstrVal);
        // Any non-empty string counts as true, so the text "false" sets a boolean attribute, while
        // VT_BOOL false and VT_I4 0 clear it.
        truth = !text.empty();
        return true;
    case VT_BOOL:
        truth = v->boolVal != VARIANT_FALSE;
        text = truth ? u"true" : u"false";
        return true;
    case VT_I4:
        text = decimal(v->lVal);
        truth = v->lVal != 0;
        return true;
    case VT_I2:
        text = decimal(v->iVal);
        truth = v->iVal != 0;
        return true;
    case VT_EMPTY:
    case VT_NULL:
        text.clear();
        truth = false;
        return true;
    default:
        return false;
    }
}

// Overwrites the VARIANT without clearing it, so it must hold nothing that needs freeing;
// getAttribute runs VariantInit first.
void setBool(VARIANT* value, bool state) {
    value->vt = VT_BOOL;
    value->boolVal = state ? VARIANT_TRUE : VARIANT_FALSE;
}

// The new string belongs to the VARIANT afterwards, and whoever receives it frees it with
// VariantClear.
void putText(VARIANT* value, std::u16string_view text) {
    value->vt = VT_BSTR;
    value->bstrVal = toBstr(text);
}

// The text of the text nodes inside an element, in order.
std::u16string textInside(const Node& node) {
    std::u16string text;
    // An explicit stack replaces recursion, so deeply nested markup cannot exhaust the call stack.
    std::vector<const Node*> stack{&node};
    while (!stack.empty()) {
        const Node* current = stack.back();
        stack.pop_back();
        if (current->kind() == Node::Kind::Text)
            text += current->text();
        const auto& children = current->children();
        // Children go on in reverse so that the first child is popped first, which keeps the text
        // in document order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return text;
}

// Declarations of a style attribute: "name:value;name:value".
std::u16string withDeclaration(std::u16string_view style, std::u16string_view property,
                               std::u16string_view value) {
    // Rebuilds the list with one declaration replaced, appended or, for an empty value, removed.
    // With "color:red; width:5px", property "color" and value "#0000FF" the result is
    // "color:#0000FF;width:5px".
    std::u16string result;
    bool replaced = false;
    std::size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. A trailing semicolon gives one
    // more round at start == size, whose empty piece is skipped.
    while (start <= style.size()) {
        std::size_t end = style.find(u';', start);
        if (end == std::u16string_view::npos)
            end = style.size();
        const std::u16string_view declaration = trimSpaces(style.substr(start, end - start));
        start = end + 1;
        if (declaration.empty())
            continue;
        const std::size_t colon = declaration.find(u':');
        // Without a colon find gives npos, and substr then takes the whole declaration as the
        // name.
        const std::u16string_view name = trimSpaces(declaration.substr(0, colon));
        std::u16string piece(declaration);
        if (equalsNoCase(name, property)) {
            // The first match takes the new value and later duplicates are dropped; with an empty
            // value every match is dropped.
            if (replaced || value.empty())
                continue;
            piece = std::u16string(property) + u":" + std::u16string(value);
            replaced = true;
        }
        if (!result.empty())
            result += u';';
        result += piece;
    }
    // The property was not in the list, so it goes at the end.
    if (!replaced && !value.empty()) {
        if (!result.empty())
            result += u';';
        result += std::u16string(property) + u":" + std::u16string(value);
    }
    return result;
}

// Gives the trimmed value of the first declaration that matches, or empty text when there is none;
// pieces without a colon are passed over.
std::u16string declarationValue(std::u16string_view style, std::u16string_view property) {
    std::size_t start = 0;
    while (start < style.size()) {
        std::size_t end = style.find(u';', start);
        if (end == std::u16string_view::npos)
            end = style.size();
        const std::u16string_view declaration = style.substr(start, end - start);
        start = end + 1;
        const std::size_t colon = declaration.find(u':');
        if (colon == std::u16string_view::npos)
            continue;
        if (equalsNoCase(trimSpaces(declaration.substr(0, colon)), property))
            return std::u16string(trimSpaces(declaration.substr(colon + 1)));
    }
    return {};
}

std::u16string_view colorProperty(bool background) {
    return background ? u"background-color" : u"color";
}

// Elements drawn as controls take their colours from the DOM when they are
// drawn, so a colour set through their style needs no new layout.
bool drawnAsControl(const Element& element) {
    return element.is(u"input") || element.is(u"select") || element.is(u"textarea");
}

// An input whose value is its label: a new value changes its size.
bool isLabelledButton(const Element& element) {
    if (!element.is(u"input"))
        return false;
    const std::u16string type = element.inputType();
    return type == u"submit" || type == u"reset" || type == u"button";
}

} // namespace

// A missing or blank type reads as "text". Other types come back trimmed and in lower case,
// unknown ones included, so callers can compare exactly: " CheckBox " gives "checkbox".
std::u16string Element::inputType() const {
    const std::u16string* type = findAttribute(u"type");
    if (type == nullptr || trimSpaces(*type).empty())
        return u"text";
    return lowerAscii(trimSpaces(*type));
}

// The pointer leads into m_attributes, so it must not be used after putAttribute or dropAttribute
// has changed the list. Null means the attribute is absent, which differs from present but empty.
const std::u16string* Element::findAttribute(std::u16string_view name) const {
    for (const Attribute& attribute : m_attributes) {
        if (equalsNoCase(attribute.name, name))
            return &attribute.value;
    }
    return nullptr;
}

// An existing entry keeps its position and the spelling of its name; only the value is replaced.
void Element::putAttribute(std::u16string_view name, std::u16string value) {
    for (Attribute& attribute : m_attributes) {
        if (equalsNoCase(attribute.name, name)) {
            attribute.value = std::move(value);
            return;
        }
    }
    m_attributes.push_back({std::u16string(name), std::move(value)});
}

bool Element::dropAttribute(std::u16string_view name) {
    for (auto it = m_attributes.begin(); it != m_attributes.end(); ++it) {
        if (equalsNoCase(it->name, name)) {
            // erase invalidates the iterator, so the loop has to end here.
            m_attributes.erase(it);
            return true;
        }
    }
    return false;
}

void Element::initLiveState() {
    if (is(u"input")) {
        const std::u16string* value = findAttribute(u"value");
        m_value = value != nullptr ? *value : std::u16string();
        m_checked = findAttribute(u"checked") != nullptr;
    } else if (is(u"textarea")) {
        // At most one line break is removed below, with the pair tested first so that it goes as a
        // unit: "\r\n\r\nHi" becomes "\r\nHi".
        m_value = textInside(*this);
        // The line break right after the start tag is not part of the text.
        if (m_value.starts_with(u"\r\n"))
            m_value.erase(0, 2);
        else if (m_value.starts_with(u"\n") || m_value.starts_with(u"\r"))
            m_value.erase(0, 1);
    } else if (is(u"option")) {
        // Siblings are not looked at, so several options can start out selected;
        // selectedOptionIndex then reports the first.
        m_selected = findAttribute(u"selected") != nullptr;
    }
}

// Gives the current value by kind of element: live text for input and textarea, the chosen
// option's value for select, and the plain attribute for everything else.
std::u16string Element::formValue() const {
    if (is(u"input")) {
        // A checkbox or radio button without a value attribute answers "on" whether or not it is
        // checked; m_checked is not consulted here.
        const std::u16string type = inputType();
        if ((type == u"checkbox" || type == u"radio") && findAttribute(u"value") == nullptr)
            return u"on";
        return m_value;
    }
    if (is(u"textarea"))
        return m_value;
    if (is(u"option")) {
        // An option without a value attribute is known by its trimmed text.
        const std::u16string* value = findAttribute(u"value");
        return value != nullptr ? *value : std::u16string(trimSpaces(innerText()));
    }
    if (is(u"select")) {
        const std::vector<Element*> choices = options();
        // The index comes from a second walk over the same unchanged tree, so it fits the choices
        // list; -1 means nothing is selected and gives empty text.
        const LONG index = selectedOptionIndex();
        return index >= 0 ? choices[static_cast<std::size_t>(index)]->formValue() : std::u16string();
    }
    const std::u16string* value = findAttribute(u"value");
    return value != nullptr ? *value : std::u16string();
}

// A select takes the first option whose formValue equals the text exactly, case included. An input
// gets both the attribute and the live value, a textarea just the live value and an option just
// the attribute.
void Element::setFormValue(std::u16string value) {
    if (is(u"select")) {
        const std::vector<Element*> choices = options();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i]->formValue() == value) {
                selectOptionIndex(static_cast<LONG>(i));
                return;
            }
        }
        // No option matches, so the selection stays as it was and the document is not told.
        return;
    }
    // This copies the value and must come before the move into m_value below.
    if (is(u"input") || is(u"option"))
        putAttribute(u"value", value);
    if (is(u"input") || is(u"textarea")) {
        m_value = std::move(value);
        // In the focused element the caret goes to the end of the new text, since old offsets
        // might lie beyond it. The size is read from m_value because value has been moved from.
        if (document().activeElement() == this)
            document().setSelection(static_cast<LONG>(m_value.size()), static_cast<LONG>(m_value.size()));
        if (isLabelledButton(*this))
            document().contentChanged(this);
        else
            document().stateChanged(this);
    }
}

// Checking a radio button clears the rest of its group even if this one was already checked, but
// this element is reported only when its own state changed.
void Element::setChecked(bool checked) {
    const bool changed = m_checked != checked;
    m_checked = checked;
    if (checked && is(u"input") && inputType() == u"radio")
        uncheckRadioGroup();
    if (changed)
        document().stateChanged(this);
}

// Unlike setChecked, this leaves the other radio buttons of the group as they are.
void Element::setCheckedOnly(bool checked) {
    if (m_checked == checked)
        return;
    m_checked = checked;
    document().stateChanged(this);
}

void Element::uncheckRadioGroup() {
    // A radio button with no name, or an empty one, belongs to no group and clears nothing.
    const std::u16string* name = findAttribute(u"name");
    if (name == nullptr || name->empty())
        return;
    // The group is the radio buttons of the same name in the same form (or
    // outside every form).
    auto formOf = [](const Element* element) -> const Element* {
        for (const Element* up = element->parent(); up != nullptr; up = up->parent()) {
            if (up->is(u"form"))
                return up;
        }
        return nullptr;
    };
    // Null stands for outside every form, so two buttons without a form compare as equal here.
    const Element* form = formOf(this);
    for (Element* other : document().elementsInOrder()) {
        if (other == this || !other->is(u"input") || other->inputType() != u"radio")
            continue;
        const std::u16string* otherName = other->findAttribute(u"name");
        // Group names are compared with case, unlike attribute names. Buttons already unchecked
        // are skipped, so the document hears just of real changes.
        if (otherName != nullptr && *otherName == *name && formOf(other) == form && other->m_checked) {
            other->m_checked = false;
            document().stateChanged(other);
        }
    }
}

void Element::setSelected(bool selected) {
    m_selected = selected;
    // The select may be several levels up, with other elements between it and the option, so the
    // walk goes on until one is found or the tree ends.
    Element* select = parent();
    while (select != nullptr && !select->is(u"select"))
        select = select->parent();
    if (select != nullptr)
        document().stateChanged(select);
    // Deselecting leaves the other options alone, and an option outside a select has no siblings
    // to clear.
    if (!selected || select == nullptr)
        return;
    // Without the multiple attribute one option at most may stay selected, so the others are
    // cleared directly, without a call to setSelected for each.
    if (select->findAttribute(u"multiple") == nullptr) {
        for (Element* option : select->options()) {
            if (option != this)
                option->m_selected = false;
        }
    }
}

// Wider than isTextField: hidden inputs, input buttons, button elements and the body count here as
// well.
bool Element::isTextEditElement() const {
    if (is(u"input")) {
        const std::u16string type = inputType();
        return type != u"checkbox" && type != u"radio" && type != u"image" && type != u"file";
    }
    return is(u"textarea") || is(u"button") || is(u"body");
}

// Excludes the listed types and accepts the rest, so "password" and any unknown type count as text
// fields.
bool Element::isTextField() const {
    if (is(u"textarea"))
        return true;
    if (!is(u"input"))
        return false;
    const std::u16string type = inputType();
    return type != u"checkbox" && type != u"radio" && type != u"image" && type != u"file" &&
           type != u"hidden" && type != u"button" && type != u"submit" && type != u"reset";
}

std::u16string Element::editText() const {
    return isTextField() ? m_value : std::u16string();
}

// Changes the live text alone: unlike setFormValue it neither writes the value attribute nor moves
// the selection.
void Element::setEditText(std::u16string text) {
    if (!isTextField())
        return;
    m_value = std::move(text);
    document().stateChanged(this);
}

// Being disabled wins over everything else, a tabindex included. Elements not focusable by kind
// become so through a tabindex, and links need an href.
bool Element::isFocusable() const {
    if (isDisabled())
        return false;
    if (is(u"input"))
        return inputType() != u"hidden";
    if (is(u"select") || is(u"textarea") || is(u"button") || is(u"body"))
        return true;
    if ((is(u"a") || is(u"area")) && findAttribute(u"href") != nullptr)
        return true;
    return hasTabIndexAttribute();
}

// A missing or unreadable tabindex gives 0. Numbers outside the SHORT range are clamped before the
// cast, so 40000 gives 32767 instead of wrapping to a negative index.
SHORT Element::tabIndexValue() const {
    const std::u16string* text = findAttribute(u"tabindex");
    LONG value = 0;
    if (text == nullptr || !parseLeadingInt(*text, value))
        return 0;
    if (value < -32768)
        return -32768;
    if (value > 32767)
        return 32767;
    return static_cast<SHORT>(value);
}

// Collects options at any depth below this element in document order, pushing children in reverse
// as textInside does. The search does not go inside an option.
std::vector<Element*> Element::options() const {
    std::vector<Element*> found;
    std::vector<Node*> stack(children().rbegin(), children().rend());
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        Element* element = node->asElement();
        if (element == nullptr)
            continue;
        if (element->is(u"option")) {
            found.push_back(element);
            continue;
        }
        const auto& inner = element->children();
        stack.insert(stack.end(), inner.rbegin(), inner.rend());
    }
    return found;
}

// With several options selected the first one counts; -1 means none.
LONG Element::selectedOptionIndex() const {
    const std::vector<Element*> choices = options();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i]->m_selected)
            return static_cast<LONG>(i);
    }
    return -1;
}

// An index that matches no option, such as -1, deselects them all.
void Element::selectOptionIndex(LONG index) {
    const std::vector<Element*> choices = options();
    for (std::size_t i = 0; i < choices.size(); ++i)
        choices[i]->m_selected = static_cast<LONG>(i) == index;
    document().stateChanged(this);
}

// Empty unless the colour was last set as a number; getStyleColor then falls back to the style
// text.
std::optional<LONG> Element::styleNumber(bool background) const {
    return background ? m_backgroundColor : m_color;
}

// Writes the colour into the style attribute and, for a number, also remembers it so that
// getStyleColor can return the same number.
void Element::setStyleColor(bool background, const VARIANT& color) {
    std::optional<LONG>& stored = background ? m_backgroundColor : m_color;
    std::u16string text;
    if (color.vt == VT_I4 || color.vt == VT_I2) {
        const LONG number = color.vt == VT_I4 ? color.lVal : color.iVal;
        // Exactly enough for "#", six digits and the terminator.
        char hex[8];
        // Each byte is masked to two digits, so 0xFF8000 becomes "#FF8000". Bits above the low 24
        // are left out of the text but stay in the stored number.
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<unsigned>((number >> 16) & 0xFF),
                      static_cast<unsigned>((number >> 8) & 0xFF), static_cast<unsigned>(number & 0xFF));
        text = fromAscii(hex);
        stored = number;
    } else {
        bool truth = false;
        variantText(color, text, truth);
        // A remembered number would hide the new text from getStyleColor, so it is forgotten.
        stored.reset();
    }
    const std::u16string* style = findAttribute(u"style");
    // Empty text removes the declaration, and a style left with none is dropped as an attribute.
    // The list is changed directly because setAttribute would reset both remembered numbers.
    const std::u16string updated =
        withDeclaration(style != nullptr ? *style : u"", colorProperty(background), text);
    if (updated.empty())
        dropAttribute(u"style");
    else
        putAttribute(u"style", updated);
    if (drawnAsControl(*this) && (color.vt == VT_I4 || color.vt == VT_I2))
        document().stateChanged(this);
    else
        document().contentChanged(this);
}

HRESULT Element::getStyleColor(bool background, VARIANT* color) const {
    if (color == nullptr)
        return E_POINTER;
    VariantInit(color);
    // A remembered number comes back as VT_I4. Otherwise the answer is text from the style
    // attribute, empty when the property is not there.
    if (const std::optional<LONG> number = styleNumber(background)) {
        color->vt = VT_I4;
        color->lVal = *number;
        return S_OK;
    }
    const std::u16string* style = findAttribute(u"style");
    putText(color, style != nullptr ? declarationValue(*style, colorProperty(background)) : std::u16string());
    return S_OK;
}

HRESULT Element::getAttribute(BSTR nameText, LONG, VARIANT* value) {
    if (value == nullptr)
        return E_POINTER;
    VariantInit(value);
    // Lower case is needed for the exact comparisons below.
    const std::u16string name = lowerAscii(fromBstr(nameText));
    if (name.empty())
        return E_INVALIDARG;
    const std::u16string* raw = findAttribute(name);
    if (isBooleanAttribute(name)) {
        // checked and selected answer from the live fields, the other boolean names from the
        // presence of the attribute. A box marked checked in the page and then cleared gives
        // VT_BOOL false; one with neither attribute nor check gives VT_NULL.
        const bool live = name == u"checked" ? m_checked : name == u"selected" ? m_selected : raw != nullptr;
        if (raw != nullptr || live)
            setBool(value, live);
        else
            value->vt = VT_NULL;
        return S_OK;
    }
    if (name == u"value" && (is(u"input") || is(u"textarea") || is(u"option") || is(u"select"))) {
        putText(value, formValue());
        return S_OK;
    }
    // The text is converted at each read, and a missing or unreadable number gives VT_NULL, not 0.
    if (isNumericAttribute(name)) {
        LONG number = 0;
        if (raw != nullptr && parseLeadingInt(*raw, number)) {
            value->vt = VT_I4;
            value->lVal = number;
        } else {
            value->vt = VT_NULL;
        }
        return S_OK;
    }
    if (raw != nullptr)
        putText(value, *raw);
    else
        value->vt = VT_NULL;
    return S_OK;
}

HRESULT Element::setAttribute(BSTR nameText, VARIANT value, LONG) {
    const std::u16string name = fromBstr(nameText);
    if (name.empty())
        return E_INVALIDARG;
    std::u16string text;
    bool truth = false;
    // The type is checked before anything changes, so a rejected value leaves the element
    // untouched.
    if (!variantText(value, text, truth))
        return DISP_E_TYPEMISMATCH;
    const std::u16string lower = lowerAscii(name);
    // checked and selected change the live state and leave the attribute list as it is, which is
    // why getAttribute looks at both.
    if (lower == u"checked") {
        setChecked(truth);
    } else if (lower == u"selected") {
        setSelected(truth);
    } else if (isBooleanAttribute(lower)) {
        // Presence alone means true, so the stored value is empty and false removes the entry.
        if (truth)
            putAttribute(name, u"");
        else
            dropAttribute(name);
        if (lower == u"multiple")
            document().contentChanged(this);
        else
            document().stateChanged(this);
    } else if (lower == u"value" && (is(u"input") || is(u"textarea") || is(u"option") || is(u"select"))) {
        setFormValue(text);
    } else {
        putAttribute(name, text);
        // The new style text replaces any colour set earlier as a number, which getStyleColor
        // would otherwise still return.
        if (lower == u"style")
            m_color.reset(), m_backgroundColor.reset();
        document().contentChanged(this);
    }
    return S_OK;
}

HRESULT Element::removeAttribute(BSTR nameText, LONG, VARIANT_BOOL* removed) {
    const std::u16string name = lowerAscii(fromBstr(nameText));
    // had also covers live state below, so removing "checked" from a box that was checked without
    // the attribute still reports true.
    bool had = dropAttribute(name);
    if (name == u"checked") {
        had = had || m_checked;
        m_checked = false;
    } else if (name == u"selected") {
        had = had || m_selected;
        m_selected = false;
    } else if (name == u"value" && is(u"input")) {
        m_value.clear();
    } else if (name == u"style") {
        m_color.reset();
        m_backgroundColor.reset();
    }
    // These names are reported even when nothing was removed, and an option reports through its
    // parent. Other names, and the value of a labelled button, need a new layout and are reported
    // if something was there.
    if (name == u"checked" || name == u"selected" || name == u"disabled" || name == u"readonly" ||
        (name == u"value" && !isLabelledButton(*this)))
        document().stateChanged(is(u"option") && parent() != nullptr ? parent() : this);
    else if (had)
        document().contentChanged(this);
    // The caller may pass null when it does not need the answer.
    if (removed != nullptr)
        *removed = had ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT Element::get_className(BSTR* className) {
    if (className == nullptr)
        return E_POINTER;
    // A missing class attribute gives an empty string and S_OK, not an error.
    const std::u16string* value = findAttribute(u"class");
    *className = toBstr(value != nullptr ? *value : std::u16string());
    return S_OK;
}

HRESULT Element::Style::QueryInterface(REFIID iid, void** object) {
    return answerQuery(this, iid, IID_IHTMLStyle, object);
}

// Style keeps no colour of its own: its four accessors pass to the owning element, with false for
// the text colour and true for the background.
HRESULT Element::Style::put_color(VARIANT color) {
    m_owner.setStyleColor(false, color);
    return S_OK;
}

HRESULT Element::Style::get_color(VARIANT* color) {
    return m_owner.getStyleColor(false, color);
}

HRESULT Element::Style::put_backgroundColor(VARIANT color) {
    m_owner.setStyleColor(true, color);
    return S_OK;
}

HRESULT Element::Style::get_backgroundColor(VARIANT* color) {
    return m_owner.getStyleColor(true, color);
}

} // namespace browser
