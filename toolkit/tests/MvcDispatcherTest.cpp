/*
 * Checks which listener operation each event id reaches, what the dispatcher answers, and what
 * events hold once constructed. dispatchId builds an event of the class that fits an id, and the
 * dispatcher hands it to the listener that the event's source has set for that kind. Recorder
 * implements several listener interfaces at once, so its log shows which operation ran and that no
 * other did. The dispatcher is a shared instance reached through getInstance, and it stays in
 * place between tests until freeInstance is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"
#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/mvc/MvcMessageQueue.h"
#include "toolkit/tests/TestSupport.h"

namespace {

using namespace MvcMgmt;
using TestSupport::Leaf;

// Every listener interface at once, logging which operation ran.
class Recorder : public MvcMouseListener,
                 public MvcKeyListener,
                 public MvcFocusListener,
                 public MvcItemListener,
                 public MvcDialogListener,
                 public MvcPaintListener,
                 public MvcWindowListener,
                 public MvcBrowserListener {
public:
    void mouseEvent500(MvcMouseEvent&) override { log.push_back("mouseEvent500"); }
    void mousePressed(MvcMouseEvent&) override { log.push_back("mousePressed"); }
    void mouseReleased(MvcMouseEvent&) override { log.push_back("mouseReleased"); }
    void mouseEvent504(MvcMouseEvent&) override { log.push_back("mouseEvent504"); }
    void mouseExited(MvcMouseEvent&) override { log.push_back("mouseExited"); }
    void mouseDragged(MvcMouseEvent&) override { log.push_back("mouseDragged"); }
    void mouseMoved(MvcMouseEvent&) override { log.push_back("mouseMoved"); }
    void bubbleHelpQuery(MvcMouseEvent&) override { log.push_back("bubbleHelpQuery"); }
    void bubbleHelpSize(MvcMouseEvent&) override { log.push_back("bubbleHelpSize"); }
    void bubbleHelpDraw(MvcMouseEvent&) override { log.push_back("bubbleHelpDraw"); }
    // Besides logging, this changes the event: KeyEnter becomes KeyTab, and the consumed flag is
    // set from the consume field. The code that raised the event can read both from its own object
    // after the dispatch.
    void keyPressed(MvcKeyEvent& event) override {
        log.push_back("keyPressed");
        if (event.getKeyCode() == KeyEnter)
            event.setKeyCode(KeyTab);
        event.setConsumed(consume);
    }
    void keyReleased(MvcKeyEvent&) override { log.push_back("keyReleased"); }
    void focusGained(MvcFocusEvent&) override { log.push_back("focusGained"); }
    void focusLost(MvcFocusEvent&) override { log.push_back("focusLost"); }
    void itemSelected(MvcItemEvent&) override { log.push_back("itemSelected"); }
    void itemEvent701(MvcItemEvent&) override { log.push_back("itemEvent701"); }
    void itemChanged(MvcItemEvent&) override { log.push_back("itemChanged"); }
    void itemToggled(MvcItemEvent&) override { log.push_back("itemToggled"); }
    void dialogCreated(MvcDialogEvent&) override { log.push_back("dialogCreated"); }
    void dialogInitialized(MvcDialogEvent&) override { log.push_back("dialogInitialized"); }
    void dialogDestroyed(MvcDialogEvent&) override { log.push_back("dialogDestroyed"); }
    void dialogCancelled(MvcDialogEvent&) override { log.push_back("dialogCancelled"); }
    // Ids 930 and 931 both arrive at this one operation, so the id is logged to tell them apart.
    void paintComponent(MvcPaintEvent& event) override {
        log.push_back("paintComponent" + std::to_string(event.getId()));
    }
    void windowEvent(MvcWindowEvent&) override { log.push_back("windowEvent"); }
    void documentComplete(MvcBrowserEvent&) override { log.push_back("documentComplete"); }
    void elementClicked(MvcBrowserEvent&) override { log.push_back("elementClicked"); }
    void focusOut(MvcBrowserEvent&) override { log.push_back("focusOut"); }
    // The handled flag belongs to browser events and is separate from the consumed flag that
    // keyPressed sets. It too is read back by the code that raised the event.
    void beforeDeactivate(MvcBrowserEvent& event) override {
        log.push_back("beforeDeactivate");
        event.setHandled(true);
    }
    void contextMenuRequested(MvcBrowserEvent&) override { log.push_back("contextMenuRequested"); }
    void videoLinkClicked(MvcBrowserEvent&) override { log.push_back("videoLinkClicked"); }

    // Fills one slot of the component for each interface implemented here. The component is given
    // a plain pointer, so the recorder must still exist whenever an event from that component is
    // dispatched.
    void listenTo(MvcComponent& component) {
        component.setMouseListener(this);
        component.setKeyListener(this);
        component.setFocusListener(this);
        component.setItemListener(this);
        component.setDialogListener(this);
        component.setPaintListener(this);
        component.setWindowListener(this);
        component.setBrowserListener(this);
    }

    std::vector<std::string> log;
    // While this is false, keyPressed leaves the event unconsumed and the dispatcher answers
    // false.
    bool consume = false;
};

// Makes an event of the class its id names and dispatches it.
std::vector<std::string> dispatchId(MvcComponent& source, Recorder& recorder, int id) {
    // Clearing first means that the returned log covers this one dispatch and nothing earlier.
    recorder.log.clear();
    // The listener has run by the time dispatchEvent returns, so a local event is enough in each
    // branch and the log can be returned straight away.
    MvcDispatcher* dispatcher = MvcDispatcher::getInstance();
    // The ranges follow the ids of each event class. An id outside them, such as 402 or 600, goes
    // out as a plain MvcComponentEvent, which reaches no operation of the recorder.
    if (id >= 400 && id <= 401) {
        MvcKeyEvent event(&source, id, 0, 0, KeySpace);
        dispatcher->dispatchEvent(event);
    } else if (id >= 500 && id <= 509) {
        MvcMouseEvent event(&source, nullptr, id, 0, 0, 3, 4);
        dispatcher->dispatchEvent(event);
    } else if (id >= 700 && id <= 703) {
        MvcItemEvent event(&source, id, 2);
        dispatcher->dispatchEvent(event);
    } else if (id >= 900 && id <= 903) {
        MvcDialogEvent event(&source, id);
        dispatcher->dispatchEvent(event);
    } else if (id == 930) {
        // No id is passed here: this constructor makes a 930 event, while the longer one in the
        // next branch, which also takes a rectangle, makes a 931 event.
        MvcPaintEvent event(&source, nullptr, 0);
        dispatcher->dispatchEvent(event);
    } else if (id == 931) {
        MvcPaintEvent event(&source, nullptr, 5, GraphicsMgmt::Rect(0, 0, 9, 9), 1);
        dispatcher->dispatchEvent(event);
    } else if (id >= 1004 && id <= 1005) {
        MvcFocusEvent event(&source, id);
        dispatcher->dispatchEvent(event);
    } else if (id >= 1100 && id <= 1105) {
        MvcBrowserEvent event(&source, 7, id, "clip");
        dispatcher->dispatchEvent(event);
    } else if (id == 575) {
        MvcWindowEvent event(&source, id);
        dispatcher->dispatchEvent(event);
    } else {
        MvcComponentEvent event(&source, id);
        dispatcher->dispatchEvent(event);
    }
    return recorder.log;
}

TEST(MvcDispatcher, EachIdReachesItsListenerOperation) {
    struct Case {
        int id;
        const char* operation; // empty: nobody
    };
    // The rows with an empty name probe just past a range, as 402, 510 and 1106 do, or between
    // ranges, as 600 and 850 do.
    const Case cases[] = {
        {400, "keyPressed"},
        {401, "keyReleased"},
        {500, "mouseEvent500"},
        {501, "mousePressed"},
        {502, "mouseReleased"},
        {503, "mouseMoved"},
        {504, "mouseEvent504"},
        {505, "mouseExited"},
        {506, "mouseDragged"},
        {507, "bubbleHelpQuery"},
        {508, "bubbleHelpSize"},
        {509, "bubbleHelpDraw"},
        {575, "windowEvent"},
        {700, "itemSelected"},
        {701, "itemEvent701"},
        {702, "itemChanged"},
        {703, "itemToggled"},
        {900, "dialogCreated"},
        {901, "dialogInitialized"},
        {902, "dialogDestroyed"},
        {903, "dialogCancelled"},
        {930, "paintComponent930"},
        {931, "paintComponent931"},
        {1004, "focusGained"},
        {1005, "focusLost"},
        {1100, "documentComplete"},
        {1101, "elementClicked"},
        {1102, "focusOut"},
        {1103, "beforeDeactivate"},
        {1104, "contextMenuRequested"},
        {1105, "videoLinkClicked"},
        {402, ""},
        {510, ""},
        {600, ""},
        {850, ""},
        {1106, ""},
    };
    Leaf source;
    Recorder recorder;
    recorder.listenTo(source);
    for (const Case& c : cases) {
        // The whole log is compared and not just its last entry, so an id that set off a second
        // operation would fail as well.
        const std::vector<std::string> expected =
            *c.operation == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.operation};
        EXPECT_EQ(dispatchId(source, recorder, c.id), expected) << "id " << c.id;
    }
}

TEST(MvcDispatcher, EventsReachOnlyTheListenerOfTheirSource) {
    Leaf source, other;
    Recorder recorder, bystander;
    // The bystander listens for the same kinds of event, but on another component. Anything in its
    // log would mean that the dispatcher had looked beyond the event's source.
    bystander.listenTo(other);
    EXPECT_TRUE(dispatchId(source, recorder, 501).empty()); // no listener yet
    source.setMouseListener(&recorder);
    EXPECT_EQ(dispatchId(source, recorder, 501), std::vector<std::string>{"mousePressed"});
    EXPECT_TRUE(dispatchId(source, recorder, 400).empty()); // only the mouse listener is set
    EXPECT_TRUE(bystander.log.empty());
}

TEST(MvcDispatcher, TimerAndMultimediaEventsReachNobody) {
    Leaf source;
    Recorder recorder;
    recorder.listenTo(source);
    MvcTimerEvent timer(&source, 550, 2);
    MvcMultiMediaEvent media(&source, 1120);
    // The recorder fills neither the timer slot nor the multimedia slot, so nobody is there to
    // consume these events and the answer is false.
    EXPECT_FALSE(MvcDispatcher::getInstance()->dispatchEvent(timer));
    EXPECT_FALSE(MvcDispatcher::getInstance()->dispatchEvent(media));
    EXPECT_TRUE(recorder.log.empty());
}

TEST(MvcDispatcher, AnswersTheConsumedFlagAndListenerChangesAreSeenByTheRaiser) {
    Leaf source;
    Recorder recorder;
    recorder.listenTo(source);
    MvcKeyEvent enter(&source, 400, 0, ShiftModifier, KeyEnter);
    // false means only that the event was not consumed, not that nobody listened: keyPressed did
    // run and turned KeyEnter into KeyTab.
    EXPECT_FALSE(MvcDispatcher::getInstance()->dispatchEvent(enter));
    EXPECT_EQ(enter.getKeyCode(), KeyTab);
    EXPECT_EQ(enter.getKeyChar(), -1);
    recorder.consume = true;
    // A new event is needed because the first one now carries KeyTab. This time keyPressed copies
    // true into the consumed flag, and dispatchEvent returns that flag.
    MvcKeyEvent again(&source, 400, 0, 0, KeyEnter);
    EXPECT_TRUE(MvcDispatcher::getInstance()->dispatchEvent(again));

    MvcBrowserEvent deactivate(&source, -1, 1103, MvcPageElementPtr(new MvcPageElement()));
    // The returned value is ignored, because beforeDeactivate reports through the handled flag and
    // does not touch the consumed one.
    MvcDispatcher::getInstance()->dispatchEvent(deactivate);
    EXPECT_TRUE(deactivate.isHandled());
}

TEST(MvcDispatcher, FreeInstanceForgetsTheDispatcherAndItsQueue) {
    // Leaves a message waiting, so that there is something for freeInstance to lose.
    MvcDispatcher::getInstance()->getMessageQueue()->post(MvcMessagePtr(new MvcMessage(3)), nullptr);
    MvcDispatcher::freeInstance();
    MvcDispatcher::freeInstance(); // nothing left to free
    // getInstance supplies a dispatcher again after the old one is freed, and the message posted
    // earlier is not in its queue. The test calls getInstance afresh each time and keeps no
    // pointer across freeInstance.
    EXPECT_TRUE(MvcDispatcher::getInstance()->getMessageQueue()->isEmpty());
    // With nothing in the queue, onIdle has no work to report and answers false.
    EXPECT_FALSE(MvcDispatcher::getInstance()->onIdle());
}

TEST(MvcEvents, ConstructorsFillWhatTheyAreGiven) {
    Leaf source;
    // The modifiers are combined as bits. The left-button query must find its own bit with Shift
    // set beside it, and the right-button query must not be misled by either.
    MvcMouseEvent mouse(&source, nullptr, 501, 0, LeftButtonModifier | ShiftModifier, 3, 4);
    EXPECT_EQ(mouse.getPoint(), GraphicsMgmt::Point(3, 4));
    EXPECT_TRUE(mouse.isLeftButtonDown());
    EXPECT_FALSE(mouse.isRightButtonDown());
    EXPECT_EQ(mouse.getExtra(), 0u);
    EXPECT_EQ(mouse.getSource(), &source);
    EXPECT_FALSE(mouse.isConsumed());

    MvcPaintEvent whole(&source, nullptr, 0);
    EXPECT_EQ(whole.getId(), 930);
    // The short constructor names no item, and -1 is what the event then reports.
    EXPECT_EQ(whole.getItem(), -1);

    const MvcPageDocumentPtr document(new MvcPageDocument());
    // The type of the fourth argument selects what a browser event carries: a document here, a
    // text in the event below, a page element elsewhere. A document or element that was not given
    // reads back as a null pointer.
    MvcBrowserEvent loaded(&source, 12, 1100, document);
    EXPECT_TRUE(loaded.getDocument() == document);
    EXPECT_TRUE(loaded.getElement().isNull());
    EXPECT_EQ(loaded.getControlId(), 12);
    EXPECT_FALSE(loaded.isHandled());
    MvcBrowserEvent video(&source, 12, 1105, std::string("intro"));
    EXPECT_EQ(video.getText(), "intro");
    EXPECT_TRUE(video.getDocument().isNull());
}

} // namespace
