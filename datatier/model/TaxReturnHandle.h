#pragma once

#include <cstdint>
#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/SequenceIter.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace Properties {
class DisplayValuePairs;
}

namespace DataMgmt {

class FormFieldHandle;
class TaxFormDescHandle;
class TaxFormDescHandleIter;
class TaxFormHandle;
class TaxFormHandleIter;
class TaxReturnDescHandle;

// One return of a store: its forms in copies numbered from 1, their field
// values, and the per-return properties. A value; a default one is empty.
class TaxReturnHandle {
public:
    TaxReturnHandle() = default;
    TaxReturnHandle(const TaxDataStoreHandle& store, const TaxReturnPtr& body);

    bool isEmpty() const { return m_body.isNull(); }
    bool operator==(const TaxReturnHandle& other) const { return m_body.get() == other.m_body.get(); }

    TaxReturnType getType() const;
    std::string getDisplayName() const;
    TaxReturnDescHandle getTaxReturnDescriptor() const;
    TaxDataStoreHandle getTaxDataStoreHandle() const;

    // Throws "An key with id <form>.<copy> does not exist." for a missing form or copy.
    TaxFormHandle getTaxForm(const Primitives::MVImmutableFormIdentifier& formId, int copy) const;
    // Creates the missing copies up to copy; throws past the form's maximum.
    TaxFormHandle getOrCreateForm(const Primitives::MVImmutableFormIdentifier& formId, int copy);
    bool formExists(const Primitives::MVImmutableFormIdentifier& formId, int copy) const;
    std::uint16_t getFormCount(const Primitives::MVImmutableFormIdentifier& formId) const;
    int getMaxCopies(const Primitives::MVImmutableFormIdentifier& formId) const;
    bool isSelfSpouseForm(const Primitives::MVImmutableFormIdentifier& formId) const;
    TaxFormHandleIter getFormCopies(const Primitives::MVImmutableFormIdentifier& formId) const;
    // Every copy of every form, forms in catalog order.
    TaxFormHandleIter getTaxForms() const;
    TaxFormDescHandle getTaxFormDescriptor(const Primitives::MVImmutableFormIdentifier& formId) const;
    // Every form the return may hold, in the order the forms are listed.
    TaxFormDescHandleIter getTaxFormDescriptorsInDisplayOrder() const;

    // Field values by form, copy and field: the display text; true for "X",
    // "Y" or "1"; the amount in whole units (0 when empty).
    std::string getFieldAsString(const Primitives::MVImmutableFormIdentifier& form, int copy,
                                 const Primitives::MVImmutableIdentifier& field) const;
    bool getFieldBool(const Primitives::MVImmutableFormIdentifier& form, int copy,
                      const Primitives::MVImmutableIdentifier& field) const;
    long getFieldValue(const Primitives::MVImmutableFormIdentifier& form, int copy,
                       const Primitives::MVImmutableIdentifier& field) const;
    // Stores the value as an accepted entry would, creating the copy when
    // missing, without a message; the flag asks for nothing further.
    void setFieldValue(const Primitives::MVImmutableFormIdentifier& form,
                       const Primitives::MVImmutableIdentifier& field, int copy, const std::string& text,
                       bool flag);
    void setFieldValue(const Primitives::MVImmutableFormIdentifier& form,
                       const Primitives::MVImmutableIdentifier& field, int copy, long amount, bool flag);
    void setFieldValueBool(const Primitives::MVImmutableFormIdentifier& form, int copy,
                           const Primitives::MVImmutableIdentifier& field, bool value);

    // The choices of a list field, in order.
    void getFieldDisplayValuePairs(const FormFieldHandle& field, Properties::DisplayValuePairs& pairs) const;

    // The form copy and field that hold a field of an interview page whose
    // copy is the topic's instance: the same field, in that copy (copyOut
    // keeps its value when copyIn is below 1). A form that keeps its
    // instances in rows (the catalog's "rows") maps a field of its first row
    // to the instance's row: instance n is row (n - 1) % rows + 1 of copy
    // (n - 1) / rows + 1; its other fields keep their copy.
    void mapFormField(const Primitives::MVImmutableFormIdentifier& formId, int copyIn,
                      const Primitives::MVImmutableIdentifier& fieldId, int& copyOut,
                      Primitives::MVImmutableIdentifier& fieldOut) const;

    // Per-return properties; reading a missing key throws "An key with id <key> does not exist.".
    bool propertyExists(const std::string& key) const;
    std::int8_t getMVInt8Property(const std::string& key) const;
    void setMVInt8Property(const std::string& key, std::int8_t value);
    std::int16_t getMVInt16Property(const std::string& key) const;
    void setMVInt16Property(const std::string& key, std::int16_t value);
    std::string getStringProperty(const std::string& key) const;
    void setStringProperty(const std::string& key, const std::string& value);
    // With false the property writes made so far no longer make the store need a save.
    void setPropertyIsChanged(bool changed);

    // Tax owed (> 0) or refund (<= 0, negated) in whole dollars, as last calculated.
    std::int32_t taxBalance() const;
    // The address of the maker's tax-office locator for the return's home,
    // for a return type (model/MainWindowDataOps.cpp).
    std::string getOfficeLocatorURL(TaxReturnType type) const;
    // The return is filed as an extension (the taxpayer information's
    // "Filing an extension" box) (model/MainWindowDataOps.cpp).
    bool isFileExtension() const;
    // While set, the return's interview takes the update-status answers of
    // the pages that offered a program update (model/MainWindowDataOps.cpp).
    void setUpdateStatusFields(bool on);
    // Whether the professional review no longer takes returns of this year:
    // the service stops taking them on April 8 of the year after the tax
    // year, by the computer's date.
    bool isProfReviewTooLate() const;

    TaxReturn& body(const char* method) const;
    const TaxReturnPtr& getBody() const { return m_body; }

private:
    TaxFormHandle formOrThrow(const Primitives::MVImmutableFormIdentifier& form, int copy,
                              const char* method) const;

    TaxDataStoreHandle m_store;
    TaxReturnPtr m_body;
};

class TaxReturnHandleIter : public SequenceIter<TaxReturnHandle> {
public:
    using SequenceIter::SequenceIter;
    const TaxReturnHandle& getTaxReturnHandle() const {
        return current("TaxReturnHandleIter", "getTaxReturnHandle");
    }
};

} // namespace DataMgmt
