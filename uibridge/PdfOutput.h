#pragma once

#include <cstdint>
#include <string>

#include "datatier/base/Primitives.h"

namespace DataMgmt {
class TaxReturnHandle;
}

namespace UIBridgeMgmt {

// The print manager's PDF output as Save As PDF drives it. The bridge sits
// below the print manager, so the application installs an implementation
// over its print back end (printing/PdfOutputOverPrintMgr.h) with setPdfOutput.
class PdfOutput {
public:
    // Printed banner pages a request may name instead of a form.
    static constexpr std::int32_t CoverPage = 5000;
    static constexpr std::int32_t SupportingFormsBanner = 5002;

    virtual ~PdfOutput() = default;

    // Makes the PDF printer driver ready; throws MavletException when it
    // cannot be.
    virtual bool intializePDFPrinter(bool wait) = 0;
    // False when the driver cannot be chosen; may throw MavletException.
    virtual bool selectPDFPrinter() = 0;
    virtual void setPDFOutputFile(const std::string& path) = 0;
    virtual void setPDFCombineDocuments(bool combine) = 0;
    // False when the driver did not finish the file.
    virtual bool finishPDFOutput() = 0;

    // The job: a form of the return, or a banner page.
    virtual void addFormRequest(const Primitives::MVImmutableFormIdentifier& formId) = 0;
    virtual void addKindRequest(std::int32_t kind) = 0;
    virtual void printReturn(DataMgmt::TaxReturnHandle& taxReturn) = 0;
    // Whether the last printed return went out whole.
    virtual bool lastJobSucceeded() const = 0;
    virtual void setPrintMiniWorksheets(bool on) = 0;
    virtual void setPrintItemizedLists(bool on) = 0;
    // Whether PDF output asks before draft forms print.
    virtual void setWarnUnapprovedFormsInPdf(bool warn) = 0;
};

// The installed output (not owned); null while there is none.
void setPdfOutput(PdfOutput* output);
PdfOutput* getPdfOutput();

} // namespace UIBridgeMgmt
