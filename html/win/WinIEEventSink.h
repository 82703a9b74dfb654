#pragma once

// The receiver of a page's element events. The interview view advises it on
// the root element of each loaded page; every element event of the page
// bubbles up to it with its own source element, and the sink turns clicks,
// focus changes, context menus and keys into toolkit events of the owning
// component. A listener's answer (the handled flag, a key code changed from
// Enter to Tab) goes back to the page before the sink returns.
//
// The sink answers the event interface with its dispatch part; its dispatch
// map routes each event's dispatch id to a handler taking the event object.

#include "platform/com/Unknown.h"
#include "platform/mfc/CCmdTarget.h"

#include <memory>

namespace MvcMgmt {
class MvcComponent;
class MvcComponentEvent;
class MvcDispatcher;
class MvcKeyEvent;
} // namespace MvcMgmt

namespace InternetExplorerIntegration {

class WinIEEventSink : public CCmdTarget {
public:
    WinIEEventSink();
    ~WinIEEventSink() override;

    // The component named as the source of the events; none is dispatched
    // until it is set.
    void setOwnerComponent(MvcMgmt::MvcComponent* owner) { m_owner = owner; }
    MvcMgmt::MvcComponent* getOwnerComponent() const { return m_owner; }

    // The sink's dispatch part. Without addRef no reference is added (the
    // part lives as long as the sink).
    IDispatch* GetIDispatch(BOOL addRef);

    // The dispatch map's handlers; each takes the browser's event object.
    BOOL onBeforeDeactivate(IDispatch* eventObject);
    BOOL onClick(IDispatch* eventObject);
    BOOL onContextMenu(IDispatch* eventObject);
    void onFocusOut(IDispatch* eventObject);
    void onKeyUp(IDispatch* eventObject);
    void onKeyDown(IDispatch* eventObject);

    // One entry of the dispatch map: the event's name and dispatch id, and
    // its handler (BOOL handlers answer through the call's result).
    struct DispatchEntry {
        const char* name;
        DISPID id;
        BOOL (WinIEEventSink::*boolHandler)(IDispatch*);
        void (WinIEEventSink::*voidHandler)(IDispatch*);
    };
    static const DispatchEntry* dispatchMap();

private:
    class DispatchPart;

    // The key event of the event object (id 400 or 401); empty without an
    // event object.
    std::unique_ptr<MvcMgmt::MvcKeyEvent> makeKeyEvent(IDispatch* eventObject, int id);
    bool dispatch(MvcMgmt::MvcComponentEvent& event);

    MvcMgmt::MvcComponent* m_owner = nullptr;
    MvcMgmt::MvcDispatcher* m_dispatcher;
    std::unique_ptr<DispatchPart> m_dispatchPart;
};

} // namespace InternetExplorerIntegration
