#pragma once

#include <cstdint>
#include <string>

#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Rect.h"
#include "toolkit/mvc/MvcPageObjects.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace MvcMgmt {

class MvcComponent;

// What a window raises for its component. Events are made on the raiser's
// stack, dispatched and dropped; a listener must not keep one. The id says
// which kind the event is and which listener operation it reaches (see
// MvcDispatcher).
class MvcComponentEvent {
public:
    MvcComponentEvent(MvcComponent* source, int id) : m_source(source), m_id(id) {}
    virtual ~MvcComponentEvent() = default;

    MvcComponent* getSource() const { return m_source; }
    int getId() const { return m_id; }
    bool isConsumed() const { return m_consumed; }
    // Only listeners set it; dispatchEvent answers it.
    void setConsumed(bool consumed) { m_consumed = consumed; }

private:
    bool m_consumed = false;
    MvcComponent* m_source;
    int m_id;
};

class MvcInputEvent : public MvcComponentEvent {
public:
    MvcInputEvent(MvcComponent* source, int id, int when, int modifiers)
        : MvcComponentEvent(source, id), m_when(when), m_modifiers(modifiers) {}

    int getWhen() const { return m_when; }
    // A mask of the modifier bits of MvcKeyCodes.h.
    int getModifiers() const { return m_modifiers; }

private:
    int m_when;
    int m_modifiers;
};

// Ids 500 to 509. For the bubble-help ids (507 to 509) the extra word holds
// the address of the bubble-help request the listener fills in.
class MvcMouseEvent : public MvcInputEvent {
public:
    MvcMouseEvent(MvcComponent* source, GraphicsMgmt::Graphics* graphics, int id, int when, int modifiers,
                  int x, int y)
        : MvcInputEvent(source, id, when, modifiers), m_position(x, y), m_graphics(graphics) {}

    const GraphicsMgmt::Point& getPoint() const { return m_position; }
    std::uintptr_t getExtra() const { return m_extra; }
    void setExtra(std::uintptr_t extra) { m_extra = extra; }
    GraphicsMgmt::Graphics* getGraphics() const { return m_graphics; }
    bool isLeftButtonDown() const;
    bool isRightButtonDown() const;

private:
    GraphicsMgmt::Point m_position;
    std::uintptr_t m_extra = 0;
    GraphicsMgmt::Graphics* m_graphics;
};

// Ids 400 and 401. A listener may change the key code and the raiser reads
// it back (an Enter turned into a Tab is passed on as a Tab).
class MvcKeyEvent : public MvcInputEvent {
public:
    MvcKeyEvent(MvcComponent* source, int id, int when, int modifiers, int keyCode, short keyChar)
        : MvcInputEvent(source, id, when, modifiers), m_keyCode(keyCode), m_keyChar(keyChar) {}
    MvcKeyEvent(MvcComponent* source, int id, int when, int modifiers, int keyCode)
        : MvcKeyEvent(source, id, when, modifiers, keyCode, -1) {}

    int getKeyCode() const { return m_keyCode; }
    void setKeyCode(int keyCode) { m_keyCode = keyCode; }
    // The raw virtual-key code of a key outside the table, when the raiser
    // gives it; else -1.
    short getKeyChar() const { return m_keyChar; }

private:
    int m_keyCode;
    short m_keyChar;
};

// Ids 1004 and 1005.
class MvcFocusEvent : public MvcComponentEvent {
public:
    using MvcComponentEvent::MvcComponentEvent;
};

// Id 575.
class MvcWindowEvent : public MvcComponentEvent {
public:
    using MvcComponentEvent::MvcComponentEvent;
};

// Id 1120.
class MvcMultiMediaEvent : public MvcComponentEvent {
public:
    using MvcComponentEvent::MvcComponentEvent;
};

// Ids 900 to 903.
class MvcDialogEvent : public MvcComponentEvent {
public:
    using MvcComponentEvent::MvcComponentEvent;
};

// Id 550. The raiser makes the graphics after the event.
class MvcTimerEvent : public MvcComponentEvent {
public:
    MvcTimerEvent(MvcComponent* source, int id, int timerId)
        : MvcComponentEvent(source, id), m_timerId(timerId) {}

    GraphicsMgmt::Graphics* getGraphics() const { return m_graphics; }
    void setGraphics(GraphicsMgmt::Graphics* graphics) { m_graphics = graphics; }
    int getTimerId() const { return m_timerId; }

private:
    GraphicsMgmt::Graphics* m_graphics = nullptr;
    int m_timerId;
};

// Ids 700 to 703; item -1 when the event concerns no item.
class MvcItemEvent : public MvcComponentEvent {
public:
    MvcItemEvent(MvcComponent* source, int id, int item) : MvcComponentEvent(source, id), m_item(item) {}

    int getItem() const { return m_item; }

private:
    int m_item;
};

// Id 930 paints the whole component; id 931 one owner-drawn item.
class MvcPaintEvent : public MvcComponentEvent {
public:
    MvcPaintEvent(MvcComponent* source, GraphicsMgmt::Graphics* graphics, int state);
    MvcPaintEvent(MvcComponent* source, GraphicsMgmt::Graphics* graphics, int item,
                  const GraphicsMgmt::Rect& itemRect, int state);

    int getState() const { return m_state; }
    GraphicsMgmt::Graphics* getGraphics() const { return m_graphics; }
    int getItem() const { return m_item; }
    const GraphicsMgmt::Rect& getItemRect() const { return m_itemRect; }

private:
    int m_state;
    GraphicsMgmt::Graphics* m_graphics;
    int m_item;
    GraphicsMgmt::Rect m_itemRect;
};

// Ids 1100 to 1105, raised by the embedded browser for its event-source
// component. A listener sets handled to have the page's default action
// cancelled.
class MvcBrowserEvent : public MvcComponentEvent {
public:
    MvcBrowserEvent(MvcComponent* source, int controlId, int id, const MvcPageElementPtr& element);
    MvcBrowserEvent(MvcComponent* source, int controlId, int id, const MvcPageDocumentPtr& document);
    MvcBrowserEvent(MvcComponent* source, int controlId, int id, const std::string& url);

    const MvcPageElementPtr& getElement() const { return m_element; }
    const MvcPageDocumentPtr& getDocument() const { return m_document; }
    // The element that receives the focus (1102).
    const MvcPageElementPtr& getToElement() const { return m_toElement; }
    void setToElement(const MvcPageElementPtr& element) { m_toElement = element; }
    bool isHandled() const { return m_handled; }
    void setHandled(bool handled) { m_handled = handled; }

    int getClientX() const { return m_clientX; }
    void setClientX(int value) { m_clientX = value; }
    int getClientY() const { return m_clientY; }
    void setClientY(int value) { m_clientY = value; }
    int getScreenX() const { return m_screenX; }
    void setScreenX(int value) { m_screenX = value; }
    int getScreenY() const { return m_screenY; }
    void setScreenY(int value) { m_screenY = value; }
    int getX() const { return m_x; }
    void setX(int value) { m_x = value; }
    int getY() const { return m_y; }
    void setY(int value) { m_y = value; }
    int getOffsetX() const { return m_offsetX; }
    void setOffsetX(int value) { m_offsetX = value; }
    int getOffsetY() const { return m_offsetY; }
    void setOffsetY(int value) { m_offsetY = value; }

    // The text of a followed video link (1105).
    std::string getText() const { return m_url; }
    int getControlId() const { return m_controlId; }

private:
    MvcPageElementPtr m_element;
    MvcPageDocumentPtr m_document;
    MvcPageElementPtr m_toElement;
    bool m_handled = false;
    int m_clientX = 0;
    int m_clientY = 0;
    int m_screenX = 0;
    int m_screenY = 0;
    int m_x = 0;
    int m_y = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    std::string m_url;
    int m_controlId;
};

} // namespace MvcMgmt
