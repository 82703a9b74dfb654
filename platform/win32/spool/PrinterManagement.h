#pragma once

// Managing the printers of the store: opening one by name, reading its
// settings, installing and deleting printers. Printer handles are closed
// with ClosePrinter.

#include "platform/win32/spool/PrinterTypes.h"

constexpr DWORD PRINTER_ALL_ACCESS = 0x000F000C;

struct PRINTER_DEFAULTSA {
    LPSTR pDatatype;
    DEVMODEA* pDevMode;
    DWORD DesiredAccess;
};

// Level 2 of GetPrinterA and AddPrinterA. Here the server, share, comment,
// location, separator file, parameters and security descriptor are always
// NULL; the data type is "RAW".
struct PRINTER_INFO_2A {
    LPSTR pServerName;
    LPSTR pPrinterName;
    LPSTR pShareName;
    LPSTR pPortName;
    LPSTR pDriverName;
    LPSTR pComment;
    LPSTR pLocation;
    DEVMODEA* pDevMode;
    LPSTR pSepFile;
    LPSTR pPrintProcessor;
    LPSTR pDatatype;
    LPSTR pParameters;
    LPVOID pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};

constexpr DWORD ERROR_INVALID_LEVEL = 124;

// FALSE with ERROR_INVALID_PRINTER_NAME for a printer the store lacks.
BOOL OpenPrinterA(LPCSTR printerName, HANDLE* printer, PRINTER_DEFAULTSA* defaults);
BOOL ClosePrinter(HANDLE printer);

// Level 2 only. The structure, its device mode and its strings are written
// into the buffer; when it is too small (a size of 0 asks for the size) the
// call fails with ERROR_INSUFFICIENT_BUFFER and `needed` holds the size.
BOOL GetPrinterA(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);

// Installs a printer (level 2: its name, port and driver; the print
// processor is taken as given) and answers a handle to it. A name that is
// taken fails with ERROR_PRINTER_ALREADY_EXISTS; an empty one, or one with
// "," or "\", with ERROR_INVALID_PRINTER_NAME. No server may be named.
HANDLE AddPrinterA(LPCSTR serverName, DWORD level, LPBYTE printer);

// Removes the printer from the store; its handle stays to be closed.
BOOL DeletePrinter(HANDLE printer);
