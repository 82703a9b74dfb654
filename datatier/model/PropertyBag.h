#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datatier/model/StoreState.h"

namespace DataMgmt {

// Whether a per-return property only says what the windows show (the tab,
// the page, the form beside it) rather than what the return holds.
bool isViewStateProperty(const std::string& key);

// Named properties of 8-bit, 16-bit or text type. A property read as
// another type than it was written is converted (numbers to and from their
// decimal text, a text that is no number reads as 0). Reading a key that was
// never written throws "An key with id <key> does not exist." with the
// owner's class name. A write that changes a property marks the store as
// needing a save, unless the property only says what the windows show.
class PropertyBag {
public:
    PropertyBag(const char* className, StoreStatePtr state);
    virtual ~PropertyBag() = default;

    bool propertyExists(const std::string& key) const;
    std::int8_t getMVInt8Property(const std::string& key) const;
    void setMVInt8Property(const std::string& key, std::int8_t value);
    std::int16_t getMVInt16Property(const std::string& key) const;
    void setMVInt16Property(const std::string& key, std::int16_t value);
    std::string getStringProperty(const std::string& key) const;
    void setStringProperty(const std::string& key, const std::string& value);
    // Writes without marking the store changed (what the data tier keeps for itself).
    void setStringPropertyQuietly(const std::string& key, const std::string& value);

    // One property as a return file keeps it: a number (8 or 16 bits) or a text.
    struct Entry {
        std::string key;
        bool isNumber = false;
        long number = 0;
        std::string text;
    };
    // Every property in key order.
    std::vector<Entry> getEntries() const;
    // Puts a property back as it was read, without marking the store changed.
    void restore(const Entry& entry);

private:
    struct Value {
        bool isNumber;
        long number;
        std::string text;
    };

    const Value& find(const std::string& key, const char* method) const;
    long numberOf(const std::string& key, const char* method) const;
    void write(const std::string& key, Value value);

    const char* m_className;
    StoreStatePtr m_state;
    std::map<std::string, Value> m_values;
};

} // namespace DataMgmt
