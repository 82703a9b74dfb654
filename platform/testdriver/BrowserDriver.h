#pragma once

// Driving the embedded browser from tests as a person would: load a page of
// the installation, act on its elements by id, read the page back, and see
// what the browser told its host. The driver is the browser's host: it
// receives the navigation notifications (and can refuse navigations), and
// it closes the browser when it goes.
//
// What the browser posts to the message loop runs when the driver pumps:
// navigate and loadHtml pump before they return. Whoever links this links
// platform_browser too.

#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/browser/TaskQueue.h"
#include "platform/browser/UserInput.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/com/Bstr.h"
#include "platform/com/PersistStreamInit.h"
#include "platform/com/Variant.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace testdriver {

// One notification the browser gave its host, its texts in Windows-1252.
struct BrowserNotice {
    enum class Kind { BeforeNavigate, NavigateComplete, DocumentComplete };
    Kind kind;
    std::string url;
    // Whether it concerns the top document (else a frame).
    bool top;
};

class BrowserDriver : public WebBrowserEvents2 {
public:
    BrowserDriver() : m_control(browser::WebBrowserControl::create()) { m_control->setEvents(this); }
    BrowserDriver(const BrowserDriver&) = delete;
    BrowserDriver& operator=(const BrowserDriver&) = delete;
    virtual ~BrowserDriver() {
        m_control->close();
        m_control->Release();
    }

    IWebBrowser2* browser() const { return m_control; }
    browser::WebBrowserControl& control() const { return *m_control; }
    const std::vector<BrowserNotice>& notices() const { return m_notices; }
    void clearNotices() { m_notices.clear(); }
    // Navigations to an address holding this text are cancelled ("" cancels none).
    void refuseNavigationsTo(std::string text) { m_refused = std::move(text); }

    // Runs what the browser posted until nothing is left.
    static std::size_t pump() { return browser::runPostedTasks(); }

    // Navigates the top document, pumps, and answers the document shown.
    IHTMLDocument2* navigate(std::string_view address, LONG flags = 0) {
        VARIANT url = text(address);
        VARIANT flagValue;
        VariantInit(&flagValue);
        flagValue.vt = VT_I4;
        flagValue.lVal = flags;
        m_control->Navigate2(&url, &flagValue, nullptr, nullptr, nullptr);
        VariantClear(&url);
        pump();
        return document();
    }

    // Replaces the shown document's content by the HTML text through the
    // document's stream interface (as a view loads HTML text) and pumps;
    // "about:blank" is shown first when there is no document yet.
    IHTMLDocument2* loadHtml(std::string_view html) {
        if (document() == nullptr)
            navigate("about:blank");
        browser::ComRef<IPersistStreamInit> persist;
        document()->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(persist.put()));
        browser::ComRef<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
        ULONG written = 0;
        stream->Write(html.data(), static_cast<ULONG>(html.size()), &written);
        stream->Write("", 1, &written);
        rewind(stream.get());
        persist->InitNew();
        persist->Load(stream.get());
        pump();
        return document();
    }

    // The top document (no reference), or nullptr.
    IHTMLDocument2* document() const {
        browser::ComRef<IDispatch> shown;
        m_control->get_Document(shown.put());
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

    static std::string innerText(IHTMLElement* element) {
        BSTR text = nullptr;
        element->get_innerText(&text);
        std::string result = browser::narrowBytes(browser::fromBstr(text));
        SysFreeString(text);
        return result;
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
        browser::pressKey(browser(), keyCode, modifiers, character);
        pump();
    }
    void type(std::string_view text) {
        browser::typeText(browser(), browser::widenBytes(text));
        pump();
    }
    void leavePage() {
        browser::leavePage(document());
        pump();
    }

    // WebBrowserEvents2
    void BeforeNavigate2(IDispatch* pDisp, VARIANT* URL, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                         VARIANT_BOOL* Cancel) override {
        const std::string url = urlOf(URL);
        m_notices.push_back({BrowserNotice::Kind::BeforeNavigate, url, isTop(pDisp)});
        if (!m_refused.empty() && url.find(m_refused) != std::string::npos)
            *Cancel = VARIANT_TRUE;
    }
    void NavigateComplete2(IDispatch* pDisp, VARIANT* URL) override {
        m_notices.push_back({BrowserNotice::Kind::NavigateComplete, urlOf(URL), isTop(pDisp)});
    }
    void DocumentComplete(IDispatch* pDisp, VARIANT* URL) override {
        m_notices.push_back({BrowserNotice::Kind::DocumentComplete, urlOf(URL), isTop(pDisp)});
    }

private:
    template <class Action> bool act(std::string_view id, Action action) {
        browser::ComRef<IHTMLElement> target = element(id);
        if (!target)
            return false;
        const bool done = action(target.get());
        pump();
        return done;
    }

    static void rewind(IStream* stream) {
        LARGE_INTEGER start;
        start.QuadPart = 0;
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
    }

    bool isTop(IDispatch* pDisp) const { return pDisp == static_cast<IDispatch*>(m_control); }

    static std::string urlOf(const VARIANT* url) {
        return url != nullptr && url->vt == VT_BSTR ? browser::narrowBytes(browser::fromBstr(url->bstrVal))
                                                    : "";
    }

    static BSTR bstr(std::string_view text) { return browser::toBstr(browser::widenBytes(text)); }

    static VARIANT text(std::string_view value) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = bstr(value);
        return v;
    }

    browser::WebBrowserControl* m_control;
    std::vector<BrowserNotice> m_notices;
    std::string m_refused;
};

} // namespace testdriver
