/*
 * Implements the Windows printer-management calls on top of the printer store. An open handle
 * carries only a printer name, which GetPrinterA and DeletePrinter look up afresh through
 * settingsOf, so a handle outlives its printer and those calls then fail with
 * ERROR_INVALID_PRINTER_NAME. The two lookup helpers set the last error themselves, so their
 * callers just return FALSE. Adding and deleting go through addPrinter and removePrinter, which
 * decide where the change is kept.
 */
#include "platform/win32/spool/PrinterManagement.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/spool/Printers.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

using win32::spool::PrinterSettings;

constexpr char PrintProcessor[] = "WinPrint";
constexpr char DataType[] = "RAW";

// An open printer: it names a printer of the store, which may have been
// deleted since.
struct PrinterHandle : win32::KernelObject {
    explicit PrinterHandle(std::string printer) : name(std::move(printer)) {}
    bool closedByCloseHandle() const override { return false; }
    std::string name;
};

PrinterHandle* handleOf(HANDLE printer) {
    PrinterHandle* found = win32::findKernelObjectAs<PrinterHandle>(printer);
    if (!found)
        SetLastError(ERROR_INVALID_HANDLE);
    return found;
}

// The answer points into the store's own list, which a later lookup may rebuild, so it must not be
// kept between calls.
const PrinterSettings* settingsOf(HANDLE printer) {
    PrinterHandle* handle = handleOf(printer);
    if (!handle)
        return nullptr;
    const PrinterSettings* settings = win32::spool::findPrinter(handle->name);
    if (!settings)
        SetLastError(ERROR_INVALID_PRINTER_NAME);
    return settings;
}

// Copies the name rather than keeping a pointer to the settings, because a reload of the store
// replaces them.
HANDLE openHandle(const PrinterSettings& printer) {
    return win32::addKernelObject(std::make_unique<PrinterHandle>(printer.name));
}

// A comma separates names in the store's lists, so "A,B" would read back as two printers.
bool validName(const char* name) {
    return name && *name && !std::strpbrk(name, ",\\");
}

// Strings laid out one after another at the end of GetPrinterA's buffer.
class StringArea {
public:
    explicit StringArea(char* at) : m_at(at) {}
    // Copies the text with its terminator and moves on: after "Office" the next string starts 7
    // bytes later. Nothing is checked against the end of the buffer, so the caller must have
    // counted every string beforehand.
    LPSTR put(const std::string& text) {
        LPSTR placed = m_at;
        std::memcpy(m_at, text.c_str(), text.size() + 1);
        m_at += text.size() + 1;
        return placed;
    }

private:
    char* m_at;
};

} // namespace

BOOL OpenPrinterA(LPCSTR printerName, HANDLE* printer, PRINTER_DEFAULTSA*) {
    if (!printer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *printer = nullptr;
    // The caller's handle is already null here, so a failed lookup leaves no stale value in it. A
    // null name counts as an unknown printer.
    const PrinterSettings* settings = printerName ? win32::spool::findPrinter(printerName) : nullptr;
    if (!settings) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    *printer = openHandle(*settings);
    return TRUE;
}

BOOL ClosePrinter(HANDLE printer) {
    // Uses handleOf, not settingsOf, so that a handle whose printer was deleted can still be
    // closed.
    if (!handleOf(printer))
        return FALSE;
    win32::removeKernelObject(printer);
    return TRUE;
}

BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
    const PrinterSettings* settings = settingsOf(printer);
    if (!settings)
        return FALSE;
    if (level != 2) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    // The same array is used to count the bytes and to copy them, which keeps the total and the
    // layout in step.
    const std::string strings[] = {settings->name, settings->port, settings->driver, PrintProcessor,
                                   DataType};
    DWORD total = sizeof(PRINTER_INFO_2A) + sizeof(DEVMODEA);
    for (const std::string& text : strings)
        total += static_cast<DWORD>(text.size() + 1);
    // Written before the size check, so a call that only asks for the size gets it; a successful
    // call gets it too.
    if (needed)
        *needed = total;
    if (!buffer || size < total) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Fields not assigned below stay NULL or 0 because of this.
    std::memset(buffer, 0, total);
    auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer);
    auto* mode = reinterpret_cast<DEVMODEA*>(buffer + sizeof(PRINTER_INFO_2A));
    HGLOBAL block = win32::spool::makeDevMode(*settings);
    if (const void* made = GlobalLock(block)) {
        std::memcpy(mode, made, sizeof(DEVMODEA));
        GlobalUnlock(block);
    }
    GlobalFree(block);
    // The strings start right after the device mode, the order in which the total was added up.
    StringArea area(reinterpret_cast<char*>(mode + 1));
    info->pPrinterName = area.put(strings[0]);
    info->pPortName = area.put(strings[1]);
    info->pDriverName = area.put(strings[2]);
    info->pPrintProcessor = area.put(strings[3]);
    info->pDatatype = area.put(strings[4]);
    info->pDevMode = mode;
    info->Priority = 1;
    info->DefaultPriority = 1;
    return TRUE;
}

HANDLE AddPrinterA(LPCSTR serverName, DWORD level, LPBYTE printer) {
    if ((serverName && *serverName) || !printer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (level != 2) {
        SetLastError(ERROR_INVALID_LEVEL);
        return nullptr;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(printer);
    if (!validName(info->pPrinterName)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    PrinterSettings added;
    added.name = info->pPrinterName;
    // A null port or driver becomes an empty string, not the default that PrinterSettings starts
    // with.
    added.port = info->pPortName ? info->pPortName : "";
    added.driver = info->pDriverName ? info->pDriverName : "";
    if (win32::spool::findPrinter(added.name)) {
        SetLastError(ERROR_PRINTER_ALREADY_EXISTS);
        return nullptr;
    }
    if (!win32::spool::addPrinter(added)) {
        SetLastError(ERROR_ACCESS_DENIED); // the store could not be written
        return nullptr;
    }
    return openHandle(*win32::spool::findPrinter(added.name));
}

BOOL DeletePrinter(HANDLE printer) {
    const PrinterSettings* settings = settingsOf(printer);
    if (!settings)
        return FALSE;
    if (!win32::spool::removePrinter(settings->name)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}
