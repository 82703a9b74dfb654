/*
 * Gives the browser tests a common base class, a recording event listener and helpers that turn
 * COM results into plain strings and counted references. A test loads a page through the driver,
 * looks up elements by id or tag, and may connect a sink to the root element. Events then reach
 * the sink's Invoke, which copies their details and hands them to the test's answer function. The
 * fixture owns the session, the sinks and the driver, and their declaration order matters when a
 * test ends.
 */
#pragma once

// A fresh platform and a browser host for each test, with the test pages of
// the installation at C:\Install\pages\test, and a sink that records the
// element events a page raises (and answers them as a listener would).

#include "platform/browser/ComRef.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/PrintJob.h"
#include "platform/browser/Strings.h"
#include "platform/browser/TaskQueue.h"
#include "platform/com/Bstr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Variant.h"
#include "platform/testdriver/BrowserDriver.h"
#include "platform/testdriver/Session.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace browsertest {

using browser::ComRef;

// The path is a Windows one below C:\Install, which the fixture's constructor maps to a real
// folder; page("a.htm") gives C:\Install\pages\test\a.htm.
inline std::string page(const char* name) {
    return std::string("C:\\Install\\pages\\test\\") + name;
}

inline std::string narrow(BSTR text) {
    return browser::narrowBytes(browser::fromBstr(text));
}

inline std::string titleOf(IHTMLDocument2* document) {
    BSTR title = nullptr;
    document->get_title(&title);
    // The text is copied before the BSTR is freed, because the caller of a BSTR getter owns the
    // string.
    std::string text = narrow(title);
    SysFreeString(title);
    return text;
}

// The id of an element, or its tag in lower case when it has none.
inline std::string nameOf(IHTMLElement* element) {
    // Events without a source or target element end up here, so their recorded name is an empty
    // string.
    if (element == nullptr)
        return "";
    std::string id = testdriver::BrowserDriver::attribute(element, "id");
    if (!id.empty())
        return id;
    BSTR tag = nullptr;
    element->get_tagName(&tag);
    std::string text = narrow(tag);
    SysFreeString(tag);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 127 can be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A listener whose lifetime is not governed by its reference count: Release only counts down and
// deletes nothing. Whoever creates a sink must therefore keep it alive for as long as a page may
// call it.
class RecordingSink : public IDispatch {
public:
    struct Event {
        DISPID id;
        std::string source;
        std::string to;
        LONG keyCode;
        bool shift;
        bool ctrl;
        bool alt;
        LONG clientX;
        LONG offsetY;
    };

    // Called for each event; may set *result or change the event object.
    std::function<void(const Event&, IHTMLEventObj*, VARIANT* result)> answer;
    // In order of arrival; an event is added before its answer runs.
    std::vector<Event> events;
    // Starts at 1 for the owner, so balanced AddRef and Release calls bring it back to 1.
    ULONG refs = 1;

    std::vector<DISPID> ids() const {
        std::vector<DISPID> list;
        for (const Event& event : events)
            list.push_back(event.id);
        return list;
    }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        // The event interface is a dispinterface, which has no methods of its own beyond
        // IDispatch, so the same pointer serves all three ids.
        if (!(iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_HTMLElementEvents2))
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO*, UINT*) override {
        // These checks pin down how an event must be fired: as a method call with exactly one
        // argument, the event object. They are EXPECT checks, so a mismatch is reported and the
        // call still goes on.
        EXPECT_EQ(locale, 0x400u);
        EXPECT_EQ(flags, DISPATCH_METHOD);
        EXPECT_EQ(params->cArgs, 1u);
        EXPECT_EQ(params->rgvarg[0].vt, VT_DISPATCH);
        ComRef<IHTMLEventObj> event;
        params->rgvarg[0].pdispVal->QueryInterface(IID_IHTMLEventObj, reinterpret_cast<void**>(event.put()));
        Event seen{member, {}, {}, 0, false, false, false, 0, 0};
        ComRef<IHTMLElement> source;
        event->get_srcElement(source.put());
        seen.source = nameOf(source.get());
        ComRef<IHTMLElement> to;
        event->get_toElement(to.put());
        seen.to = nameOf(to.get());
        event->get_keyCode(&seen.keyCode);
        // One variable serves the three modifier keys; each getter overwrites it before it is
        // compared.
        VARIANT_BOOL down = VARIANT_FALSE;
        event->get_shiftKey(&down);
        seen.shift = down == VARIANT_TRUE;
        event->get_ctrlKey(&down);
        seen.ctrl = down == VARIANT_TRUE;
        event->get_altKey(&down);
        seen.alt = down == VARIANT_TRUE;
        event->get_clientX(&seen.clientX);
        event->get_offsetY(&seen.offsetY);
        // Recording comes before answering, so if the answer raises further events they are listed
        // after this one. The answer gets the local copy, not the vector's element, because a
        // nested push_back could move the elements.
        events.push_back(seen);
        if (answer)
            answer(seen, event.get(), result);
        return S_OK;
    }
};

class BrowserTest : public ::testing::Test {
protected:
    // Print requests are only recorded, unless a test prints for real.
    BrowserTest() {
        // Maps the Windows folder that page() names onto the install folder of the source tree.
        session.mapFolder("C:\\Install", MAVLET_SOURCE_DIR "/install");
        browser::setPrintHandler([](const browser::PrintRequest&) {});
    }
    ~BrowserTest() override {
        // The print handler and the posted tasks are reached through free functions, not through
        // the fixture, so they are reset here to keep them from the next test. This body runs
        // before the members are destroyed, while session, sinks and driver still exist.
        browser::setPrintHandler({});
        browser::discardPostedTasks();
    }

    IHTMLDocument2* load(const char* name) { return driver.navigate(page(name)); }

    ComRef<IHTMLElement> byId(const char* id, IHTMLDocument2* in = nullptr) { return driver.element(id, in); }

    std::string attribute(const char* id, const char* name) {
        ComRef<IHTMLElement> element = byId(id);
        // A missing element fails the test but yields an empty string, so the remaining checks
        // still run without a null pointer.
        EXPECT_TRUE(element) << id;
        return element ? testdriver::BrowserDriver::attribute(element.get(), name) : "";
    }

    // Advises the sink on the page's root element, as the interview view does.
    void connect(RecordingSink& sink, IHTMLDocument2* document = nullptr) {
        IHTMLDocument2* page = document != nullptr ? document : driver.document();
        ComRef<IHTMLElementCollection> all;
        page->get_all(all.put());
        VARIANT first;
        VariantInit(&first);
        // Index 0 of the document's full collection is the html element, as the collection is in
        // document order.
        first.vt = VT_I4;
        first.lVal = 0;
        ComRef<IDispatch> root;
        all->item(first, first, root.put());
        ComRef<IConnectionPointContainer> container;
        // A failed ASSERT returns from connect only; the calling test carries on unless it checks
        // for the failure.
        ASSERT_EQ(
            root->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put())),
            S_OK);
        ComRef<IConnectionPoint> point;
        ASSERT_EQ(container->FindConnectionPoint(DIID_HTMLElementEvents2, point.put()), S_OK);
        // The cookie is dropped, so the sink is never unadvised and has to outlive the page.
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    }

    // The document of frame index (or the frame named name) of document.
    static ComRef<IHTMLDocument2> frameDocument(IHTMLDocument2* document, VARIANT which) {
        ComRef<IHTMLFramesCollection2> frames;
        document->get_frames(frames.put());
        VARIANT window;
        // Stays empty when the frame is not found, which the caller can test.
        ComRef<IHTMLDocument2> shown;
        if (FAILED(frames->item(&which, &window)))
            return shown;
        ComRef<IHTMLWindow2> frame;
        window.pdispVal->QueryInterface(IID_IHTMLWindow2, reinterpret_cast<void**>(frame.put()));
        // The variant holds its own reference to the window. Clearing it is fine at this point
        // because QueryInterface has given frame a separate one.
        VariantClear(&window);
        frame->get_document(shown.put());
        return shown;
    }
    static ComRef<IHTMLDocument2> frameDocument(IHTMLDocument2* document, LONG index) {
        VARIANT which;
        VariantInit(&which);
        which.vt = VT_I4;
        which.lVal = index;
        return frameDocument(document, which);
    }

    // The index-th element with the tag, in document order.
    static ComRef<IHTMLElement> nthTag(IHTMLDocument2* document, const char16_t* tag, LONG index) {
        // Filters the whole document by tag first and then picks by position, so index counts only
        // elements with that tag, from 0. Past the end item succeeds with nothing, hence the test
        // before the last QueryInterface; the result is then empty.
        ComRef<IHTMLElementCollection> all;
        document->get_all(all.put());
        VARIANT name;
        VariantInit(&name);
        name.vt = VT_BSTR;
        name.bstrVal = browser::toBstr(tag);
        ComRef<IDispatch> found;
        all->tags(name, found.put());
        VariantClear(&name);
        ComRef<IHTMLElementCollection> tagged;
        found->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(tagged.put()));
        VARIANT position;
        VariantInit(&position);
        position.vt = VT_I4;
        position.lVal = index;
        ComRef<IDispatch> item;
        tagged->item(position, position, item.put());
        ComRef<IHTMLElement> element;
        if (item)
            item->QueryInterface(IID_IHTMLElement, reinterpret_cast<void**>(element.put()));
        return element;
    }

    // A sink that outlives the pages it is advised on.
    RecordingSink& newSink() { return sinks.emplace_back(); }

    testdriver::Session session;
    // A deque, because emplace_back leaves references to its existing elements valid. With a
    // vector, a second newSink could move the first sink while a page still holds its address.
    std::deque<RecordingSink> sinks;
    // Declared last and so destroyed first, while the sinks and the session it may still use are
    // alive.
    testdriver::BrowserDriver driver;
};

} // namespace browsertest
