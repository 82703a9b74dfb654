/*
 * Gives the optional player operations empty bodies, so that a platform class overrides just those
 * it needs.
 */
#include "toolkit/controls/MultimediaControlImp.h"

#include "toolkit/graphics/Rect.h"

namespace ControlMgmt {

void MultimediaControlImp::paint(GraphicsMgmt::Graphics&) {}
// Taking Rect by value needs its complete type here, hence the include.
void MultimediaControlImp::setTrackRect(GraphicsMgmt::Rect) {}
void MultimediaControlImp::setThumb(MvcMgmt::MvcComponent*) {}
void MultimediaControlImp::refresh(GraphicsMgmt::Graphics&) {}
void MultimediaControlImp::mousePressed(MvcMgmt::MvcMouseEvent&) {}
void MultimediaControlImp::mouseReleased(MvcMgmt::MvcMouseEvent&) {}
void MultimediaControlImp::mouseDragged(MvcMgmt::MvcMouseEvent&) {}

} // namespace ControlMgmt
