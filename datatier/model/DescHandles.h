#pragma once

#include <cstdint>
#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/model/Descriptors.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/SequenceIter.h"

namespace DataMgmt {

class FormFieldDescHandle;
class FormFieldDescHandleIter;

// A return type of the installation. Handles are values; a default one is empty.
class TaxReturnDescHandle {
public:
    TaxReturnDescHandle() = default;
    explicit TaxReturnDescHandle(TaxReturnDescPtr desc) : m_desc(std::move(desc)) {}

    bool isEmpty() const { return m_desc.isNull(); }
    TaxReturnType getId() const;
    std::string getAbbreviation() const;
    std::string getDisplayName() const;
    // A separately installed state program (flag Q in the catalog).
    bool isQVX() const;

private:
    const TaxReturnDesc& desc(const char* method) const;
    TaxReturnDescPtr m_desc;
};

// The definition of a form.
class TaxFormDescHandle {
public:
    TaxFormDescHandle() = default;
    explicit TaxFormDescHandle(TaxFormDescPtr desc) : m_desc(std::move(desc)) {}

    bool isEmpty() const { return m_desc.isNull(); }
    Primitives::MVImmutableFormIdentifier getID() const;
    std::string getMenuName() const;
    std::string getTitle() const;
    int getMaxCopies() const;
    // Pages of the form with its mini-worksheets hidden and shown; 0 for a
    // form without pages.
    std::uint16_t getPageCount() const;
    std::uint16_t getPageCountMiniWks() const;
    FormFieldDescHandle getFieldDesc(const Primitives::MVImmutableIdentifier& fieldId) const;
    FormFieldDescHandleIter getFieldDescriptors() const;
    // The form's help links for the help-links pane: its title, then each
    // link; null for a form without help links.
    DisplayListPtr getVHLDisplayList() const;

    const TaxFormDescPtr& getBody() const { return m_desc; }

private:
    const TaxFormDesc& desc(const char* method) const;
    TaxFormDescPtr m_desc;
};

// The definition of a field.
class FormFieldDescHandle {
public:
    FormFieldDescHandle() = default;
    explicit FormFieldDescHandle(FormFieldDescPtr desc) : m_desc(std::move(desc)) {}

    bool isEmpty() const { return m_desc.isNull(); }
    Primitives::MVImmutableIdentifier getID() const;
    Primitives::MVImmutableFormIdentifier getFormID() const;
    TaxReturnType getTaxReturnType() const;
    std::string getLineNumber() const;

    const FormFieldDescPtr& getBody() const { return m_desc; }

private:
    const FormFieldDesc& desc(const char* method) const;
    FormFieldDescPtr m_desc;
};

class TaxReturnDescHandleIter : public SequenceIter<TaxReturnDescHandle> {
public:
    using SequenceIter::SequenceIter;
    const TaxReturnDescHandle& getTaxReturnDescriptorHandle() const {
        return current("TaxReturnDescHandleIter", "getTaxReturnDescriptorHandle");
    }
};

class TaxFormDescHandleIter : public SequenceIter<TaxFormDescHandle> {
public:
    using SequenceIter::SequenceIter;
    const TaxFormDescHandle& getTaxFormDescriptorHandle() const {
        return current("TaxFormDescHandleIter", "getTaxFormDescriptorHandle");
    }
};

class FormFieldDescHandleIter : public SequenceIter<FormFieldDescHandle> {
public:
    using SequenceIter::SequenceIter;
    const FormFieldDescHandle& getFormFieldDescriptorHandle() const {
        return current("FormFieldDescHandleIter", "getFormFieldDescriptorHandle");
    }
};

} // namespace DataMgmt
