#include "platform/browser/UserInput.h"

#include "platform/browser/ComRef.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/WebBrowserControl.h"

namespace browser {

namespace {

struct Key {
    LONG code;
    bool shift;
};

// The virtual key that types a character on a US keyboard.
Key keyFor(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return {static_cast<LONG>(c - u'a' + 'A'), false};
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ')
        return {static_cast<LONG>(c), c >= u'A' && c <= u'Z'};
    struct Mapping {
        char16_t plain;
        char16_t shifted;
        LONG code;
    };
    static constexpr Mapping punctuation[] = {
        {u';', u':', 0xBA},  {u'=', u'+', 0xBB}, {u',', u'<', 0xBC}, {u'-', u'_', 0xBD},  {u'.', u'>', 0xBE},
        {u'/', u'?', 0xBF},  {u'`', u'~', 0xC0}, {u'[', u'{', 0xDB}, {u'\\', u'|', 0xDC}, {u']', u'}', 0xDD},
        {u'\'', u'"', 0xDE}, {u'1', u'!', '1'},  {u'2', u'@', '2'},  {u'3', u'#', '3'},   {u'4', u'$', '4'},
        {u'5', u'%', '5'},   {u'6', u'^', '6'},  {u'7', u'&', '7'},  {u'8', u'*', '8'},   {u'9', u'(', '9'},
        {u'0', u')', '0'},
    };
    for (const Mapping& mapping : punctuation) {
        if (c == mapping.plain)
            return {mapping.code, false};
        if (c == mapping.shifted)
            return {mapping.code, true};
    }
    return {0, false};
}

Element* elementOf(IHTMLElement* element) {
    return Element::from(element);
}

} // namespace

bool click(IHTMLElement* element, const MouseInfo& where) {
    Element* target = elementOf(element);
    return target != nullptr && target->document().userClick(target, where);
}

bool rightClick(IHTMLElement* element, const MouseInfo& where) {
    Element* target = elementOf(element);
    return target != nullptr && target->document().userContextMenu(target, where);
}

bool focus(IHTMLElement* element) {
    Element* target = elementOf(element);
    if (target == nullptr || !target->isFocusable() || target->document().sourceIndexOf(target) < 0)
        return false;
    Document& document = target->document();
    ComRef<IHTMLDocument2> keep(&document);
    if (document.control() != nullptr)
        document.control()->setFocusDocument(&document);
    return document.moveFocus(target, false);
}

void leavePage(IHTMLDocument2* page) {
    Document* document = Document::from(page);
    if (document == nullptr)
        return;
    if (document->control() != nullptr)
        document->control()->windowFocusLost();
    else
        document->loseWindowFocus();
}

void pressKey(IHTMLDocument2* page, LONG keyCode, KeyModifiers modifiers, char16_t character) {
    if (Document* document = Document::from(page))
        document->userKey(keyCode, modifiers, character);
}

void pressKey(IWebBrowser2* browser, LONG keyCode, KeyModifiers modifiers, char16_t character) {
    WebBrowserControl* control = WebBrowserControl::from(browser);
    if (control == nullptr)
        return;
    if (Document* document = control->focusDocument())
        document->userKey(keyCode, modifiers, character);
}

void typeText(IWebBrowser2* browser, std::u16string_view text) {
    WebBrowserControl* control = WebBrowserControl::from(browser);
    if (control == nullptr)
        return;
    if (Document* document = control->focusDocument())
        typeText(document, text);
}

void typeText(IHTMLDocument2* page, std::u16string_view text) {
    ComRef<IHTMLDocument2> keep(page);
    for (char16_t c : text) {
        if (c == u'\n') {
            pressKey(page, VK_RETURN);
        } else if (c == u'\t') {
            pressKey(page, VK_TAB);
        } else {
            const Key key = keyFor(c);
            KeyModifiers modifiers;
            modifiers.shift = key.shift;
            pressKey(page, key.code, modifiers, c);
        }
    }
}

bool selectText(IHTMLElement* element, LONG start, LONG end) {
    Element* target = elementOf(element);
    return target != nullptr && target->document().userSelectText(target, start, end);
}

bool selectControl(IHTMLElement* element) {
    Element* target = elementOf(element);
    return target != nullptr && target->document().userSelectControl(target);
}

bool chooseOption(IHTMLElement* select, LONG index) {
    Element* target = elementOf(select);
    return target != nullptr && target->document().userChooseOption(target, index);
}

} // namespace browser
