#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "printing/PrintMgrImp.h"

namespace PrintMgmt {

// The one print manager of the process: every printed page and PDF copy
// goes through it. It forwards to the backend installed at start-up, which
// it owns; calling a forwarding operation before setImp is a programming
// error.
class PrintMgr {
public:
    static PrintMgr* getInstance();
    // Deletes the manager and its backend; the next getInstance makes a new one.
    static void freeInstance();

    PrintMgr(const PrintMgr&) = delete;
    PrintMgr& operator=(const PrintMgr&) = delete;
    virtual ~PrintMgr();

    // Takes ownership; a backend installed before is not deleted.
    void setImp(PrintMgrImp* implementation) { m_imp = implementation; }
    PrintMgrImp* getImp() const { return m_imp; }

    bool selectPrinter(std::string printerName) { return m_imp->selectPrinter(std::move(printerName)); }
    void printText(const std::string& text) { m_imp->printText(text); }
    void printSingleForm(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) {
        m_imp->printSingleForm(form, viewport);
    }
    void printFormView(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) {
        m_imp->printFormView(form, viewport);
    }
    bool printFormById(DataMgmt::TaxReturnHandle& taxReturn,
                       const Primitives::MVImmutableFormIdentifier& formId) {
        return m_imp->printFormById(taxReturn, formId);
    }
    void printItemizedList(const DataMgmt::FormFieldHandle& field, const char* title,
                           const ItemizedRows& rows) {
        m_imp->printItemizedList(field, title, rows);
    }
    void printReport(const GlyphMgmt::GlyphPtr& glyph, ControlMgmt::Viewport* viewport) {
        m_imp->printReport(glyph, viewport);
    }
    void addPrintRequest(const PrintRequestPtr& request) { m_imp->addPrintRequest(request); }
    void printReturn(DataMgmt::TaxReturnHandle& taxReturn) { m_imp->printReturn(taxReturn); }
    void printForms(DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags) {
        m_imp->printForms(taxReturn, flags);
    }
    std::uint16_t countPages(const DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags) {
        return m_imp->countPages(taxReturn, flags);
    }
    std::vector<std::string> listPrintItems(const DataMgmt::TaxReturnHandle& taxReturn, std::int32_t flags) {
        return m_imp->listPrintItems(taxReturn, flags);
    }
    std::uint16_t countItemizedListPages(const DataMgmt::TaxReturnHandle& taxReturn,
                                         const Primitives::MVImmutableFormIdentifier& formId) {
        return m_imp->countItemizedListPages(taxReturn, formId);
    }
    void printSelectedForms(DataMgmt::TaxReturnHandle& taxReturn) { m_imp->printSelectedForms(taxReturn); }
    void setPrintMiniWorksheets(bool on) { m_imp->setPrintMiniWorksheets(on); }
    void setPrintAllCopies(bool on) { m_imp->setPrintAllCopies(on); }
    void setPrintItemizedLists(bool on) { m_imp->setPrintItemizedLists(on); }
    void setUseSetupPrinter(bool on) { m_imp->setUseSetupPrinter(on); }
    void setInteractive(bool on) { m_imp->setInteractive(on); }
    void setPrintForRecords(bool on) { m_imp->setPrintForRecords(on); }
    void setPrintForFiling(bool on) { m_imp->setPrintForFiling(on); }

private:
    PrintMgr() = default;

    PrintMgrImp* m_imp = nullptr;
};

} // namespace PrintMgmt
