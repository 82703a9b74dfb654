#pragma once

#include <cstdint>
#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

class FormFieldHandle;
class FormFieldHandleIter;
class TaxFormDescHandle;

// One copy of a form. A value; a default one is empty, and so is one whose
// copy was deleted.
class TaxFormHandle {
public:
    TaxFormHandle() = default;
    TaxFormHandle(const TaxReturnHandle& taxReturn, const TaxFormPtr& body);

    bool isEmpty() const { return m_body.isNull() || m_body->isDeleted(); }
    bool operator==(const TaxFormHandle& other) const { return m_body.get() == other.m_body.get(); }

    Primitives::MVImmutableFormIdentifier getID() const;
    std::int16_t getCopy() const;
    TaxReturnHandle getTaxReturnHandle() const;
    TaxFormDescHandle getDescriptorHandle() const;
    // The menu name without a leading "-", then " - Copy n" when the form may have several copies.
    std::string getCopyTitle() const;

    // Throws for a field the form does not have.
    FormFieldHandle getFormField(const Primitives::MVImmutableIdentifier& fieldId) const;
    // The fields in tab order.
    FormFieldHandleIter getFields() const;
    // The form's page as a display list of its own, or null when the form
    // has no pages. The field items name fields of this form; their values
    // are read from this copy.
    DisplayListPtr getDisplayList() const;
    // The same page as the layout holds it, shared with every other reader
    // and not copied: only for a caller that never writes into its items
    // (the form compiler).
    DisplayListPtr getDisplayListToRead() const;
    // The page as printed for filing: the rows the program shows on screen
    // only are left out (see "screen" in FormLayout.cpp). Read-only, shared
    // like getDisplayListToRead.
    DisplayListPtr getFilingDisplayListToRead() const;
    SessionPropertiesPtr getClientProperties() const;
    // Whether any field of the copy has a value.
    bool isDataEntered() const;

    TaxForm& body(const char* method) const;

private:
    TaxReturnHandle m_return;
    TaxFormPtr m_body;
};

class TaxFormHandleIter : public SequenceIter<TaxFormHandle> {
public:
    using SequenceIter::SequenceIter;
    const TaxFormHandle& getTaxFormHandle() const { return current("TaxFormHandleIter", "getTaxFormHandle"); }
};

} // namespace DataMgmt
