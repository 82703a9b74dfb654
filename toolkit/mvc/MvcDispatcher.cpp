/*
 * Keeps the one dispatcher behind a file-local pointer and routes events by their numeric id.
 * dispatchEvent picks the kind from the id's range and casts the event to that kind's class; the
 * kind's own method then asks the source component for its listener and calls the operation for
 * the id. The listener answers by changing the event, whose consumed flag is the result. A source
 * without a listener is no error, and its event goes unanswered. Posted messages take another path
 * and wait in the queue until onIdle.
 */
#include "toolkit/mvc/MvcDispatcher.h"

#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/mvc/MvcMessageQueue.h"
#include "toolkit/mvc/MvcMgmtTempStorage.h"

namespace MvcMgmt {

namespace {
// No lock guards it, so calls that make or free the dispatcher must not run on two threads at
// once.
MvcDispatcher* instance = nullptr;
}

MvcDispatcher* MvcDispatcher::getInstance() {
    if (instance == nullptr)
        instance = new MvcDispatcher();
    return instance;
}

void MvcDispatcher::freeInstance() {
    // Forgotten first, so that nothing torn down with it reaches a dispatcher
    // half gone.
    MvcDispatcher* doomed = instance;
    instance = nullptr;
    // The pointer may be null, which delete ignores, so freeInstance may be called before any use
    // or twice in a row.
    delete doomed;
}

// Reads the pointer instead of calling getInstance, which would make a new dispatcher for a
// subject that dies after freeInstance.
void MvcDispatcher::discardPostedMessages(const MvcSubject* subject) {
    if (instance != nullptr)
        instance->m_queue->discard(subject);
}

// Both members are set for the dispatcher's whole life, which is why onIdle and
// discardPostedMessages use the queue without a null test.
MvcDispatcher::MvcDispatcher() : m_queue(new MvcMessageQueue()), m_storage(new MvcMgmtTempStorage()) {}

MvcDispatcher::~MvcDispatcher() {
    // Already null when freeInstance does the deleting; this covers a dispatcher deleted directly.
    // It comes before the queue goes, so a subject dying along with the queue finds no dispatcher
    // to call.
    if (instance == this)
        instance = nullptr;
    delete m_queue;
    delete m_storage;
}

bool MvcDispatcher::dispatchEvent(MvcComponentEvent& event) {
    const int id = event.getId();
    // The ranges do not overlap, so the order of the tests is free. static_cast checks nothing at
    // run time: the id alone decides which class the event is taken for. Id 402, for example,
    // matches no branch.
    if (id >= 400 && id <= 401)
        dispatchKeyEvent(static_cast<MvcKeyEvent&>(event));
    else if (id >= 500 && id <= 509)
        dispatchMouseEvent(static_cast<MvcMouseEvent&>(event));
    else if (id == 550)
        dispatchTimerEvent(static_cast<MvcTimerEvent&>(event));
    else if (id == 575)
        dispatchWindowEvent(static_cast<MvcWindowEvent&>(event));
    else if (id >= 700 && id <= 703)
        dispatchItemEvent(static_cast<MvcItemEvent&>(event));
    else if (id >= 900 && id <= 903)
        dispatchDialogEvent(static_cast<MvcDialogEvent&>(event));
    else if (id >= 930 && id <= 931)
        dispatchPaintEvent(static_cast<MvcPaintEvent&>(event));
    else if (id >= 1004 && id <= 1005)
        dispatchFocusEvent(static_cast<MvcFocusEvent&>(event));
    else if (id >= 1100 && id <= 1105)
        dispatchBrowserEvent(static_cast<MvcBrowserEvent&>(event));
    else if (id == 1120)
        dispatchMultiMediaEvent(static_cast<MvcMultiMediaEvent&>(event));
    // When no listener was reached, this is the flag the event arrived with, false unless somebody
    // set it beforehand.
    return event.isConsumed();
}

void MvcDispatcher::dispatchMouseEvent(MvcMouseEvent& event) {
    MvcMouseListener* listener = event.getSource()->getMouseListener();
    if (listener == nullptr)
        return;
    // This method can also be called directly, without the range test of dispatchEvent; an id
    // outside 500 to 509 then matches no case and does nothing.
    switch (event.getId()) {
    case 500:
        listener->mouseEvent500(event);
        break;
    case 501:
        listener->mousePressed(event);
        break;
    case 502:
        listener->mouseReleased(event);
        break;
    case 503:
        listener->mouseMoved(event);
        break;
    case 504:
        listener->mouseEvent504(event);
        break;
    case 505:
        listener->mouseExited(event);
        break;
    case 506:
        listener->mouseDragged(event);
        break;
    case 507:
        listener->bubbleHelpQuery(event);
        break;
    case 508:
        listener->bubbleHelpSize(event);
        break;
    case 509:
        listener->bubbleHelpDraw(event);
        break;
    }
}

void MvcDispatcher::dispatchKeyEvent(MvcKeyEvent& event) {
    MvcKeyListener* listener = event.getSource()->getKeyListener();
    if (listener == nullptr)
        return;
    // The second id is tested too, rather than left to a plain else, so that a stray id is not
    // reported as a released key.
    if (event.getId() == 400)
        listener->keyPressed(event);
    else if (event.getId() == 401)
        listener->keyReleased(event);
}

void MvcDispatcher::dispatchFocusEvent(MvcFocusEvent& event) {
    MvcFocusListener* listener = event.getSource()->getFocusListener();
    if (listener == nullptr)
        return;
    if (event.getId() == 1004)
        listener->focusGained(event);
    else if (event.getId() == 1005)
        listener->focusLost(event);
}

void MvcDispatcher::dispatchItemEvent(MvcItemEvent& event) {
    MvcItemListener* listener = event.getSource()->getItemListener();
    if (listener == nullptr)
        return;
    switch (event.getId()) {
    case 700:
        listener->itemSelected(event);
        break;
    case 701:
        listener->itemEvent701(event);
        break;
    case 702:
        listener->itemChanged(event);
        break;
    case 703:
        listener->itemToggled(event);
        break;
    }
}

// Delivers just the one id it is given; the order of created, initialized and destroyed is up to
// whoever raises the events.
void MvcDispatcher::dispatchDialogEvent(MvcDialogEvent& event) {
    MvcDialogListener* listener = event.getSource()->getDialogListener();
    if (listener == nullptr)
        return;
    switch (event.getId()) {
    case 900:
        listener->dialogCreated(event);
        break;
    case 901:
        listener->dialogInitialized(event);
        break;
    case 902:
        listener->dialogDestroyed(event);
        break;
    case 903:
        listener->dialogCancelled(event);
        break;
    }
}

// Ids 930 and 931 both arrive at paintComponent, so the listener has to tell them apart, by the id
// or by an item of -1 for the whole component.
void MvcDispatcher::dispatchPaintEvent(MvcPaintEvent& event) {
    MvcPaintListener* listener = event.getSource()->getPaintListener();
    if (listener != nullptr)
        listener->paintComponent(event);
}

// The multimedia, timer and window kinds have a single id each, so their methods do not test it.
void MvcDispatcher::dispatchMultiMediaEvent(MvcMultiMediaEvent& event) {
    MvcMultiMediaListener* listener = event.getSource()->getMultiMediaListener();
    if (listener != nullptr)
        listener->multiMediaEvent(event);
}

// The event's graphics is null until setGraphics is called, so a listener cannot count on having
// one here.
void MvcDispatcher::dispatchTimerEvent(MvcTimerEvent& event) {
    MvcTimerListener* listener = event.getSource()->getTimerListener();
    if (listener != nullptr)
        listener->timerEvent(event);
}

void MvcDispatcher::dispatchWindowEvent(MvcWindowEvent& event) {
    MvcWindowListener* listener = event.getSource()->getWindowListener();
    if (listener != nullptr)
        listener->windowEvent(event);
}

// Handled and consumed are separate flags: dispatchEvent answers only consumed, and the raiser
// must read handled from the event itself.
void MvcDispatcher::dispatchBrowserEvent(MvcBrowserEvent& event) {
    MvcBrowserListener* listener = event.getSource()->getBrowserListener();
    if (listener == nullptr)
        return;
    switch (event.getId()) {
    case 1100:
        listener->documentComplete(event);
        break;
    case 1101:
        listener->elementClicked(event);
        break;
    case 1102:
        listener->focusOut(event);
        break;
    case 1103:
        listener->beforeDeactivate(event);
        break;
    case 1104:
        listener->contextMenuRequested(event);
        break;
    case 1105:
        listener->videoLinkClicked(event);
        break;
    }
}

// Takes one message a call; to drain the queue, call again for as long as the answer is true.
bool MvcDispatcher::onIdle() {
    return m_queue->deliverOne();
}

} // namespace MvcMgmt
