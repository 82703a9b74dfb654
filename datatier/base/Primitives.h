#pragma once

#include <iosfwd>
#include <string>

#include "toolkit/smartpointers/CountedPtr.h"

namespace Primitives {

// An immutable integer id naming a form field; the base of the form and topic
// identifiers. Id 0 is the invalid identifier.
class MVImmutableIdentifier {
public:
    MVImmutableIdentifier() = default;
    MVImmutableIdentifier(int id) : m_id(id) {}
    MVImmutableIdentifier(const MVImmutableIdentifier&) = default;
    MVImmutableIdentifier& operator=(const MVImmutableIdentifier&) = default;
    virtual ~MVImmutableIdentifier() = default;

    int getImmutableID() const { return m_id; }
    bool isValid() const { return m_id != 0; }

    bool operator==(const MVImmutableIdentifier& other) const { return m_id == other.m_id; }
    bool operator!=(const MVImmutableIdentifier& other) const { return m_id != other.m_id; }
    bool operator<(const MVImmutableIdentifier& other) const { return m_id < other.m_id; }

private:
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
