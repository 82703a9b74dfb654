#include "platform/browser/ComRef.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/EventObject.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/win32/user/WinUser.h"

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

bool isPushButton(const Element* element) {
    if (element->is(u"button"))
        return true;
    if (!element->is(u"input"))
        return false;
    const std::u16string type = element->inputType();
    return type == u"submit" || type == u"reset" || type == u"button" || type == u"image";
}

// The radio buttons of element's group (same name, same form), in order.
std::vector<Element*> radioGroup(Document& document, const Element* element) {
    std::vector<Element*> group;
    const std::u16string* name = element->findAttribute(u"name");
    auto formOf = [](const Element* e) -> const Element* {
        for (const Element* up = e->parent(); up != nullptr; up = up->parent()) {
            if (up->is(u"form"))
                return up;
        }
        return nullptr;
    };
    if (name == nullptr || name->empty())
        return {const_cast<Element*>(element)};
    const Element* form = formOf(element);
    for (Element* other : document.elementsInOrder()) {
        if (!other->is(u"input") || other->inputType() != u"radio")
            continue;
        const std::u16string* otherName = other->findAttribute(u"name");
        if (otherName != nullptr && *otherName == *name && formOf(other) == form)
            group.push_back(other);
    }
    return group;
}

char16_t foldedLetter(char16_t c) {
    return c < 0x80 ? lowerAscii(c) : c;
}

} // namespace

bool Document::userPress(Element* element) {
    if (element == nullptr || sourceIndexOf(element) < 0 || element->isDisabled())
        return false;
    ComRef<IHTMLDocument2> keep(this);
    if (m_control != nullptr)
        m_control->setFocusDocument(this);
    Element* target = focusTargetOf(element, body());
    return target != nullptr && moveFocus(target, false);
}

bool Document::userClick(Element* element, const MouseInfo& where, bool focusFirst) {
    if (element == nullptr || sourceIndexOf(element) < 0 || element->isDisabled())
        return false;
    ComRef<IHTMLDocument2> keep(this);
    if (focusFirst)
        userPress(element);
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
        const char16_t typed = code == keyCode ? character : 0;
        if (code == VK_TAB)
            moveByTab(modifiers.shift);
        else if (!keyOnControl(code, modifiers, typed))
            editActiveText(code, modifiers, typed);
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

bool Document::keyOnControl(LONG keyCode, KeyModifiers modifiers, char16_t character) {
    Element* active = m_active;
    if (active == nullptr || active->isDisabled())
        return false;
    if (active->is(u"select")) {
        const std::vector<Element*> options = active->options();
        const LONG count = static_cast<LONG>(options.size());
        if (count == 0)
            return false;
        const LONG current = active->selectedOptionIndex();
        LONG next = current;
        switch (keyCode) {
        case VK_UP:
        case VK_LEFT:
            next = current < 0 ? 0 : std::max<LONG>(0, current - 1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            next = std::min<LONG>(count - 1, current + 1);
            break;
        case VK_PRIOR:
            next = std::max<LONG>(0, current - 4);
            break;
        case VK_NEXT:
            next = std::min<LONG>(count - 1, std::max<LONG>(0, current) + 4);
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = count - 1;
            break;
        default: {
            // A letter chooses the next option whose text begins with it.
            if (character <= u' ' || modifiers.ctrl || modifiers.alt)
                return false;
            for (LONG step = 1; step <= count; ++step) {
                const LONG index = (std::max<LONG>(current, -1) + step) % count;
                const std::u16string text(trimSpaces(options[static_cast<std::size_t>(index)]->innerText()));
                if (!text.empty() && foldedLetter(text.front()) == foldedLetter(character)) {
                    next = index;
                    break;
                }
            }
        }
        }
        if (next != current)
            active->selectOptionIndex(next);
        return true;
    }
    const bool toggle =
        active->is(u"input") && (active->inputType() == u"checkbox" || active->inputType() == u"radio");
    if (keyCode == VK_SPACE && (toggle || isPushButton(active))) {
        userClick(active, {}, false);
        return true;
    }
    if (keyCode == VK_RETURN && (isPushButton(active) || linkAround(active) == active)) {
        userClick(active, {}, false);
        return true;
    }
    if (active->is(u"input") && active->inputType() == u"radio" &&
        (keyCode == VK_UP || keyCode == VK_DOWN || keyCode == VK_LEFT || keyCode == VK_RIGHT)) {
        const std::vector<Element*> group = radioGroup(*this, active);
        const auto here = std::find(group.begin(), group.end(), active);
        if (here == group.end() || group.size() < 2)
            return true;
        const bool forward = keyCode == VK_DOWN || keyCode == VK_RIGHT;
        const std::size_t size = group.size();
        std::size_t index = static_cast<std::size_t>(here - group.begin());
        for (std::size_t step = 1; step < size; ++step) {
            index = forward ? (index + 1) % size : (index + size - 1) % size;
            if (!group[index]->isDisabled()) {
                userClick(group[index], {}, true);
                break;
            }
        }
        return true;
    }
    return false;
}

void Document::editActiveText(LONG keyCode, KeyModifiers modifiers, char16_t character) {
    Element* field = m_active;
    if (field == nullptr || !field->isTextField() || field->isDisabled())
        return;
    std::u16string text = field->editText();
    const LONG length = static_cast<LONG>(text.size());
    const LONG start = std::clamp<LONG>(m_selectionStart, 0, length);
    const LONG end = std::clamp<LONG>(m_selectionEnd, start, length);
    const LONG caret = std::clamp<LONG>(m_selectionCaret, start, end);
    // Moving keys: with Shift the caret takes the selection along from its
    // other end; without, a selection collapses.
    auto moveTo = [&](LONG to, bool collapseLeft) {
        if (modifiers.shift) {
            const LONG anchor = caret == start ? end : start;
            extendSelection(anchor, to);
        } else if (start != end && (keyCode == VK_LEFT || keyCode == VK_RIGHT)) {
            const LONG edge = collapseLeft ? start : end;
            setSelection(edge, edge);
        } else {
            setSelection(to, to);
        }
    };
    // Up and Down keep the column in the line above or below (lines end at
    // line breaks).
    auto lineStartOf = [&](LONG position) {
        LONG p = position;
        while (p > 0 && text[static_cast<std::size_t>(p - 1)] != u'\n' &&
               text[static_cast<std::size_t>(p - 1)] != u'\r')
            --p;
        return p;
    };
    auto lineEndOf = [&](LONG position) {
        LONG p = position;
        while (p < length && text[static_cast<std::size_t>(p)] != u'\r' &&
               text[static_cast<std::size_t>(p)] != u'\n')
            ++p;
        return p;
    };
    switch (keyCode) {
    case VK_LEFT:
        moveTo(std::max<LONG>(0, caret - 1), true);
        return;
    case VK_RIGHT:
        moveTo(std::min(length, caret + 1), false);
        return;
    case VK_HOME:
        moveTo(field->is(u"textarea") && !modifiers.ctrl ? lineStartOf(caret) : 0, true);
        return;
    case VK_END:
        moveTo(field->is(u"textarea") && !modifiers.ctrl ? lineEndOf(caret) : length, false);
        return;
    case VK_UP:
    case VK_DOWN: {
        if (!field->is(u"textarea"))
            return;
        const LONG lineStart = lineStartOf(caret);
        const LONG column = caret - lineStart;
        LONG target = caret;
        if (keyCode == VK_UP) {
            if (lineStart == 0)
                return;
            LONG previousEnd = lineStart - 1;
            if (previousEnd > 0 && text[static_cast<std::size_t>(previousEnd)] == u'\n' &&
                text[static_cast<std::size_t>(previousEnd - 1)] == u'\r')
                --previousEnd;
            const LONG previousStart = lineStartOf(previousEnd);
            target = std::min(previousStart + column, previousEnd);
        } else {
            const LONG lineEnd = lineEndOf(caret);
            if (lineEnd == length)
                return;
            LONG nextStart = lineEnd + 1;
            if (text[static_cast<std::size_t>(lineEnd)] == u'\r' && nextStart < length &&
                text[static_cast<std::size_t>(nextStart)] == u'\n')
                ++nextStart;
            target = std::min(nextStart + column, lineEndOf(nextStart));
        }
        moveTo(target, keyCode == VK_UP);
        return;
    }
    default:
        break;
    }
    // Ctrl+A selects the field's whole text.
    if (keyCode == 'A' && modifiers.ctrl && !modifiers.alt) {
        setSelection(0, length);
        return;
    }
    if (field->isReadOnly())
        return;
    auto replace = [&](LONG from, LONG to, std::u16string_view inserted) {
        std::u16string changed = text;
        changed.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), inserted);
        // A text input takes no more characters than its maxlength allows:
        // one more rings the bell and changes nothing.
        LONG limit = 0;
        const std::u16string* maxLength = field->findAttribute(u"maxlength");
        if (field->is(u"input") && maxLength != nullptr && parseLeadingInt(*maxLength, limit) && limit > 0 &&
            static_cast<LONG>(changed.size()) > limit && changed.size() > text.size()) {
            MessageBeep(0);
            return;
        }
        field->setEditText(std::move(changed));
        const LONG at = from + static_cast<LONG>(inserted.size());
        setSelection(at, at);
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
    // The option is chosen with a click of the select's own, as the control
    // raises it for the choice from its drop-down list: the page learns of
    // the choice at once, not only when the select is left.
    if (sourceIndexOf(select) >= 0) {
        ComRef<EventObject> click = ComRef<EventObject>::adopt(EventObject::create(select));
        fireEvent(select, DISPID_HTMLELEMENTEVENTS2_ONCLICK, *click.get());
    }
    return true;
}

} // namespace browser
