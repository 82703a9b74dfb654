/*
 * Receives a page's element events and passes them to the owner component as toolkit events. The
 * browser calls Invoke on the inner dispatch object, which looks the event up in a table and calls
 * the matching handler of the sink. The handler wraps the event's elements or keys, dispatches
 * through the shared dispatcher and turns the listener's verdict into an answer for the browser.
 * Nothing is dispatched while no owner is set. The sink must outlive its connections, because the
 * browser's references do not keep it alive.
 */
#include "html/win/WinIEEventSink.h"

#include "html/win/ComValues.h"
#include "html/win/WinHtmlWrap.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/com/Variant.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace InternetExplorerIntegration {

namespace {

// The result carries a reference that the caller must release, which the handlers do by placing it
// in a Held.
IHTMLEventObj* eventObjectOf(IDispatch* parameter) {
    IHTMLEventObj* eventObject = nullptr;
    if (parameter == nullptr ||
        FAILED(parameter->QueryInterface(IID_IHTMLEventObj, reinterpret_cast<void**>(&eventObject))))
        return nullptr;
    return eventObject;
}

// The event object of the parameter and the element the event came from;
// false when either is missing.
bool eventAndSource(IDispatch* parameter, Held<IHTMLEventObj>& eventObject, Held<IHTMLElement>& source) {
    *eventObject.put() = eventObjectOf(parameter);
    return eventObject && SUCCEEDED(eventObject.get()->get_srcElement(source.put())) && source;
}

// A getter that fails counts as a key that is not down.
bool held(IHTMLEventObj* eventObject, HRESULT (IHTMLEventObj::*getter)(VARIANT_BOOL*)) {
    VARIANT_BOOL down = VARIANT_FALSE;
    return SUCCEEDED((eventObject->*getter)(&down)) && down == VARIANT_TRUE;
}

// The result code is ignored: a getter that fails without writing gives 0.
LONG coordinate(IHTMLEventObj* eventObject, HRESULT (IHTMLEventObj::*getter)(LONG*)) {
    LONG value = 0;
    (eventObject->*getter)(&value);
    return value;
}

// Each row fills exactly one of the two handler columns, the first for handlers with an answer and
// the second for those without. The null name ends the search in Invoke, so new rows go before it.
const WinIEEventSink::DispatchEntry Entries[] = {
    {"BeforeDeactivate", DISPID_HTMLELEMENTEVENTS2_ONBEFOREDEACTIVATE, &WinIEEventSink::onBeforeDeactivate,
     nullptr},
    {"Click", DISPID_HTMLELEMENTEVENTS2_ONCLICK, &WinIEEventSink::onClick, nullptr},
    {"ContextMenu", DISPID_HTMLELEMENTEVENTS2_ONCONTEXTMENU, &WinIEEventSink::onContextMenu, nullptr},
    {"FocusOut", DISPID_HTMLELEMENTEVENTS2_ONFOCUSOUT, nullptr, &WinIEEventSink::onFocusOut},
    {"KeyUp", DISPID_HTMLELEMENTEVENTS2_ONKEYUP, nullptr, &WinIEEventSink::onKeyUp},
    {"KeyDown", DISPID_HTMLELEMENTEVENTS2_ONKEYDOWN, nullptr, &WinIEEventSink::onKeyDown},
    {nullptr, 0, nullptr, nullptr},
};

} // namespace

// The sink as the browser sees it: an IDispatch that answers the element
// event interface and calls the dispatch map's handler for each event. Its
// references are counted but do not own the sink, which its view owns.
class WinIEEventSink::DispatchPart final : public IDispatch {
public:
    explicit DispatchPart(WinIEEventSink& sink) : m_sink(sink) {}

    // One pointer serves all three ids, because the element event interface is a dispatch
    // interface whose events arrive through Invoke.
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (!(iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_HTMLElementEvents2))
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    // Reaching 0 deletes nothing, as the sink's unique_ptr owns this object. A surplus Release
    // stays at 0 instead of wrapping round.
    ULONG Release() override { return m_refs > 0 ? --m_refs : 0; }
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // No names are resolved: events are recognised by their fixed ids alone.
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }

    // An event without a row in the table gets DISP_E_MEMBERNOTFOUND. For one with a row, the
    // arguments are checked before the handler runs, so a handler gets exactly one argument of
    // dispatch type, though the pointer in it may still be null.
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        if ((flags & DISPATCH_METHOD) == 0)
            return DISP_E_MEMBERNOTFOUND;
        for (const DispatchEntry* entry = dispatchMap(); entry->name != nullptr; ++entry) {
            if (entry->id != member)
                continue;
            if (params == nullptr || params->cArgs != 1)
                return DISP_E_BADPARAMCOUNT;
            if (params->rgvarg[0].vt != VT_DISPATCH)
                return DISP_E_TYPEMISMATCH;
            IDispatch* eventObject = params->rgvarg[0].pdispVal;
            if (entry->boolHandler != nullptr) {
                // The answer becomes the event's return value, where false cancels the browser's
                // default action. A caller that passes no result still has the handler run.
                // Handlers without an answer leave the result untouched.
                const BOOL answer = (m_sink.*entry->boolHandler)(eventObject);
                if (result != nullptr) {
                    VariantInit(result);
                    result->vt = VT_BOOL;
                    result->boolVal = answer ? VARIANT_TRUE : VARIANT_FALSE;
                }
            } else {
                (m_sink.*entry->voidHandler)(eventObject);
            }
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

    ULONG references() const { return m_refs; }

private:
    WinIEEventSink& m_sink;
    ULONG m_refs = 0;
};

// The part is given the sink while it is still being constructed, which works because it only
// stores the reference.
WinIEEventSink::WinIEEventSink()
    : m_dispatcher(MvcMgmt::MvcDispatcher::getInstance()),
      m_dispatchPart(std::make_unique<DispatchPart>(*this)) {}

// Defined here because the unique_ptr needs the complete DispatchPart type to delete it, and the
// class is defined in this file.
WinIEEventSink::~WinIEEventSink() = default;

const WinIEEventSink::DispatchEntry* WinIEEventSink::dispatchMap() {
    return Entries;
}

// With FALSE the pointer is borrowed and the caller must not release it. Either way it is valid
// only while the sink exists.
IDispatch* WinIEEventSink::GetIDispatch(BOOL addRef) {
    if (addRef)
        m_dispatchPart->AddRef();
    return m_dispatchPart.get();
}

bool WinIEEventSink::dispatch(MvcMgmt::MvcComponentEvent& event) {
    // An event must name its source; before the view has an owner there is
    // nobody to tell.
    if (m_owner == nullptr)
        return false;
    return m_dispatcher->dispatchEvent(event);
}

// A handled click answers FALSE, which stops the default action, such as following a link. If the
// event or its element cannot be read, the click takes its normal course.
BOOL WinIEEventSink::onClick(IDispatch* parameter) {
    Held<IHTMLEventObj> eventObject;
    Held<IHTMLElement> source;
    if (!eventAndSource(parameter, eventObject, source))
        return TRUE;
    MvcMgmt::MvcBrowserEvent event(m_owner, -1, 1101, wrapElement(source.release()));
    dispatch(event);
    return event.isHandled() ? FALSE : TRUE;
}

BOOL WinIEEventSink::onContextMenu(IDispatch* parameter) {
    Held<IHTMLEventObj> eventObject;
    Held<IHTMLElement> source;
    if (!eventAndSource(parameter, eventObject, source))
        return FALSE;
    // Stays valid for the getters below because eventObject keeps its reference; only the source
    // element is handed over to the wrapper.
    IHTMLEventObj* e = eventObject.get();
    MvcMgmt::MvcBrowserEvent event(m_owner, -1, 1104, wrapElement(source.release()));
    event.setClientX(coordinate(e, &IHTMLEventObj::get_clientX));
    event.setClientY(coordinate(e, &IHTMLEventObj::get_clientY));
    event.setScreenX(coordinate(e, &IHTMLEventObj::get_screenX));
    event.setScreenY(coordinate(e, &IHTMLEventObj::get_screenY));
    event.setX(coordinate(e, &IHTMLEventObj::get_x));
    event.setY(coordinate(e, &IHTMLEventObj::get_y));
    event.setOffsetX(coordinate(e, &IHTMLEventObj::get_offsetX));
    event.setOffsetY(coordinate(e, &IHTMLEventObj::get_offsetY));
    dispatch(event);
    // The browser's own menu is never shown.
    return FALSE;
}

// Handling the event answers FALSE, which keeps the element active. The element goes through
// wrapEventElement so that a listener can treat a select element as one.
BOOL WinIEEventSink::onBeforeDeactivate(IDispatch* parameter) {
    Held<IHTMLEventObj> eventObject;
    Held<IHTMLElement> source;
    if (!eventAndSource(parameter, eventObject, source))
        return FALSE;
    MvcMgmt::MvcBrowserEvent event(m_owner, -1, 1103, wrapEventElement(source.release()));
    dispatch(event);
    return event.isHandled() ? FALSE : TRUE;
}

// This handler has no answer for Invoke to pass on, so a refusal is written into the event object
// itself. That is why eventObject must stay held until after the dispatch.
void WinIEEventSink::onFocusOut(IDispatch* parameter) {
    Held<IHTMLEventObj> eventObject;
    *eventObject.put() = eventObjectOf(parameter);
    if (!eventObject)
        return;
    Held<IHTMLElement> source;
    Held<IHTMLElement> target;
    // The results need no check of their own: a getter that fails leaves its holder empty, and the
    // test below catches that.
    eventObject.get()->get_srcElement(source.put());
    eventObject.get()->get_toElement(target.put());
    // The focus left the page: nothing to report.
    if (!source || !target)
        return;
    MvcMgmt::MvcBrowserEvent event(m_owner, -1, 1102, wrapEventElement(source.release()));
    event.setToElement(wrapEventElement(target.release()));
    dispatch(event);
    if (event.isHandled()) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BOOL;
        value.boolVal = VARIANT_FALSE;
        eventObject.get()->put_returnValue(value);
    }
}

// Gives null when the parameter is no event object, and both key handlers then do nothing. Any
// source element is left unread, so key events carry none.
std::unique_ptr<MvcMgmt::MvcKeyEvent> WinIEEventSink::makeKeyEvent(IDispatch* parameter, int id) {
    Held<IHTMLEventObj> eventObject;
    *eventObject.put() = eventObjectOf(parameter);
    if (!eventObject)
        return nullptr;
    IHTMLEventObj* e = eventObject.get();
    LONG virtualKey = 0;
    e->get_keyCode(&virtualKey);
    // Kept in a variable because it is used twice: as a modifier flag and in the choice of the key
    // code.
    const bool shift = held(e, &IHTMLEventObj::get_shiftKey);
    int modifiers = 0;
    // The flags add up, so Ctrl and Shift held together set both.
    if (shift)
        modifiers |= MvcMgmt::ShiftModifier;
    if (held(e, &IHTMLEventObj::get_ctrlKey))
        modifiers |= MvcMgmt::ControlModifier;
    if (held(e, &IHTMLEventObj::get_altKey))
        modifiers |= MvcMgmt::AltModifier;
    const int keyCode = MvcMgmt::keyCodeFromVirtualKey(virtualKey, shift);
    // Keys of the table carry no character; any other carries its key code.
    const short character =
        keyCode == MvcMgmt::KeyOther ? static_cast<short>(virtualKey) : static_cast<short>(-1);
    return std::make_unique<MvcMgmt::MvcKeyEvent>(m_owner, id, 0, modifiers, keyCode, character);
}

// Nothing is read back after the dispatch, so a listener cannot change a key release as it can a
// key press.
void WinIEEventSink::onKeyUp(IDispatch* parameter) {
    if (std::unique_ptr<MvcMgmt::MvcKeyEvent> event = makeKeyEvent(parameter, 401))
        dispatch(*event);
}

void WinIEEventSink::onKeyDown(IDispatch* parameter) {
    std::unique_ptr<MvcMgmt::MvcKeyEvent> event = makeKeyEvent(parameter, 400);
    if (!event)
        return;
    // Must be read before the dispatch, because the listener may change the key code in this same
    // event object. Comparing before and after tells a converted Enter from a Tab that was really
    // pressed, which needs no rewriting.
    const bool enter = event->getKeyCode() == MvcMgmt::KeyEnter;
    dispatch(*event);
    if (!enter || event->getKeyCode() != MvcMgmt::KeyTab)
        return;
    // The listener turned Enter into Tab: the page moves the focus as for Tab.
    Held<IHTMLEventObj> eventObject;
    *eventObject.put() = eventObjectOf(parameter);
    // 9 is the virtual key code of Tab. An Enter arrives as 13; once the listener has set KeyTab,
    // the browser's event holds 9 instead.
    if (eventObject)
        eventObject.get()->put_keyCode(9);
}

} // namespace InternetExplorerIntegration
