/*
 * Button tests for mouse events, and the constructors that fix a paint event's id or choose what a
 * browser event carries.
 */
#include "toolkit/mvc/MvcEvents.h"

#include "toolkit/mvc/MvcKeyCodes.h"

namespace MvcMgmt {

// Masks out one bit, so other buttons or keys held at the same time do not change the answer.
bool MvcMouseEvent::isLeftButtonDown() const {
    return (getModifiers() & LeftButtonModifier) != 0;
}

bool MvcMouseEvent::isRightButtonDown() const {
    return (getModifiers() & RightButtonModifier) != 0;
}

MvcPaintEvent::MvcPaintEvent(MvcComponent* source, GraphicsMgmt::Graphics* graphics, int state)
    : MvcComponentEvent(source, 930), m_state(state), m_graphics(graphics), m_item(-1) {}

// The third argument is the item here but the state in the shorter constructor.
MvcPaintEvent::MvcPaintEvent(MvcComponent* source, GraphicsMgmt::Graphics* graphics, int item,
                             const GraphicsMgmt::Rect& itemRect, int state)
    : MvcComponentEvent(source, 931), m_state(state), m_graphics(graphics), m_item(item),
      m_itemRect(itemRect) {}

// The constructor chosen decides which of element, document and text is filled; the other two keep
// their default values.
MvcBrowserEvent::MvcBrowserEvent(MvcComponent* source, int controlId, int id,
                                 const MvcPageElementPtr& element)
    : MvcComponentEvent(source, id), m_element(element), m_controlId(controlId) {}

MvcBrowserEvent::MvcBrowserEvent(MvcComponent* source, int controlId, int id,
                                 const MvcPageDocumentPtr& document)
    : MvcComponentEvent(source, id), m_document(document), m_controlId(controlId) {}

MvcBrowserEvent::MvcBrowserEvent(MvcComponent* source, int controlId, int id, const std::string& url)
    : MvcComponentEvent(source, id), m_url(url), m_controlId(controlId) {}

} // namespace MvcMgmt
