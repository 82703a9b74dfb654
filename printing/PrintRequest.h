#pragma once

#include <cstdint>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/base/Primitives.h"

namespace PrintMgmt {

// One entry of a print job: a form of the return, or one of the printed
// banner pages.
class PrintRequest {
public:
    enum Kind : std::int32_t {
        kForm = 0,
        kCoverPage = 5000,
        kExtraCopyBanner = 5001,
        kSupportingFormsBanner = 5002,
        // Only the print dialog's list line for "no supporting forms"; never queued.
        kNoSupportingForms = 5003
    };

    explicit PrintRequest(const Primitives::MVImmutableFormIdentifier& formId) : m_formId(formId) {}
    explicit PrintRequest(std::int32_t kind) : m_kind(kind) {}
    virtual ~PrintRequest() = default;

    std::int32_t getKind() const { return m_kind; }
    const Primitives::MVImmutableFormIdentifier& getFormId() const { return m_formId; }

private:
    Primitives::MVImmutableFormIdentifier m_formId;
    std::int32_t m_kind = kForm;
};

SMARTPOINTERS_DECLARE_PTR(PrintRequestPtr, PrintRequest);

// The print-flag word: the parts of a return that printForms prints and
// countPages counts. Bits outside these are ignored.
enum PrintFlags : std::int32_t {
    PrintCoverPage = 0x1,
    PrintFormsToFile = 0x2,
    PrintExtraCopy = 0x4,
    PrintSupportingForms = 0x8,
    PrintMiniWorksheets = 0x10,
    PrintItemizedLists = 0x20
};

} // namespace PrintMgmt
