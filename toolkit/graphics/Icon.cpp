/*
 * Keeps the pointer to the current icon factory and lets each icon built from a name fetch its
 * body there, so a factory must be registered first.
 */
#include "toolkit/graphics/Icon.h"

namespace GraphicsMgmt {

namespace {
IconFactory* registeredIconFactory = nullptr;
}

IconFactory::IconFactory() {
    registeredIconFactory = this;
}

// An older factory that goes away leaves a newer registration in place.
IconFactory::~IconFactory() {
    if (registeredIconFactory == this)
        registeredIconFactory = nullptr;
}

IconFactory* getIconFactory() {
    return registeredIconFactory;
}

Icon::Icon(std::string name) : m_imp(getIconFactory()->createIcon(std::move(name))) {}

} // namespace GraphicsMgmt
