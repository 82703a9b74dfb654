// Print jobs: each page is drawn on a recording in printer pixels and,
// at EndPage, written on into the job's PDF, which grows in a hidden file
// beside the place it goes; EndDoc puts the finished PDF there. So a job
// holds one page at a time, and a job that fails or is abandoned leaves
// nothing behind.
//
// Where a job goes: a printer on the port "FILE:", or a job that names an
// output file (DOCINFO's lpszOutput), prints to that file, the person being
// asked for it when the job names none; the PDF driver's printer writes the
// file its settings or the job name, likewise asking when neither does; any
// other printer puts its jobs in its output folder, each under a name of
// its own ("<job> <document>.pdf"), never over an earlier one.

#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/SurfaceDC.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/ReplaceFile.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/PdfDriver.h"
#include "platform/win32/spool/PrinterTypes.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"
#include "platform/win32/spool/SpoolInternal.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace win32::spool {

namespace {

struct SpoolState {
    std::vector<PrintedJob> jobs;
    OutputFileGuard guard;
    FailureInjection failures;
    bool pageJournals = false;
    bool keepPages = false;
    bool prompts = true;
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

std::string folderOf(const std::string& posixPath) {
    const std::size_t slash = posixPath.rfind('/');
    return slash == 0 ? "/" : posixPath.substr(0, slash);
}

// The spooler's part of a printer DC: the printer, the job and its pages.
class PrinterJob : public gdi::PrinterBinding {
public:
    enum class Target {
        Folder,    // the printer's output folder, a name of the job's own
        File,      // the file the job or the person names
        PdfDriver, // the file the PDF driver writes
    };

    explicit PrinterJob(const PrinterSettings& settings) : printer(settings) {}
    ~PrinterJob() override { discard(); }

    // Drops the job: its hidden file goes, nothing is written.
    void discard() {
        if (pdf) {
            discarding = true;
            cairo_surface_destroy(pdf);
            discarding = false;
        }
        pdf = nullptr;
        closeFile();
        if (!tempPath.empty())
            ::unlink(tempPath.c_str());
        tempPath.clear();
        pages.clear();
        journals.clear();
        pagesWritten = 0;
        writeError = 0;
        inDoc = false;
        inPage = false;
    }

    bool closeFile() {
        if (fd < 0)
            return true;
        const bool closed = ::close(fd) == 0;
        if (!closed && writeError == 0)
            writeError = errno;
        fd = -1;
        return closed;
    }

    // Opens the hidden file in the folder the job goes to and the PDF
    // written into it; false with the last error set when it cannot be made.
    // The file takes the person's own permissions, as any file they make:
    // what the umask leaves of read and write for everyone (a umask of 077
    // keeps a printed return, with its numbers, to its owner).
    bool open(const gdi::DeviceCaps& caps) {
        std::string path;
        errno = EIO;
        for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
            const std::string suffix = win32::files::randomSuffix();
            if (suffix.empty())
                break;
            path = folder + "/." + win32::ansiToUtf8(std::to_string(jobId) + " job") + "." + suffix;
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0) {
            SetLastError(win32::detail::errorFromErrno(errno, folder + "/"));
            return false;
        }
        tempPath = path;
        pdf = cairo_pdf_surface_create_for_stream(&PrinterJob::write, this,
                                                  caps.physicalWidth * 72.0 / caps.logPixelsX,
                                                  caps.physicalHeight * 72.0 / caps.logPixelsY);
        return true;
    }

    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* job = static_cast<PrinterJob*>(closure);
        if (job->discarding)
            return CAIRO_STATUS_SUCCESS;
        while (length > 0 && job->writeError == 0) {
            const ssize_t written = ::write(job->fd, data, length);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                job->writeError = written < 0 ? errno : ENOSPC;
                break;
            }
            data += written;
            length -= static_cast<unsigned int>(written);
        }
        return job->writeError == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }

    // Finishes the PDF and makes sure it is on the disk; false with the last
    // error set when it is not whole.
    bool finish() {
        cairo_surface_finish(pdf);
        const cairo_status_t status = cairo_surface_status(pdf);
        cairo_surface_destroy(pdf);
        pdf = nullptr;
        if (writeError == 0 && ::fsync(fd) != 0)
            writeError = errno;
        closeFile();
        if (writeError != 0) {
            SetLastError(win32::detail::errorFromErrno(writeError, tempPath));
            return false;
        }
        if (status != CAIRO_STATUS_SUCCESS) {
            SetLastError(ERROR_GEN_FAILURE);
            return false;
        }
        return true;
    }

    PrinterSettings printer;
    ABORTPROC abortProc = nullptr;
    bool inDoc = false;
    bool inPage = false;
    bool cancelled = false;
    int jobId = 0;
    int pageNumber = 0;
    std::string document;

    Target target = Target::Folder;
    PdfDriverSettings driver;
    std::string outputFile; // Windows path (File and PdfDriver)
    std::string pdfPath;    // POSIX path it goes to (File and PdfDriver)
    std::string folder;     // POSIX folder it goes into

    int fd = -1;
    std::string tempPath;
    int writeError = 0;
    bool discarding = false;
    cairo_surface_t* pdf = nullptr;
    int pagesWritten = 0;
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

bool isFilePort(const PrinterSettings& printer) {
    return equalsNoCase(printer.port, "FILE:");
}

// Decides where the job goes; false with the last error set when it can go
// nowhere (the person cancelled, or the file lies outside the drives).
bool chooseTarget(PrinterJob& job, const DOCINFOA* info) {
    const std::string named = info && info->lpszOutput && *info->lpszOutput ? info->lpszOutput : "";
    job.outputFile.clear();
    job.pdfPath.clear();
    job.driver = PdfDriverSettings{};
    job.target = PrinterJob::Target::Folder;
    if (isPdfDriverPrinter(job.printer)) {
        job.driver = readPdfDriverSettings();
        if (job.driver.installed) {
            job.target = PrinterJob::Target::PdfDriver;
            job.outputFile = !named.empty() ? named : job.driver.outputFile;
        }
    } else if (!named.empty() || isFilePort(job.printer)) {
        job.target = PrinterJob::Target::File;
        job.outputFile = named;
    }

    if (job.target == PrinterJob::Target::Folder) {
        job.folder = job.printer.outputFolder.empty() ? defaultOutputFolder() : job.printer.outputFolder;
        std::error_code error;
        std::filesystem::create_directories(job.folder, error);
        return true;
    }
    if (job.outputFile.empty()) {
        const std::optional<std::string> chosen =
            askOutputFile(job.document, job.target == PrinterJob::Target::PdfDriver);
        if (!chosen)
            return false;
        job.outputFile = *chosen;
    }
    const std::optional<std::string> path = win32::mapPath(job.outputFile);
    if (!path || path->empty() || path->back() == '/') {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    if (refusedOutputFile(job.outputFile)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    job.pdfPath = *path;
    job.folder = folderOf(*path);
    struct stat folder {};
    if (::stat(job.folder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    struct stat existing {};
    if (::stat(path->c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

// A print goes into a file of its own: a folder takes none, and a pipe or a
// device (or a link to one) would take it nowhere or hold the print up for
// ever. Looking does not open what the name stands for. A name no file has
// yet is a file to be.
std::optional<std::string> notAFileForPrints(const std::string& windowsPath) {
    const std::optional<std::string> path = win32::mapPath(windowsPath);
    struct stat info {};
    if (!path || ::stat(path->c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return windowsPath + " is a folder. A print is written to a file: choose a name for the PDF file.";
    return windowsPath + " is not a file but a pipe or a device, which a print cannot be written to: choose "
                         "another name for the PDF file.";
}

// A name of the job's own in the output folder: "<n> <document>.pdf" with
// the first n from the job's number on that no file holds yet. The finished
// file is linked there, which never replaces a file another job put there
// meanwhile.
bool placeInFolder(PrinterJob& job) {
    const std::string document = offeredFileName(job.document);
    for (int number = job.jobId;; ++number) {
        const std::string path =
            job.folder + "/" + std::to_string(number) + " " + win32::ansiToUtf8(document);
        if (::link(job.tempPath.c_str(), path.c_str()) == 0) {
            ::unlink(job.tempPath.c_str());
            job.tempPath.clear();
            job.pdfPath = path;
            return true;
        }
        if (errno != EEXIST) {
            SetLastError(win32::detail::errorFromErrno(errno, path));
            return false;
        }
    }
}

bool placeFile(PrinterJob& job) {
    if (::rename(job.tempPath.c_str(), job.pdfPath.c_str()) != 0) {
        SetLastError(win32::detail::errorFromErrno(errno, job.pdfPath));
        return false;
    }
    job.tempPath.clear();
    return true;
}

} // namespace

void addPdfPage(cairo_surface_t* pdf, cairo_surface_t* recording, const gdi::DeviceCaps& caps) {
    cairo_pdf_surface_set_size(pdf, caps.physicalWidth * 72.0 / caps.logPixelsX,
                               caps.physicalHeight * 72.0 / caps.logPixelsY);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 72.0 / caps.logPixelsX, 72.0 / caps.logPixelsY);
    cairo_translate(cr, caps.physicalOffsetX, caps.physicalOffsetY);
    cairo_set_source_surface(cr, recording, 0, 0);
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
void setKeepPrintedPages(bool on) {
    spool().keepPages = on;
}
void setOutputFileGuard(OutputFileGuard guard) {
    spool().guard = std::move(guard);
}
std::optional<std::string> refusedOutputFile(const std::string& windowsPath) {
    if (std::optional<std::string> notAFile = notAFileForPrints(windowsPath))
        return notAFile;
    const OutputFileGuard& guard = spool().guard;
    return guard ? guard(windowsPath) : std::nullopt;
}
void setOutputFilePrompts(bool on) {
    spool().prompts = on;
}
bool outputFilePrompts() {
    return spool().prompts;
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
    s.keepPages = false;
    s.prompts = true;
}

bool writePagePng(const PrintedJob& job, int page, const std::string& path, int dpi) {
    if (page < 0 || page >= static_cast<int>(job.pages.size()) || job.dpiX <= 0 || job.dpiY <= 0 || dpi <= 0)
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
    if (!win32::spool::chooseTarget(job, info) || !job.open(p.dc->caps())) {
        job.discard();
        return SP_ERROR;
    }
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
    win32::spool::addPdfPage(job.pdf, recording, p.dc->caps());
    ++job.pagesWritten;
    if (win32::spool::spool().keepPages)
        job.pages.push_back(win32::spool::shareSurface(recording));
    else
        cairo_surface_destroy(recording);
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
    using Target = win32::spool::PrinterJob::Target;
    int filePages = job.pagesWritten;
    bool placed = job.finish();
    if (placed && job.target == Target::PdfDriver)
        placed = win32::spool::combinePdfDriverOutput(job.driver, job.pdfPath, job.tempPath, job.pagesWritten,
                                                      &filePages);
    if (placed)
        placed =
            job.target == Target::Folder ? win32::spool::placeInFolder(job) : win32::spool::placeFile(job);
    if (!placed) {
        const DWORD error = GetLastError();
        job.discard();
        SetLastError(error);
        return SP_ERROR;
    }
    if (job.target == Target::PdfDriver) {
        job.driver.outputFile = job.outputFile;
        win32::spool::finishPdfDriverJob(job.driver, job.jobId, job.pdfPath, job.pagesWritten, filePages);
    }

    win32::spool::PrintedJob done;
    done.id = job.jobId;
    done.document = job.document;
    done.printer = job.printer.name;
    done.pdfPath = job.pdfPath;
    done.outputFile = job.outputFile;
    done.dpiX = p.dc->caps().logPixelsX;
    done.dpiY = p.dc->caps().logPixelsY;
    done.width = p.dc->caps().horzRes;
    done.height = p.dc->caps().vertRes;
    done.pageTotal = job.pagesWritten;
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
