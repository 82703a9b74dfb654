#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/SurfaceDC.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/PdfDriver.h"
#include "platform/win32/spool/PrinterTypes.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"
#include "platform/win32/spool/SpoolInternal.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace win32::spool {

namespace {

struct SpoolState {
    std::vector<PrintedJob> jobs;
    FailureInjection failures;
    bool pageJournals = false;
    int nextJob = 1;
};

SpoolState& spool() {
    static SpoolState state;
    return state;
}

std::shared_ptr<cairo_surface_t> shareSurface(cairo_surface_t* surface) {
    return std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
}

// A page's drawing in printer pixels over the printable area.
cairo_surface_t* newRecording(int width, int height) {
    const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A file name from a document name: path separators and control characters
// become "_" so that the name stays one file in the output folder.
std::string safeFileName(const std::string& document) {
    std::string name = document.empty() ? "Untitled" : document;
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return win32::ansiToUtf8(name);
}

// The spooler's part of a printer DC: the printer, the job and its pages.
class PrinterJob : public gdi::PrinterBinding {
public:
    explicit PrinterJob(const PrinterSettings& settings) : printer(settings) {}
    ~PrinterJob() override { discard(); }

    void discard() {
        if (pdf)
            cairo_surface_destroy(pdf); // finishes into `bytes`, which is dropped
        pdf = nullptr;
        bytes.clear();
        pages.clear();
        journals.clear();
        inDoc = false;
        inPage = false;
    }

    PrinterSettings printer;
    ABORTPROC abortProc = nullptr;
    bool inDoc = false;
    bool inPage = false;
    bool cancelled = false;
    int jobId = 0;
    int pageNumber = 0;
    std::string document;
    std::string bytes;
    cairo_surface_t* pdf = nullptr;
    std::vector<std::shared_ptr<cairo_surface_t>> pages;
    std::vector<gdi::JournalPtr> journals;
    gdi::JournalPtr pageJournal;
};

struct PrinterDC {
    gdi::DeviceContext* dc = nullptr;
    PrinterJob* job = nullptr;
};

PrinterDC printerOf(HDC hdc) {
    gdi::DeviceContext* dc = gdi::findDC(hdc);
    if (!dc || dc->kind() != gdi::DeviceContext::Kind::Printer || !dc->printer)
        return {};
    return PrinterDC{dc, static_cast<PrinterJob*>(dc->printer.get())};
}

void useScratchPage(gdi::DeviceContext& dc) {
    cairo_surface_t* scratch = newRecording(dc.caps().horzRes, dc.caps().vertRes);
    dc.setSurface(scratch, POINT{0, 0}, dc.caps().horzRes, dc.caps().vertRes);
    cairo_surface_destroy(scratch);
}

// Asks the abort procedure whether to go on; a cancelled job stays cancelled.
bool goOn(HDC hdc, PrinterJob& job) {
    if (!job.cancelled && job.abortProc && !job.abortProc(hdc, 0)) {
        job.cancelled = true;
        job.discard();
    }
    return !job.cancelled;
}

gdi::DeviceCaps capsOf(PrinterSettings p, const DEVMODEA* mode) {
    if (mode && (mode->dmFields & DM_ORIENTATION))
        p.landscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
    gdi::DeviceCaps caps;
    caps.logPixelsX = p.dpiX;
    caps.logPixelsY = p.dpiY;
    caps.physicalWidth = p.landscape ? p.paperHeight : p.paperWidth;
    caps.physicalHeight = p.landscape ? p.paperWidth : p.paperHeight;
    caps.physicalOffsetX = p.landscape ? p.offsetY : p.offsetX;
    caps.physicalOffsetY = p.landscape ? p.offsetX : p.offsetY;
    caps.horzRes = caps.physicalWidth - 2 * caps.physicalOffsetX;
    caps.vertRes = caps.physicalHeight - 2 * caps.physicalOffsetY;
    caps.bitsPixel = 24;
    caps.planes = 1;
    caps.rasterCaps = RC_BITBLT;
    return caps;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

PrintedPage printedPage(std::shared_ptr<cairo_surface_t> recording, const gdi::DeviceCaps& caps) {
    PrintedPage page;
    page.recording = std::move(recording);
    page.dpiX = caps.logPixelsX;
    page.dpiY = caps.logPixelsY;
    page.paperWidth = caps.physicalWidth;
    page.paperHeight = caps.physicalHeight;
    page.offsetX = caps.physicalOffsetX;
    page.offsetY = caps.physicalOffsetY;
    return page;
}

void addPdfPage(cairo_surface_t* pdf, const PrintedPage& page) {
    cairo_pdf_surface_set_size(pdf, page.paperWidth * 72.0 / page.dpiX, page.paperHeight * 72.0 / page.dpiY);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 72.0 / page.dpiX, 72.0 / page.dpiY);
    cairo_translate(cr, page.offsetX, page.offsetY);
    cairo_set_source_surface(cr, page.recording.get(), 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
}

std::string defaultOutputFolder() {
    return win32::settings::dataFolder() + "/printed";
}

const std::vector<PrintedJob>& printedJobs() {
    return spool().jobs;
}
void clearPrintedJobs() {
    spool().jobs.clear();
}
void setPageJournals(bool on) {
    spool().pageJournals = on;
}
void injectFailures(const FailureInjection& failures) {
    spool().failures = failures;
}

void resetSpool() {
    resetPrinterStore();
    resetPdfDriver();
    SpoolState& s = spool();
    s.jobs.clear();
    s.failures = FailureInjection{};
    s.pageJournals = false;
}

bool writePagePng(const PrintedJob& job, int page, const std::string& path, int dpi) {
    if (page < 0 || page >= job.pageCount() || job.dpiX <= 0 || job.dpiY <= 0 || dpi <= 0)
        return false;
    const double sx = static_cast<double>(dpi) / job.dpiX;
    const double sy = static_cast<double>(dpi) / job.dpiY;
    const int w = std::max(1, static_cast<int>(std::lround(job.width * sx)));
    const int h = std::max(1, static_cast<int>(std::lround(job.height * sy)));
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, job.pages[static_cast<size_t>(page)].get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(image, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
    return ok;
}

} // namespace win32::spool

using win32::spool::PrinterDC;
using win32::spool::printerOf;

HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* devMode) {
    if (!device)
        return nullptr;
    const win32::spool::PrinterSettings* printer = win32::spool::findPrinter(device);
    if (!printer)
        return nullptr;
    win32::gdi::DeviceContext& dc = win32::gdi::createDC(win32::gdi::DeviceContext::Kind::Printer,
                                                         win32::spool::capsOf(*printer, devMode));
    dc.printer = std::make_unique<win32::spool::PrinterJob>(*printer);
    win32::spool::useScratchPage(dc);
    return dc.handle();
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
    PrinterDC p = printerOf(hdc);
    if (!p.job)
        return SP_ERROR;
    p.job->abortProc = proc;
    return 1;
}

int StartDocA(HDC hdc, const DOCINFOA* info) {
    PrinterDC p = printerOf(hdc);
    win32::spool::SpoolState& s = win32::spool::spool();
    if (!p.job || p.job->inDoc)
        return SP_ERROR;
    const std::string document = info && info->lpszDocName ? info->lpszDocName : "";
    win32::gdi::recordCall(*p.dc, "StartDoc",
                           win32::gdi::quoteText(document.c_str(), static_cast<int>(document.size())));
    if (s.failures.startDoc)
        return SP_ERROR;
    win32::spool::PrinterJob& job = *p.job;
    job.discard();
    job.cancelled = false;
    job.document = document;
    job.jobId = s.nextJob++;
    job.pageNumber = 0;
    const win32::gdi::DeviceCaps& caps = p.dc->caps();
    job.pdf = cairo_pdf_surface_create_for_stream(win32::spool::appendBytes, &job.bytes,
                                                  caps.physicalWidth * 72.0 / caps.logPixelsX,
                                                  caps.physicalHeight * 72.0 / caps.logPixelsY);
    job.inDoc = true;
    return job.jobId;
}

int StartPage(HDC hdc) {
    PrinterDC p = printerOf(hdc);
    if (!p.job || !p.job->inDoc || p.job->inPage)
        return SP_ERROR;
    win32::spool::PrinterJob& job = *p.job;
    if (!win32::spool::goOn(hdc, job))
        return SP_ERROR;
    ++job.pageNumber;
    win32::gdi::recordCall(*p.dc, "StartPage", "");
    if (win32::spool::spool().failures.startPageAt == job.pageNumber)
        return SP_ERROR;
    const win32::gdi::DeviceCaps& caps = p.dc->caps();
    cairo_surface_t* page = win32::spool::newRecording(caps.horzRes, caps.vertRes);
    p.dc->setSurface(page, POINT{0, 0}, caps.horzRes, caps.vertRes);
    cairo_surface_destroy(page);
    if (win32::spool::spool().pageJournals) {
        job.pageJournal = std::make_shared<win32::gdi::Journal>();
        p.dc->journals.push_back(job.pageJournal);
    }
    job.inPage = true;
    return 1;
}

int EndPage(HDC hdc) {
    PrinterDC p = printerOf(hdc);
    if (!p.job || !p.job->inPage)
        return SP_ERROR;
    win32::spool::PrinterJob& job = *p.job;
    win32::gdi::recordCall(*p.dc, "EndPage", "");
    job.inPage = false;
    cairo_surface_t* recording = cairo_surface_reference(p.dc->surface());
    win32::spool::useScratchPage(*p.dc);
    if (job.pageJournal) {
        auto& list = p.dc->journals;
        list.erase(std::remove(list.begin(), list.end(), job.pageJournal), list.end());
    }
    const bool failed = win32::spool::spool().failures.endPageAt == job.pageNumber;
    if (!win32::spool::goOn(hdc, job) || failed) {
        cairo_surface_destroy(recording);
        job.pageJournal.reset();
        return SP_ERROR;
    }
    job.pages.push_back(win32::spool::shareSurface(recording));
    win32::spool::addPdfPage(job.pdf, win32::spool::printedPage(job.pages.back(), p.dc->caps()));
    job.journals.push_back(job.pageJournal);
    job.pageJournal.reset();
    return 1;
}

int EndDoc(HDC hdc) {
    PrinterDC p = printerOf(hdc);
    if (!p.job || !p.job->inDoc || p.job->inPage)
        return SP_ERROR;
    win32::spool::PrinterJob& job = *p.job;
    win32::gdi::recordCall(*p.dc, "EndDoc", "");
    if (!win32::spool::goOn(hdc, job))
        return SP_ERROR;
    cairo_surface_finish(job.pdf);
    win32::spool::PdfDriverJob driver;
    if (win32::spool::isPdfDriverPrinter(job.printer)) {
        std::vector<win32::spool::PrintedPage> pages;
        for (const auto& page : job.pages)
            pages.push_back(win32::spool::printedPage(page, p.dc->caps()));
        driver = win32::spool::runPdfDriver(job.jobId, pages);
    }
    std::string path = driver.pdfPath;
    if (!driver.handled) {
        const std::string folder =
            job.printer.outputFolder.empty() ? win32::spool::defaultOutputFolder() : job.printer.outputFolder;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        path = folder + "/" + std::to_string(job.jobId) + " " + win32::spool::safeFileName(job.document) +
               ".pdf";
        driver.written = win32::spool::writeFileAtomically(path, job.bytes);
    }
    if (!driver.written) {
        job.discard();
        return SP_ERROR;
    }
    win32::spool::PrintedJob done;
    done.id = job.jobId;
    done.document = job.document;
    done.printer = job.printer.name;
    done.pdfPath = path;
    done.dpiX = p.dc->caps().logPixelsX;
    done.dpiY = p.dc->caps().logPixelsY;
    done.width = p.dc->caps().horzRes;
    done.height = p.dc->caps().vertRes;
    done.pages = std::move(job.pages);
    if (win32::spool::spool().pageJournals)
        done.pageJournals = std::move(job.journals);
    win32::spool::spool().jobs.push_back(std::move(done));
    job.discard();
    return 1;
}

int AbortDoc(HDC hdc) {
    PrinterDC p = printerOf(hdc);
    if (!p.job || !p.job->inDoc)
        return SP_ERROR;
    win32::gdi::recordCall(*p.dc, "AbortDoc", "");
    if (p.job->inPage)
        win32::spool::useScratchPage(*p.dc);
    p.job->discard();
    return 1;
}
