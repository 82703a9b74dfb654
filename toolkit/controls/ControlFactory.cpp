#include "toolkit/controls/ControlFactory.h"

namespace ControlMgmt {

namespace {

ControlFactory* g_factory = nullptr;

} // namespace

ControlFactory::ControlFactory() {
    g_factory = this;
}

// A factory that has gone is no longer handed out.
ControlFactory::~ControlFactory() {
    if (g_factory == this)
        g_factory = nullptr;
}

ControlFactory* ControlFactory::getInstance() {
    return g_factory;
}

void getScrollBarSize(GraphicsMgmt::Size& size) {
    ControlFactory::getInstance()->getScrollBarSize(size);
}

} // namespace ControlMgmt
