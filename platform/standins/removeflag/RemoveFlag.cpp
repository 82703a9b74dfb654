// The PDF printer driver's helper program. With "-ip" it installs the
// driver's printer "PDF995" (port "PDF995PORT", driver "PDF995 Printer
// Driver") in the user's printer store. Run any other way (the driver runs
// it once a PDF is complete) it removes the driver's flag file
// D + "pdf995\flag", D being the driver's folder that the registry names.
// It answers 0 when it did its work.

#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/spool/PrinterManagement.h"

#include <string>
#include <strings.h>

namespace {

int installPrinter() {
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<LPSTR>("PDF995");
    info.pPortName = const_cast<LPSTR>("PDF995PORT");
    info.pDriverName = const_cast<LPSTR>("PDF995 Printer Driver");
    info.pPrintProcessor = const_cast<LPSTR>("WinPrint");
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (printer) {
        ClosePrinter(printer);
        return 0;
    }
    return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS ? 0 : 1;
}

int removeFlag() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Pdf995", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 1;
    char folder[MAX_PATH] = "";
    DWORD size = sizeof folder - 1;
    const LONG read =
        RegQueryValueExA(key, "Path", nullptr, nullptr, reinterpret_cast<LPBYTE>(folder), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || !*folder)
        return 1;
    const std::string flag = std::string(folder) + "pdf995\\flag";
    return DeleteFileA(flag.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (strcasecmp(argv[i], "-ip") == 0)
            return installPrinter();
    return removeFlag();
}
