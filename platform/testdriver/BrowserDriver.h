#pragma once

// A browser control hosted by the test itself: load a page of the
// installation, act on its elements by id (PageDriver), read the page back,
// and see what the browser told its host. The driver is the browser's host:
// it receives the navigation notifications (and can refuse navigations),
// and it closes the browser when it goes.
//
// What the browser posts to the message loop runs when the driver pumps:
// navigate and loadHtml pump before they return. Whoever links this links
// platform_browser too.

#include "platform/browser/TaskQueue.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/com/PersistStreamInit.h"
#include "platform/testdriver/PageDriver.h"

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

class BrowserDriver : public PageDriver, public WebBrowserEvents2 {
public:
    BrowserDriver() : BrowserDriver(browser::WebBrowserControl::create()) {}
    BrowserDriver(const BrowserDriver&) = delete;
    BrowserDriver& operator=(const BrowserDriver&) = delete;
    ~BrowserDriver() override {
        m_control->close();
        m_control->Release();
    }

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
    explicit BrowserDriver(browser::WebBrowserControl* control)
        : PageDriver(control, [] { browser::runPostedTasks(); }), m_control(control) {
        m_control->setEvents(this);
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

    browser::WebBrowserControl* m_control;
    std::vector<BrowserNotice> m_notices;
    std::string m_refused;
};

} // namespace testdriver
