#pragma once

#include <string>
#include <vector>

#include "datatier/topics/Topic.h"

namespace DataMgmt {
class TaxDataStoreHandle;
}

namespace TopicMgmt {

// How the interview reads the answers of its pages from a data store.

// The stored text of a field of a form copy; "" when the store lacks the
// form's return, the copy or the field.
std::string fieldValue(const DataMgmt::TaxDataStoreHandle& store, int form, int copy, int field);
// Whether the user enters the field (it is neither calculated nor closed to entry).
bool isEntry(const DataMgmt::TaxDataStoreHandle& store, const Topic::FieldRef& field);
// The copy and the field that hold a page's field for an instance of the
// topic: a repeating topic's own form by its instance, every other form's
// first copy; copy 0 when the store lacks the form's return.
int copyOfField(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance,
                const Topic::FieldRef& field);
int mappedField(const DataMgmt::TaxDataStoreHandle& store, const Topic& topic, int instance,
                const Topic::FieldRef& field);
// Whether an instance of a repeating topic holds any answer of its page.
bool instanceHasAnswers(const DataMgmt::TaxDataStoreHandle& store, const Topic& repeating, int instance,
                        const std::vector<Topic::FieldRef>& pageFields);
// Whether an instance's answers came from last year's return or an import.
bool isImported(const DataMgmt::TaxDataStoreHandle& store, const Topic& repeating, int instance);

// The markup of the federal return's main lines, which a summary page prints.
std::string summaryMarkup(const DataMgmt::TaxDataStoreHandle& store);

} // namespace TopicMgmt
