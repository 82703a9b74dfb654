#pragma once

#include <iosfwd>
#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace Primitives {

class MVImmutableIdentifier;

// Observes the construction and destruction of every identifier. Tests install
// one to see the order in which the program's identifier constants are built
// at start-up and destroyed at exit; while none is installed an identifier
// pays one pointer test per construction and destruction.
enum class IdentifierLifetimeEvent { Constructed, Destroyed };
using IdentifierLifetimeHook = void (*)(IdentifierLifetimeEvent event,
                                        const MVImmutableIdentifier& identifier) noexcept;

// Installs the hook (nullptr removes it) and answers the one it replaces.
IdentifierLifetimeHook setIdentifierLifetimeHook(IdentifierLifetimeHook hook) noexcept;

// Constant-initialised, so it is in place before any start-up initialiser runs.
extern constinit IdentifierLifetimeHook g_identifierLifetimeHook;

// An immutable integer id naming a form field; the base of the form and topic
// identifiers. Id 0 is the invalid identifier.
//
// The constructor from an id and the destructor are out of line: the generated
// tables build and destroy several thousand identifier constants, and one call
// per member keeps that file quick to compile.
class MVImmutableIdentifier {
public:
    MVImmutableIdentifier() noexcept { notify(IdentifierLifetimeEvent::Constructed); }
    MVImmutableIdentifier(int id) noexcept;
    MVImmutableIdentifier(const MVImmutableIdentifier& other) noexcept : m_id(other.m_id) {
        notify(IdentifierLifetimeEvent::Constructed);
    }
    MVImmutableIdentifier& operator=(const MVImmutableIdentifier&) = default;
    virtual ~MVImmutableIdentifier();

    int getImmutableID() const { return m_id; }
    bool isValid() const { return m_id != 0; }

    bool operator==(const MVImmutableIdentifier& other) const { return m_id == other.m_id; }
    bool operator!=(const MVImmutableIdentifier& other) const { return m_id != other.m_id; }
    bool operator<(const MVImmutableIdentifier& other) const { return m_id < other.m_id; }

private:
    void notify(IdentifierLifetimeEvent event) const noexcept {
        if (g_identifierLifetimeHook) {
            g_identifierLifetimeHook(event, *this);
        }
    }

    int m_id = 0;
};

std::ostream& operator<<(std::ostream& out, const MVImmutableIdentifier& id);

// A form id. The flag is carried along for the user-interface bridge and has
// no meaning of its own; identity and order are the id alone.
class MVImmutableFormIdentifier : public MVImmutableIdentifier {
public:
    MVImmutableFormIdentifier() = default;
    MVImmutableFormIdentifier(int id, bool flag) : MVImmutableIdentifier(id), m_flag(flag) {}
    MVImmutableFormIdentifier(const MVImmutableFormIdentifier&) = default;
    MVImmutableFormIdentifier& operator=(const MVImmutableFormIdentifier&) = default;
    ~MVImmutableFormIdentifier() override = default;

    bool getFlag() const { return m_flag; }

private:
    bool m_flag = false;
};

// An interview topic id.
class MVImmutableTopicIdentifier : public MVImmutableIdentifier {
public:
    MVImmutableTopicIdentifier() = default;
    MVImmutableTopicIdentifier(int id) : MVImmutableIdentifier(id) {}
    MVImmutableTopicIdentifier(const MVImmutableTopicIdentifier&) = default;
    MVImmutableTopicIdentifier& operator=(const MVImmutableTopicIdentifier&) = default;
    ~MVImmutableTopicIdentifier() override = default;
};

// How the data tier hands out texts; a null pointer means "absent".
SMARTPOINTERS_DECLARE_PTR(StringPtr, std::string);

// The kind of file a data store was read from.
enum TaxDataStoreType { kOwnReturnFile = 0, kOtherVendorPriorYearFile = 1 };

} // namespace Primitives
