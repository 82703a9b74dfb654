// Printing on Windows printers: the printer and its device context, the
// spooler document, the status window with its Cancel button and the abort
// procedure, and forms in their filing layout.

#include "printing/win/WinPrintMgrImp.h"

#include <cstring>
#include <vector>

#include "autosave/AutoSave.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/printing/FilingFormArtist.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/printing/FormRenderer.h"
#include "glyphs/tree/Glyph.h"
#include "platform/mfc/AfxRes.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/kernel/StringFormat.h"
#include "platform/win32/spool/PrinterManagement.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"
#include "platform/win32/user/WinUser.h"
#include "printing/win/GlyphFilingFormArtist.h"
#include "printing/win/PDFPrinterManager.h"
#include "printing/win/SystemErrorText.h"
#include "printing/win/WinPrintStatusDialog.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/controls/win/WinViewportPeer.h"

namespace PrintMgmt {

namespace {

std::string s_driverName;
std::string s_deviceName;
std::string s_portName;
WinPrintStatusDialog* s_statusWindow = nullptr;
// Read by the abort procedure; set by the status window's Cancel.
int s_abortCancel = 0;

constexpr char PrintSetupFailedText[] = "Unable to setup printer selected by Print Setup Dialog";
constexpr char PrintDialogFailedText[] = "Unable to setup printer selected by Print Dialog";
constexpr char ScreenFailedText[] = "Unable to print screen due to internal error.";
constexpr char ReportFailedText[] = "Unable to print report due to internal error.";
constexpr char NotWrittenText[] = "The printed document could not be written:";

// Every spooler document of the program carries this name.
DOCINFOA documentInfo() {
    return DOCINFOA{20, "Mavlet", nullptr, nullptr, 0};
}

std::string loadString(UINT id) {
    char text[256] = "";
    ::LoadStringA(AfxGetInstanceHandle(), id, text, sizeof text);
    return text;
}

std::string devNamesString(const DEVNAMES* names, WORD offset) {
    return reinterpret_cast<const char*>(names) + offset;
}

void setItemText(CWnd* dialog, int id, const std::string& text) {
    if (CWnd* item = dialog->GetDlgItem(id))
        item->SetWindowText(text.c_str());
}

// A job that cannot start says why, unless the person cancelled it (they
// were asked for the file it prints to and chose none).
void tellStartFailed(DWORD error) {
    if (error == ERROR_CANCELLED)
        return;
    std::string text = loadString(AFX_IDP_FAILED_TO_START_PRINT);
    if (error != ERROR_SUCCESS)
        text += "\n\n" + systemErrorText(error);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

WinPrintMgrImp::WinPrintMgrImp() : m_filingArtist(std::make_unique<GlyphFilingFormArtist>()) {
    s_statusWindow = nullptr;
    DataPrintMgmt::setFilingFormArtist(m_filingArtist.get());
    win32::spool::setOutputFileGuard(refuseReturnFile);
}

WinPrintMgrImp::~WinPrintMgrImp() {
    if (DataPrintMgmt::getFilingFormArtist() == m_filingArtist.get())
        DataPrintMgmt::setFilingFormArtist(nullptr);
    win32::spool::setOutputFileGuard(nullptr);
    delete m_pdfPrinterManager;
    deletePrinterDC();
}

std::optional<std::string> WinPrintMgrImp::refuseReturnFile(const std::string& path) {
    if (!PersistanceMgmt::ReturnFile::isReturnFile(path))
        return std::nullopt;
    return path + " is a tax return file. A print never replaces a return: choose another name for the PDF "
                  "file.";
}

void WinPrintMgrImp::setDriverName(const std::string& name) {
    s_driverName = name;
}
void WinPrintMgrImp::setDeviceName(const std::string& name) {
    s_deviceName = name;
}
void WinPrintMgrImp::setPortName(const std::string& name) {
    s_portName = name;
}
const std::string& WinPrintMgrImp::getDriverName() {
    return s_driverName;
}
const std::string& WinPrintMgrImp::getDeviceName() {
    return s_deviceName;
}
const std::string& WinPrintMgrImp::getPortName() {
    return s_portName;
}

void WinPrintMgrImp::cancelPrinting() {
    s_abortCancel = 1;
    setPrintCancelled(true);
}

void WinPrintMgrImp::resetCancel() {
    s_abortCancel = 0;
    setPrintCancelled(false);
}

void WinPrintMgrImp::showPrintError(const std::string& text) {
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// ------------------------------------------------------------ the printer

bool WinPrintMgrImp::getPrinterDevice(const std::string& printerName, HGLOBAL* devNames, HGLOBAL* devMode) {
    if (devNames == nullptr || devMode == nullptr)
        return false;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(printerName.c_str(), &printer, nullptr))
        return false;
    DWORD needed = 0;
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed, 0);
    const BOOL read = needed != 0 && GetPrinterA(printer, 2, buffer.data(), needed, &needed);
    ClosePrinter(printer);
    if (!read)
        return false;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    if (info->pDevMode == nullptr)
        return false;

    const std::size_t modeSize = info->pDevMode->dmSize + info->pDevMode->dmDriverExtra;
    HGLOBAL mode = GlobalAlloc(GHND, modeSize);
    if (mode == nullptr)
        return false;
    std::memcpy(GlobalLock(mode), info->pDevMode, modeSize);
    GlobalUnlock(mode);

    const std::string driver = info->pDriverName == nullptr ? "" : info->pDriverName;
    const std::string device = info->pPrinterName == nullptr ? "" : info->pPrinterName;
    const std::string port = info->pPortName == nullptr ? "" : info->pPortName;
    HGLOBAL names = GlobalAlloc(GHND, sizeof(DEVNAMES) + driver.size() + device.size() + port.size() + 3);
    if (names == nullptr) {
        GlobalFree(mode);
        return false;
    }
    auto* header = static_cast<DEVNAMES*>(GlobalLock(names));
    char* text = reinterpret_cast<char*>(header);
    WORD offset = sizeof(DEVNAMES);
    auto put = [&](const std::string& value) {
        const WORD at = offset;
        std::memcpy(text + at, value.c_str(), value.size() + 1);
        offset = static_cast<WORD>(offset + value.size() + 1);
        return at;
    };
    header->wDriverOffset = put(driver);
    header->wDeviceOffset = put(device);
    header->wOutputOffset = put(port);
    header->wDefault = 0;
    GlobalUnlock(names);
    *devNames = names;
    *devMode = mode;
    return true;
}

bool WinPrintMgrImp::selectPrinter(std::string printerName) {
    CWinApp* app = AfxGetApp();
    HGLOBAL devNames = nullptr;
    HGLOBAL devMode = nullptr;
    if (app == nullptr || !getPrinterDevice(printerName, &devNames, &devMode))
        return false;
    app->SelectPrinter(devNames, devMode, TRUE);
    return true;
}

void WinPrintMgrImp::deletePrinterDC() {
    if (m_dc && m_dc->m_hDC != nullptr)
        m_dc->DeleteDC();
    m_dc.reset();
}

bool WinPrintMgrImp::createPrinterDC(const DEVMODEA* devMode) {
    deletePrinterDC();
    HDC printerDC = CreateDCA(s_driverName.c_str(), s_deviceName.c_str(), s_portName.c_str(), devMode);
    if (printerDC == nullptr)
        return false;
    m_dc = std::make_unique<CDC>();
    m_dc->Attach(printerDC);
    m_dc->m_bPrinting = TRUE;
    return true;
}

bool WinPrintMgrImp::setupPrinterDC(bool createDC) {
    CWinApp* app = AfxGetApp();
    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    if (app == nullptr || !app->GetPrinterDeviceDefaults(&defaults))
        return false;
    if (defaults.hDevNames == nullptr) {
        s_driverName = s_deviceName = s_portName = "None";
        return false;
    }
    auto* devMode =
        defaults.hDevMode == nullptr ? nullptr : static_cast<DEVMODEA*>(GlobalLock(defaults.hDevMode));
    if (devMode != nullptr) {
        devMode->dmOrientation = DMORIENT_PORTRAIT;
        devMode->dmFields |= DM_ORIENTATION;
    }
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(defaults.hDevNames));
    s_driverName = devNamesString(names, names->wDriverOffset);
    s_deviceName = devNamesString(names, names->wDeviceOffset);
    s_portName = devNamesString(names, names->wOutputOffset);
    GlobalUnlock(defaults.hDevNames);
    const bool created = !createDC || createPrinterDC(devMode);
    if (devMode != nullptr)
        GlobalUnlock(defaults.hDevMode);
    return created;
}

bool WinPrintMgrImp::setupPrintDialogDC() {
    CWinApp* app = AfxGetApp();
    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    DEVMODEA* devMode = nullptr;
    if (app != nullptr && app->GetPrinterDeviceDefaults(&defaults) && defaults.hDevMode != nullptr) {
        devMode = static_cast<DEVMODEA*>(GlobalLock(defaults.hDevMode));
        devMode->dmOrientation = DMORIENT_PORTRAIT;
        devMode->dmFields |= DM_ORIENTATION;
    }
    const bool created = createPrinterDC(devMode);
    if (devMode != nullptr)
        GlobalUnlock(defaults.hDevMode);
    return created;
}

// ------------------------------------------------------------ the document

bool WinPrintMgrImp::beginPrinting() {
    if (getUseSetupPrinter()) {
        if (!setupPrinterDC(true)) {
            AfxMessageBox(PrintSetupFailedText, MB_OK);
            return false;
        }
    } else if (!setupPrintDialogDC()) {
        AfxMessageBox(PrintDialogFailedText, MB_OK);
        return false;
    }
    m_printError = false;
    // A cancel of an earlier job must not stop this one (a PDF job shows no
    // status window that would clear it).
    resetCancel();
    m_dc->SetAbortProc(&WinPrintMgrImp::printAbortProc);
    DOCINFOA document = documentInfo();
    // A PDF copy names its file in the job itself: the driver's settings
    // are the person's, and another print meanwhile may change them.
    if (isPDFMode() && !m_pdfOutputFile.empty())
        document.lpszOutput = m_pdfOutputFile.c_str();
    if (m_dc->StartDoc(&document) == SP_ERROR) {
        tellStartFailed(GetLastError());
        deletePrinterDC();
        return false;
    }
    FT_Render_SetPrintDC(m_dc->m_hDC);
    setUseSetupPrinter(false);
    return true;
}

void WinPrintMgrImp::endPrinting() {
    FT_Render_FreeMem();
    if (!m_dc)
        return;
    if (m_printError || !lastJobSucceeded()) {
        m_dc->AbortDoc();
    } else if (m_dc->EndDoc() < 0) {
        // The document was not written: the job did not go out.
        setJobFailed();
        showPrintError(std::string(NotWrittenText) + "\n\n" + systemErrorText(GetLastError()));
    }
    deletePrinterDC();
}

BOOL CALLBACK WinPrintMgrImp::printAbortProc(HDC, int) {
    CWinApp* app = AfxGetApp();
    MSG message;
    while (s_abortCancel == 0 && PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
        if (app == nullptr || !app->PumpMessage())
            return FALSE;
    return s_abortCancel == 0;
}

// ------------------------------------------------------------ the status window

CWnd* WinPrintMgrImp::statusOwner(ControlMgmt::Viewport* viewport) {
    if (viewport != nullptr)
        if (auto* imp = dynamic_cast<ControlMgmtImp::WinViewportImp*>(viewport->getImp()))
            if (CWnd* window = imp->getWindow())
                if (CWnd* parent = window->GetParent())
                    return parent->GetParent();
    return AfxGetMainWnd();
}

void WinPrintMgrImp::showPrintStatusWindow(ControlMgmt::Viewport* viewport) {
    if (isPDFMode() || s_statusWindow != nullptr)
        return;
    CWnd* owner = statusOwner(viewport);
    auto* window = new WinPrintStatusDialog(owner);
    if (window->m_hWnd == nullptr) {
        delete window;
        return;
    }
    s_statusWindow = window;
    window->ShowWindow(SW_SHOW);
    if (owner != nullptr)
        owner->EnableWindow(FALSE);
    setItemText(window, WinPrintStatusDialog::IDC_PRINTER, s_deviceName);
    std::string port = loadString(AFX_IDS_PRINTONPORT);
    const std::size_t at = port.find("%1");
    if (at != std::string::npos)
        port.replace(at, 2, s_portName);
    setItemText(window, WinPrintStatusDialog::IDC_PORT, port);
}

void WinPrintMgrImp::setPrintStatusDocumentLine(const std::string& text) {
    if (s_statusWindow != nullptr)
        setItemText(s_statusWindow, WinPrintStatusDialog::IDC_DOCUMENT, text);
}

void WinPrintMgrImp::setPrintStatusPageLine(int page) {
    if (s_statusWindow == nullptr)
        return;
    char text[128];
    wsprintfA(text, loadString(AFX_IDS_PRINTPAGENUM).c_str(), static_cast<unsigned>(page));
    setItemText(s_statusWindow, WinPrintStatusDialog::IDC_PAGE, text);
}

void WinPrintMgrImp::closePrintStatusWindow(ControlMgmt::Viewport* viewport) {
    if (s_statusWindow == nullptr)
        return;
    if (CWnd* owner = statusOwner(viewport))
        owner->EnableWindow(TRUE);
    s_statusWindow->DestroyWindow();
    delete s_statusWindow;
    s_statusWindow = nullptr;
}

void WinPrintMgrImp::showPrintStatus(const std::string&, const char*, int) {
    showPrintStatusWindow(nullptr);
}

void WinPrintMgrImp::setPrintStatusText(const char* text) {
    setPrintStatusDocumentLine(text == nullptr ? "" : text);
}

void WinPrintMgrImp::hidePrintStatus() {
    closePrintStatusWindow(nullptr);
}

void WinPrintMgrImp::setPrintStatusPage(int page) {
    setPrintStatusPageLine(page);
}

// ------------------------------------------------------------ forms for filing

bool WinPrintMgrImp::printFormForFiling(const DataMgmt::TaxFormHandle& form, bool allPages) {
    if (!m_dc)
        return false;
    Set2DCurForm(&form);
    const int saved = m_dc->SaveDC();
    if (isInteractive())
        setPrintStatusDocumentLine(form.getDescriptorHandle().getMenuName());

    const DataMgmt::TaxReturnHandle taxReturn = form.getTaxReturnHandle();
    const DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    // A copy the return does not file says so across its pages.
    const bool notForFiling = !DataPrintMgmt::formAccepted(taxReturn, form.getID(), 2) ||
                              configuration.isShell(taxReturn.getType()) ||
                              configuration.isDraft(taxReturn.getType()) ||
                              DataPrintMgmt::isNotForFiling(form);
    HDC hdc = m_dc->m_hDC;
    int page = 0;
    for (auto pages = DataPrintMgmt::getPrintedPageDescriptors(form); !pages.atEOL(); pages.next()) {
        ++page;
        if (isInteractive())
            setPrintStatusPageLine(page);
        if (!allPages && !(DataPrintMgmt::pageShouldPrint(form, page) && form.isDataEntered()))
            continue;
        m_dc->StartPage();
        const DataPrintMgmt::FormPagePrintingDescPtr& description = pages.getFormPagePrintingDesc();
        const std::string file = description->getHDLFileName()->getDisplayName(-1);
        FT_MapInfo mapInfo;
        FT_Render_GetDCMapInfo(hdc, &mapInfo);
        ZMDL_Render(hdc, 0, 0, file.c_str(), description->getHDLName().c_str(), 0, notForFiling,
                    isInteractive());
        for (auto fields = description->getFieldPrintingDescriptors(); !fields.atEOL(); fields.next()) {
            const DataPrintMgmt::FieldPrintingDescPtr& field = fields.getFieldPrintingDesc();
            std::string text = field->getValueString();
            if (getFieldIdMarkers()) {
                text.clear();
                formatFieldIdMarker(field->getFieldId(), static_cast<std::uint8_t>(field->getDisplayLength()),
                                    text);
            }
            FT_Render_ValueString(hdc, field->getXCoord(), field->getYCoord(), field->getAttributes(),
                                  field->getID2(), field->getID3(), text.c_str(), 0, 0, 0);
        }
        FT_Render_RestoreDCMapMode(hdc, &mapInfo);
        FT_Render_FlushFontCache();
        FT_Render_FlushPenCache();
        FT_Render_FlushBrushCache();
        if (m_dc->EndPage() < 0) {
            m_printError = true;
            Set2DCurForm(nullptr);
            return false;
        }
    }
    m_dc->RestoreDC(saved);
    // The handle is the caller's: no barcode may reach it once it is gone.
    Set2DCurForm(nullptr);
    return true;
}

// ------------------------------------------------------------ views, reports and screens

void WinPrintMgrImp::printFormView(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) {
    DisableAutoSave noAutoSave;
    if (!setupPrinterDC(false)) {
        AfxMessageBox(PrintSetupFailedText, MB_OK);
        return;
    }
    showPrintStatusWindow(viewport);
    setPrintStatusDocumentLine(form.getDescriptorHandle().getMenuName());
    if (viewport != nullptr)
        if (auto* imp = dynamic_cast<ControlMgmtImp::WinViewportImp*>(viewport->getImp()))
            if (ControlMgmtImp::WinViewportPeer* window = imp->getWindow())
                window->print();
    closePrintStatusWindow(viewport);
}

void WinPrintMgrImp::printReport(const GlyphMgmt::GlyphPtr& glyph, ControlMgmt::Viewport* viewport) {
    printGlyphDocument([&] { return printGlyph(glyph); }, "Report", ReportFailedText, viewport);
}

void WinPrintMgrImp::printScreen(const GlyphMgmt::GlyphPtr& glyph, const std::string& title,
                                 ControlMgmt::Viewport* viewport) {
    printGlyphDocument([&] { return printGlyphWithHeader(glyph, title); }, "Screen", ScreenFailedText,
                       viewport);
}

void WinPrintMgrImp::printItemizedList(const DataMgmt::FormFieldHandle& field, const char* title,
                                       const ItemizedRows& rows) {
    printGlyphDocument(
        [&] {
            // A list refused for its length leaves no document behind.
            const bool printed = printItemizedStatement(field, title == nullptr ? "" : title, rows, true);
            m_printError = m_printError || !printed;
            return printed;
        },
        "Report", nullptr, nullptr);
}

void WinPrintMgrImp::printGlyphDocument(const std::function<bool()>& pages, const char* name,
                                        const char* failedText, ControlMgmt::Viewport* viewport) {
    DisableAutoSave noAutoSave;
    m_printError = false;
    if (!setupPrinterDC(true)) {
        AfxMessageBox(PrintSetupFailedText, MB_OK);
        return;
    }
    resetCancel();
    showPrintStatusWindow(viewport);
    setPrintStatusDocumentLine(name);
    // The abort procedure lets the status window's Cancel reach the page loop.
    m_dc->SetAbortProc(&WinPrintMgrImp::printAbortProc);
    const DOCINFOA document = documentInfo();
    if (m_dc->StartDoc(&document) == SP_ERROR) {
        tellStartFailed(GetLastError());
        deletePrinterDC();
        closePrintStatusWindow(viewport);
        return;
    }
    const bool printed = pages();
    const bool cancelled = isPrintCancelled();
    // A statement refused for its length has said why itself.
    if (!printed && !cancelled && failedText != nullptr)
        AfxMessageBox(failedText, MB_OK | MB_ICONEXCLAMATION);
    if (m_printError || cancelled)
        m_dc->AbortDoc();
    else if (m_dc->EndDoc() < 0)
        showPrintError(std::string(NotWrittenText) + "\n\n" + systemErrorText(GetLastError()));
    deletePrinterDC();
    closePrintStatusWindow(viewport);
}

} // namespace PrintMgmt
