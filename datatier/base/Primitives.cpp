#include "datatier/base/Primitives.h"

#include <ostream>

namespace Primitives {

constinit IdentifierLifetimeHook g_identifierLifetimeHook = nullptr;

IdentifierLifetimeHook setIdentifierLifetimeHook(IdentifierLifetimeHook hook) noexcept {
    IdentifierLifetimeHook previous = g_identifierLifetimeHook;
    g_identifierLifetimeHook = hook;
    return previous;
}

MVImmutableIdentifier::MVImmutableIdentifier(int id) noexcept : m_id(id) {
    notify(IdentifierLifetimeEvent::Constructed);
}

MVImmutableIdentifier::~MVImmutableIdentifier() {
    notify(IdentifierLifetimeEvent::Destroyed);
}

std::ostream& operator<<(std::ostream& out, const MVImmutableIdentifier& id) {
    return out << id.getImmutableID();
}

} // namespace Primitives
