#include "platform/browser/ComRef.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/EventObject.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"

#include <algorithm>

// What a user's clicks and keys do on a page: the element events in the
// order the real control raises them, then the default actions the
// listeners leave.

namespace browser {

namespace {

// The element a click gives the focus to: the element itself or the nearest
// focusable one around it (a link around an image), else the body.
Element* focusTargetOf(Element* element, Element* body) {
    for (Element* up = element; up != nullptr; up = up->parent()) {
        if (up->isFocusable())
            return up;
    }
    return body;
}

Element* linkAround(Element* element) {
    for (Element* up = element; up != nullptr; up = up->parent()) {
        if (up->is(u"a") && up->findAttribute(u"href") != nullptr)
            return up;
    }
    return nullptr;
}

bool isFormButton(const Element* element) {
    if (element->is(u"button")) {
        const std::u16string* type = element->findAttribute(u"type");
        return type == nullptr || equalsNoCase(*type, u"submit");
    }
    if (!element->is(u"input"))
        return false;
    const std::u16string type = element->inputType();
    return type == u"submit" || type == u"image";
}

bool isTabStop(const Element* element) {
    return element->isFocusable() && !element->is(u"body") && element->tabIndexValue() >= 0;
}

} // namespace

bool Document::userClick(Element* element, const MouseInfo& where) {
    if (element == nullptr || sourceIndexOf(element) < 0 || element->isDisabled())
        return false;
    ComRef<IHTMLDocument2> keep(this);
    if (m_control != nullptr)
        m_control->setFocusDocument(this);
    if (Element* target = focusTargetOf(element, body()))
        moveFocus(target, false);
    if (sourceIndexOf(element) < 0)
        return true;

    // A check box toggles and a radio button checks before onclick; a
    // cancelled click takes that back.
    std::vector<std::pair<Element*, bool>> before;
    if (element->is(u"input")) {
        const std::u16string type = element->inputType();
        if (type == u"checkbox" || type == u"radio") {
            for (Element* input : elementsInOrder()) {
                if (input->is(u"input"))
                    before.emplace_back(input, input->isChecked());
            }
            element->setChecked(type == u"radio" || !element->isChecked());
        }
    }
    ComRef<EventObject> click = ComRef<EventObject>::adopt(EventObject::create(element));
    click->mouse = where;
    if (!fireEvent(element, DISPID_HTMLELEMENTEVENTS2_ONCLICK, *click.get())) {
        for (const auto& [input, checked] : before)
            input->setCheckedOnly(checked);
        return true;
    }
    if (m_control != nullptr && isFormButton(element)) {
        const std::u16string* id = element->findAttribute(u"id");
        const std::u16string* name = element->findAttribute(u"name");
        m_control->formButtonPressed(narrowBytes(id != nullptr ? *id : name != nullptr ? *name : u""));
    }
    if (Element* link = linkAround(element); link != nullptr && m_control != nullptr) {
        const std::u16string* target = link->findAttribute(u"target");
        m_control->followLink(*this, *link->findAttribute(u"href"), target != nullptr ? *target : u"");
    }
    return true;
}

bool Document::userContextMenu(Element* element, const MouseInfo& where) {
    if (element == nullptr || sourceIndexOf(element) < 0)
        return false;
    ComRef<IHTMLDocument2> keep(this);
    ComRef<EventObject> menu = ComRef<EventObject>::adopt(EventObject::create(element));
    menu->mouse = where;
    fireEvent(element, DISPID_HTMLELEMENTEVENTS2_ONCONTEXTMENU, *menu.get());
    return true;
}

void Document::userKey(LONG keyCode, KeyModifiers modifiers, char16_t character) {
    ComRef<IHTMLDocument2> keep(this);
    auto keyTarget = [this]() {
        return m_active != nullptr ? m_active : body() != nullptr ? body() : m_root;
    };
    Element* target = keyTarget();
    if (target == nullptr)
        return;
    ComRef<EventObject> down = ComRef<EventObject>::adopt(EventObject::create(target));
    down->keyCode = keyCode;
    down->modifiers = modifiers;
    if (fireEvent(target, DISPID_HTMLELEMENTEVENTS2_ONKEYDOWN, *down.get())) {
        const LONG code = down->keyCode;
        if (code == VK_TAB)
            moveByTab(modifiers.shift);
        else
            editActiveText(code, code == keyCode ? character : 0);
    }
    Element* upTarget = keyTarget();
    ComRef<EventObject> up = ComRef<EventObject>::adopt(EventObject::create(upTarget));
    up->keyCode = keyCode;
    up->modifiers = modifiers;
    fireEvent(upTarget, DISPID_HTMLELEMENTEVENTS2_ONKEYUP, *up.get());
}

void Document::moveByTab(bool backwards) {
    std::vector<Element*> order;
    for (Element* element : elementsInOrder()) {
        if (isTabStop(element))
            order.push_back(element);
    }
    if (order.empty())
        return;
    // Positive tab indexes first, ascending; then the zeros in source order.
    std::stable_sort(order.begin(), order.end(), [](const Element* a, const Element* b) {
        const SHORT x = a->tabIndexValue();
        const SHORT y = b->tabIndexValue();
        if ((x > 0) != (y > 0))
            return x > 0;
        return x > 0 && x < y;
    });
    const auto current = std::find(order.begin(), order.end(), m_active);
    Element* next = nullptr;
    if (current == order.end())
        next = backwards ? order.back() : order.front();
    else if (backwards)
        next = current == order.begin() ? order.back() : *(current - 1);
    else
        next = current + 1 == order.end() ? order.front() : *(current + 1);
    moveFocus(next, true);
}

void Document::editActiveText(LONG keyCode, char16_t character) {
    Element* field = m_active;
    if (field == nullptr || !field->isTextField() || field->isReadOnly() || field->isDisabled())
        return;
    std::u16string text = field->editText();
    const LONG length = static_cast<LONG>(text.size());
    const LONG start = std::clamp<LONG>(m_selectionStart, 0, length);
    const LONG end = std::clamp<LONG>(m_selectionEnd, start, length);
    auto replace = [&](LONG from, LONG to, std::u16string_view inserted) {
        std::u16string changed = text;
        changed.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), inserted);
        // A text input takes no more characters than its maxlength allows.
        LONG limit = 0;
        const std::u16string* maxLength = field->findAttribute(u"maxlength");
        if (field->is(u"input") && maxLength != nullptr && parseLeadingInt(*maxLength, limit) && limit > 0 &&
            static_cast<LONG>(changed.size()) > limit && changed.size() > text.size())
            return;
        field->setEditText(std::move(changed));
        const LONG caret = from + static_cast<LONG>(inserted.size());
        setSelection(caret, caret);
    };
    switch (keyCode) {
    case VK_BACK:
        if (start != end)
            replace(start, end, u"");
        else if (start > 0)
            replace(start - 1, start, u"");
        return;
    case VK_DELETE:
        if (start != end)
            replace(start, end, u"");
        else if (start < length)
            replace(start, start + 1, u"");
        return;
    case VK_LEFT:
        setSelection(start != end ? start : start - 1, start != end ? start : start - 1);
        return;
    case VK_RIGHT:
        setSelection(start != end ? end : end + 1, start != end ? end : end + 1);
        return;
    case VK_HOME:
        setSelection(0, 0);
        return;
    case VK_END:
        setSelection(length, length);
        return;
    case VK_RETURN:
        if (field->is(u"textarea"))
            replace(start, end, u"\r\n");
        return;
    default:
        if (character >= 0x20)
            replace(start, end, std::u16string_view(&character, 1));
    }
}

bool Document::userSelectText(Element* element, LONG start, LONG end) {
    if (element == nullptr || sourceIndexOf(element) < 0 || element->isDisabled())
        return false;
    ComRef<IHTMLDocument2> keep(this);
    if (m_control != nullptr)
        m_control->setFocusDocument(this);
    if (!moveFocus(element, false) || m_active != element)
        return false;
    setSelection(start, end);
    return true;
}

bool Document::userSelectControl(Element* element) {
    if (element == nullptr || sourceIndexOf(element) < 0)
        return false;
    setControlSelection(element);
    return true;
}

bool Document::userChooseOption(Element* select, LONG index) {
    if (select == nullptr || !select->is(u"select") || sourceIndexOf(select) < 0 || select->isDisabled())
        return false;
    if (index < 0 || static_cast<std::size_t>(index) >= select->options().size())
        return false;
    ComRef<IHTMLDocument2> keep(this);
    if (m_control != nullptr)
        m_control->setFocusDocument(this);
    moveFocus(select, false);
    select->selectOptionIndex(index);
    return true;
}

} // namespace browser
