#pragma once

// The PDF output over the print manager's Windows back end, for the
// application to install with the bridge's setPdfOutput: the bridge stands
// below the print manager and cannot make it itself.

#include "datatier/base/MavletException.h"
#include "printing/PrintMgr.h"
#include "printing/PrintRequest.h"
#include "printing/win/WinPrintMgrImp.h"
#include "uibridge/PdfOutput.h"

namespace UIBridgeMgmt {

class PdfOutputOverPrintMgr : public PdfOutput {
public:
    // The back end the print manager holds when it is the Windows one.
    static PrintMgmt::WinPrintMgrImp* windowsBackEnd() {
        PrintMgmt::PrintMgr* manager = PrintMgmt::PrintMgr::getInstance();
        return manager == nullptr ? nullptr : dynamic_cast<PrintMgmt::WinPrintMgrImp*>(manager->getImp());
    }

    bool intializePDFPrinter(bool wait) override { return backEnd().intializePDFPrinter(wait); }
    bool selectPDFPrinter() override { return backEnd().selectPDFPrinter(); }
    void setPDFOutputFile(const std::string& path) override { backEnd().setPDFOutputFile(path); }
    void setPDFCombineDocuments(bool combine) override { backEnd().setPDFCombineDocuments(combine); }
    // After a job that failed (and said why) there is no PDF to wait for.
    bool finishPDFOutput() override { return backEnd().finishPDFOutput(backEnd().lastJobSucceeded()); }
    void addFormRequest(const Primitives::MVImmutableFormIdentifier& formId) override {
        backEnd().addPrintRequest(PrintMgmt::PrintRequestPtr(new PrintMgmt::PrintRequest(formId)));
    }
    void addKindRequest(std::int32_t kind) override {
        backEnd().addPrintRequest(PrintMgmt::PrintRequestPtr(new PrintMgmt::PrintRequest(kind)));
    }
    void printReturn(DataMgmt::TaxReturnHandle& taxReturn) override { backEnd().printReturn(taxReturn); }
    bool lastJobSucceeded() const override { return backEnd().lastJobSucceeded(); }
    void setPrintMiniWorksheets(bool on) override { backEnd().setPrintMiniWorksheets(on); }
    void setPrintItemizedLists(bool on) override { backEnd().setPrintItemizedLists(on); }
    void setWarnUnapprovedFormsInPdf(bool warn) override {
        PrintMgmt::PrintMgrImp::setWarnUnapprovedFormsInPdf(warn);
    }

private:
    static PrintMgmt::WinPrintMgrImp& backEnd() {
        PrintMgmt::WinPrintMgrImp* backEnd = windowsBackEnd();
        if (backEnd == nullptr)
            throw Exceptions::MavletException("PDF printer is not initialized", "PdfOutputOverPrintMgr",
                                              "backEnd");
        return *backEnd;
    }
};

} // namespace UIBridgeMgmt
