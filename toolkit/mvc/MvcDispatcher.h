#pragma once

namespace MvcMgmt {

class MvcBrowserEvent;
class MvcComponentEvent;
class MvcDialogEvent;
class MvcFocusEvent;
class MvcItemEvent;
class MvcKeyEvent;
class MvcMessageQueue;
class MvcMgmtTempStorage;
class MvcMouseEvent;
class MvcMultiMediaEvent;
class MvcPaintEvent;
class MvcSubject;
class MvcTimerEvent;
class MvcWindowEvent;

// The process-wide event router. It hands each event, synchronously, to the
// listener its source component registered for the event's kind, and owns
// the idle-time message queue and the component storage of hit tests. It
// comes into being on first use and lives until freeInstance.
//
// Ids by kind: 400-401 key, 500-509 mouse, 550 timer, 575 window, 700-703
// item, 900-903 dialog, 930-931 paint, 1004-1005 focus, 1100-1105 browser,
// 1120 multimedia; any other id reaches nobody. An event must have a source
// and be of the class its id names.
class MvcDispatcher {
public:
    static MvcDispatcher* getInstance();
    static void freeInstance();
    // Drops the messages a dying subject posted; nothing when there is no
    // dispatcher.
    static void discardPostedMessages(const MvcSubject* subject);

    MvcDispatcher(const MvcDispatcher&) = delete;
    MvcDispatcher& operator=(const MvcDispatcher&) = delete;
    virtual ~MvcDispatcher();

    // Routes the event and answers whether a listener consumed it.
    bool dispatchEvent(MvcComponentEvent& event);
    void dispatchMouseEvent(MvcMouseEvent& event);
    void dispatchKeyEvent(MvcKeyEvent& event);
    void dispatchFocusEvent(MvcFocusEvent& event);
    void dispatchItemEvent(MvcItemEvent& event);
    void dispatchDialogEvent(MvcDialogEvent& event);
    void dispatchPaintEvent(MvcPaintEvent& event);
    void dispatchMultiMediaEvent(MvcMultiMediaEvent& event);
    void dispatchTimerEvent(MvcTimerEvent& event);
    void dispatchWindowEvent(MvcWindowEvent& event);
    void dispatchBrowserEvent(MvcBrowserEvent& event);

    // Delivers one posted message; false when none was waiting, and only
    // then does the framework's own idle work run.
    bool onIdle();

    MvcMessageQueue* getMessageQueue() const { return m_queue; }
    MvcMgmtTempStorage* getTempStorage() const { return m_storage; }

private:
    MvcDispatcher();

    MvcMessageQueue* m_queue;
    MvcMgmtTempStorage* m_storage;
};

} // namespace MvcMgmt
