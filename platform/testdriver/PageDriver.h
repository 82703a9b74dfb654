#pragma once

// Acting on the page a browser control shows as a person would: find its
// elements by id, click, right-click, focus, select text or a control,
// choose an option, press keys and type, leave the page; and read the page
// back. Each action ends by pumping, so that what the browser posted (page
// loads after a followed link) has arrived. The browser may be any control:
// the one a view hosts or the one a BrowserDriver hosts.
//
// Whoever links this links platform_browser too.

#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/browser/UserInput.h"
#include "platform/browser/WebBrowser.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <functional>
#include <string>
#include <string_view>

namespace testdriver {

class PageDriver {
public:
    // pump runs what the browser posted until nothing is left (for a view:
    // the message loop until idle).
    PageDriver(IWebBrowser2* browser, std::function<void()> pump)
        : m_browser(browser), m_pump(std::move(pump)) {}
    virtual ~PageDriver() = default;
    PageDriver(const PageDriver&) = delete;
    PageDriver& operator=(const PageDriver&) = delete;

    IWebBrowser2* browser() const { return m_browser; }

    // The top document (no reference), or nullptr.
    IHTMLDocument2* document() const {
        browser::ComRef<IDispatch> shown;
        m_browser->get_Document(shown.put());
        return static_cast<IHTMLDocument2*>(static_cast<IDispatch*>(shown.get()));
    }

    // The element whose id (or name) is id, in document (the top one by default).
    browser::ComRef<IHTMLElement> element(std::string_view id, IHTMLDocument2* in = nullptr) const {
        browser::ComRef<IHTMLElement> found;
        IHTMLDocument2* page = in != nullptr ? in : document();
        if (page == nullptr)
            return found;
        browser::ComRef<IHTMLElementCollection> all;
        page->get_all(all.put());
        VARIANT name = text(id);
        VARIANT index;
        VariantInit(&index);
        browser::ComRef<IDispatch> item;
        all->item(name, index, item.put());
        VariantClear(&name);
        if (item)
            item->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(found.put()));
        return found;
    }

    // The first element of the document (the top one by default), in
    // document order, that `matches` accepts; empty when none does.
    browser::ComRef<IHTMLElement> firstElement(const std::function<bool(IHTMLElement*)>& matches,
                                               IHTMLDocument2* in = nullptr) const {
        IHTMLDocument2* page = in != nullptr ? in : document();
        if (page == nullptr)
            return {};
        browser::ComRef<IHTMLElementCollection> all;
        page->get_all(all.put());
        LONG count = 0;
        all->get_length(&count);
        for (LONG i = 0; i < count; ++i) {
            VARIANT index;
            VariantInit(&index);
            index.vt = VT_I4;
            index.lVal = i;
            VARIANT none;
            VariantInit(&none);
            browser::ComRef<IDispatch> item;
            all->item(index, none, item.put());
            browser::ComRef<IHTMLElement> element;
            if (item)
                item->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(element.put()));
            if (element && matches(element.get()))
                return element;
        }
        return {};
    }

    // An attribute as the program's DOM layer reads it: text as it is,
    // "true"/"false" for booleans, numbers in decimal, "" when absent.
    static std::string attribute(IHTMLElement* element, std::string_view name) {
        BSTR nameText = bstr(name);
        VARIANT value;
        VariantInit(&value);
        element->getAttribute(nameText, 0, &value);
        SysFreeString(nameText);
        std::string result;
        if (value.vt == VT_BSTR)
            result = browser::narrowBytes(browser::fromBstr(value.bstrVal));
        else if (value.vt == VT_BOOL)
            result = value.boolVal == VARIANT_TRUE ? "true" : "false";
        else if (value.vt == VT_I4)
            result = std::to_string(value.lVal);
        VariantClear(&value);
        return result;
    }
    std::string attribute(std::string_view id, std::string_view name) const {
        browser::ComRef<IHTMLElement> found = element(id);
        return found ? attribute(found.get(), name) : "";
    }

    static std::string innerText(IHTMLElement* element) {
        BSTR text = nullptr;
        element->get_innerText(&text);
        std::string result = browser::narrowBytes(browser::fromBstr(text));
        SysFreeString(text);
        return result;
    }

    // The id of the element that has the focus ("" for none or no id).
    std::string activeId() const {
        browser::ComRef<IHTMLElement> active;
        if (IHTMLDocument2* page = document())
            page->get_activeElement(active.put());
        return active ? attribute(active.get(), "id") : "";
    }

    // What a user does, on the element with the given id of the top document.
    bool click(std::string_view id, const browser::MouseInfo& where = {}) {
        return act(id, [&](IHTMLElement* e) { return browser::click(e, where); });
    }
    bool rightClick(std::string_view id, const browser::MouseInfo& where) {
        return act(id, [&](IHTMLElement* e) { return browser::rightClick(e, where); });
    }
    bool focus(std::string_view id) {
        return act(id, [](IHTMLElement* e) { return browser::focus(e); });
    }
    bool selectText(std::string_view id, LONG start, LONG end) {
        return act(id, [&](IHTMLElement* e) { return browser::selectText(e, start, end); });
    }
    bool selectControl(std::string_view id) {
        return act(id, [](IHTMLElement* e) { return browser::selectControl(e); });
    }
    bool chooseOption(std::string_view id, LONG index) {
        return act(id, [&](IHTMLElement* e) { return browser::chooseOption(e, index); });
    }
    // Keys go to the document that has the focus, as from the browser's window.
    void pressKey(LONG keyCode, browser::KeyModifiers modifiers = {}, char16_t character = 0) {
        browser::pressKey(m_browser, keyCode, modifiers, character);
        m_pump();
    }
    void type(std::string_view text) {
        browser::typeText(m_browser, browser::widenBytes(text));
        m_pump();
    }
    // The focus leaves the page for another window.
    void leavePage() {
        browser::leavePage(document());
        m_pump();
    }

    void pump() { m_pump(); }

protected:
    static BSTR bstr(std::string_view text) { return browser::toBstr(browser::widenBytes(text)); }

    static VARIANT text(std::string_view value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = bstr(value);
        return v;
    }

private:
    template <class Action> bool act(std::string_view id, Action action) {
        browser::ComRef<IHTMLElement> target = element(id);
        if (!target)
            return false;
        const bool done = action(target.get());
        m_pump();
        return done;
    }

    IWebBrowser2* m_browser;
    std::function<void()> m_pump;
};

} // namespace testdriver
