#pragma once

namespace MvcMgmt {

class MvcBrowserEvent;
class MvcDialogEvent;
class MvcFocusEvent;
class MvcItemEvent;
class MvcKeyEvent;
class MvcMouseEvent;
class MvcMultiMediaEvent;
class MvcPaintEvent;
class MvcTimerEvent;
class MvcWindowEvent;

// One interface per kind of event, one operation per event id, each empty
// by default: a control or screen mixes in the interfaces it needs and
// overrides what it answers. The ids in the comments are the ones the
// dispatcher sends to each operation.

class MvcMouseListener {
public:
    virtual ~MvcMouseListener() = default;
    virtual void mouseEvent500(MvcMouseEvent& event) {}
    virtual void mousePressed(MvcMouseEvent& event) {}    // 501
    virtual void mouseReleased(MvcMouseEvent& event) {}   // 502
    virtual void mouseEvent504(MvcMouseEvent& event) {}   // 504
    virtual void mouseExited(MvcMouseEvent& event) {}     // 505
    virtual void mouseDragged(MvcMouseEvent& event) {}    // 506
    virtual void mouseMoved(MvcMouseEvent& event) {}      // 503
    virtual void bubbleHelpQuery(MvcMouseEvent& event) {} // 507
    virtual void bubbleHelpSize(MvcMouseEvent& event) {}  // 508
    virtual void bubbleHelpDraw(MvcMouseEvent& event) {}  // 509
};

class MvcKeyListener {
public:
    virtual ~MvcKeyListener() = default;
    virtual void keyPressed(MvcKeyEvent& event) {}  // 400
    virtual void keyReleased(MvcKeyEvent& event) {} // 401
};

class MvcFocusListener {
public:
    virtual ~MvcFocusListener() = default;
    virtual void focusGained(MvcFocusEvent& event) {} // 1004
    virtual void focusLost(MvcFocusEvent& event) {}   // 1005
};

class MvcItemListener {
public:
    virtual ~MvcItemListener() = default;
    virtual void itemSelected(MvcItemEvent& event) {} // 700
    virtual void itemEvent701(MvcItemEvent& event) {}
    virtual void itemChanged(MvcItemEvent& event) {} // 702
    virtual void itemToggled(MvcItemEvent& event) {} // 703
};

class MvcDialogListener {
public:
    virtual ~MvcDialogListener() = default;
    virtual void dialogCreated(MvcDialogEvent& event) {}     // 900
    virtual void dialogInitialized(MvcDialogEvent& event) {} // 901
    virtual void dialogDestroyed(MvcDialogEvent& event) {}   // 902
    virtual void dialogCancelled(MvcDialogEvent& event) {}   // 903
};

class MvcPaintListener {
public:
    virtual ~MvcPaintListener() = default;
    // Both 930 and 931; the event's id tells them apart.
    virtual void paintComponent(MvcPaintEvent& event) {}
};

class MvcWindowListener {
public:
    virtual ~MvcWindowListener() = default;
    virtual void windowEvent(MvcWindowEvent& event) {} // 575
};

class MvcBrowserListener {
public:
    virtual ~MvcBrowserListener() = default;
    virtual void documentComplete(MvcBrowserEvent& event) {}     // 1100
    virtual void elementClicked(MvcBrowserEvent& event) {}       // 1101
    virtual void focusOut(MvcBrowserEvent& event) {}             // 1102
    virtual void beforeDeactivate(MvcBrowserEvent& event) {}     // 1103
    virtual void contextMenuRequested(MvcBrowserEvent& event) {} // 1104
    virtual void videoLinkClicked(MvcBrowserEvent& event) {}     // 1105
};

// Components have no setter for these two, so events 550 and 1120 reach
// nobody; the interfaces exist for the dispatcher's sake.
class MvcTimerListener {
public:
    virtual ~MvcTimerListener() = default;
    virtual void timerEvent(MvcTimerEvent& event) {} // 550
};

class MvcMultiMediaListener {
public:
    virtual ~MvcMultiMediaListener() = default;
    virtual void multiMediaEvent(MvcMultiMediaEvent& event) {} // 1120
};

} // namespace MvcMgmt
