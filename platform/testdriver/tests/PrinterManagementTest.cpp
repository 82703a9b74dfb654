// Managing printers as the program does: installing one (and being told,
// in the system's words, that it is there already), reading its settings
// with the two-call protocol, deleting it, and the profile's "devices"
// section that follows the store.

#include "platform/win32/spool/PrinterManagement.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/Printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testdriver;

// The structure's string fields are writable LPSTR, hence the casts; nothing is copied here, so
// the text behind name must outlive the returned structure. Fields not set stay null or zero,
// pDevMode among them.
PRINTER_INFO_2A pdfPrinter(const char* name = "PDF995") {
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<LPSTR>(name);
    info.pPortName = const_cast<LPSTR>("PDF995PORT");
    info.pDriverName = const_cast<LPSTR>("PDF995 Printer Driver");
    info.pPrintProcessor = const_cast<LPSTR>("WinPrint");
    return info;
}

// The structure comes by value, so each call hands AddPrinterA the address of a private copy.
// Level 2 is what tells the call that the bytes are a PRINTER_INFO_2A. The result is null on
// failure; otherwise it is an open handle that the caller closes.
HANDLE add(PRINTER_INFO_2A info) {
    return AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
}

// The default ",,," comes back when the section has no line for the printer, so a missing entry
// can be told from one that is there but empty.
std::string devicesEntry(const char* printer) {
    char entry[80] = "";
    GetProfileStringA("devices", printer, ",,,", entry, sizeof entry);
    return entry;
}

// With FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the text itself and stores its address
// through the buffer argument, which is why the address of the pointer is passed, cast to LPSTR.
// An unknown code gives an empty string.
std::string systemMessage(DWORD code) {
    LPSTR text = nullptr;
    if (!FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0,
                        reinterpret_cast<LPSTR>(&text), 0, nullptr))
        return {};
    // The text is copied before LocalFree, since the pointer is dead after it.
    std::string message = text;
    LocalFree(text);
    return message;
}

using PrinterManagementTest = SessionTest;

TEST_F(PrinterManagementTest, AnInstalledPrinterCanBeOpenedAndASecondInstallIsToldItExists) {
    HANDLE added = add(pdfPrinter());
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(ClosePrinter(added));

    HANDLE opened = nullptr;
    PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    // The name is in lower case on purpose: printers are found without regard to case.
    ASSERT_TRUE(OpenPrinterA("pdf995", &opened, &defaults));
    EXPECT_TRUE(ClosePrinter(opened));
    EXPECT_EQ(devicesEntry("PDF995"), "winspool,PDF995PORT");

    // A failed install returns null and leaves its reason in GetLastError, which has to be read
    // before another system call can replace it.
    EXPECT_EQ(add(pdfPrinter()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PRINTER_ALREADY_EXISTS);
    EXPECT_NE(systemMessage(GetLastError()).find("already exist"), std::string::npos);

    // The printer stays installed: the store is read again from its files.
    win32::settings::reload();
    EXPECT_NE(win32::spool::findPrinter("PDF995"), nullptr);
    // Installing a printer does not make it the default one, even after the reload.
    EXPECT_EQ(win32::spool::defaultPrinter()->name, "Mavlet Printer");
}

TEST_F(PrinterManagementTest, LevelTwoComesInTheSecondCallWithEverythingInsideTheBuffer) {
    HANDLE printer = add(pdfPrinter());
    ASSERT_NE(printer, nullptr);
    DWORD needed = 0;
    // The first call passes no buffer and must fail, but it still stores the size to allocate in
    // needed.
    EXPECT_FALSE(GetPrinterA(printer, 2, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // The size covers more than the two structures, because the strings they point to are stored
    // in the same buffer.
    ASSERT_GT(needed, sizeof(PRINTER_INFO_2A) + sizeof(DEVMODEA));

    std::vector<BYTE> buffer(needed);
    DWORD again = 0;
    // A buffer that is too small by any amount is refused whole, and the full size is reported
    // again, so a caller can retry with it.
    EXPECT_FALSE(GetPrinterA(printer, 2, buffer.data(), needed - 1, &again)); // one byte short
    EXPECT_EQ(again, needed);
    ASSERT_TRUE(GetPrinterA(printer, 2, buffer.data(), needed, &again));

    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    // The pointers in the result must lead into the caller's buffer, since that is what keeps them
    // valid as long as the buffer lives. The end is exclusive: one past the last byte counts as
    // outside.
    const auto inside = [&buffer](const void* p) {
        const auto* byte = static_cast<const BYTE*>(p);
        return byte >= buffer.data() && byte < buffer.data() + buffer.size();
    };
    EXPECT_STREQ(info->pPrinterName, "PDF995");
    EXPECT_STREQ(info->pPortName, "PDF995PORT");
    EXPECT_STREQ(info->pDriverName, "PDF995 Printer Driver");
    EXPECT_STREQ(info->pPrintProcessor, "WinPrint");
    for (const void* p :
         {static_cast<const void*>(info->pPrinterName), static_cast<const void*>(info->pPortName),
          static_cast<const void*>(info->pDevMode)})
        EXPECT_TRUE(inside(p));
    const DEVMODEA* mode = info->pDevMode;
    EXPECT_STREQ(reinterpret_cast<const char*>(mode->dmDeviceName), "PDF995");
    // A caller copies dmSize + dmDriverExtra bytes to keep a DEVMODEA, so the sum has to match
    // what was really stored.
    EXPECT_EQ(mode->dmSize + mode->dmDriverExtra, sizeof(DEVMODEA));
    EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);

    // The buffer is large enough here, so the refusal can only come from the level.
    EXPECT_FALSE(GetPrinterA(printer, 1, buffer.data(), needed, &again));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    ClosePrinter(printer);
}

TEST_F(PrinterManagementTest, ADeletedPrinterLeavesTheStoreAndTheDevicesSection) {
    // The tests' session puts the program's own printer on paper.
    EXPECT_EQ(devicesEntry("Mavlet Printer"), "winspool,LPT1:");
    ClosePrinter(add(pdfPrinter()));
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterA("PDF995", &printer, nullptr));
    // Deleting takes the printer out of the store but leaves the handle open; the steps below
    // depend on that difference.
    EXPECT_TRUE(DeletePrinter(printer));

    EXPECT_EQ(devicesEntry("PDF995"), ",,,");
    HANDLE again = nullptr;
    EXPECT_FALSE(OpenPrinterA("PDF995", &again, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    DWORD needed = 0;
    // The handle can still be closed but no longer gives settings, as its printer is gone.
    EXPECT_FALSE(GetPrinterA(printer, 2, nullptr, 0, &needed));
    EXPECT_TRUE(ClosePrinter(printer)); // the handle is still to be closed
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // A printer of the settings goes too, and stays gone.
    ASSERT_TRUE(OpenPrinterA("Mavlet Printer", &printer, nullptr));
    EXPECT_TRUE(DeletePrinter(printer));
    ClosePrinter(printer);
    // Reading the store again from its files shows that the deletion was saved and not just made
    // in memory.
    win32::settings::reload();
    EXPECT_TRUE(win32::spool::printers().empty());
    EXPECT_NE(add(pdfPrinter("Mavlet Printer")), nullptr); // and may come back
}

TEST_F(PrinterManagementTest, APrinterStoreOfTheTestChangesInMemory) {
    win32::spool::PrinterSettings office;
    office.name = "Office";
    office.port = "LPT1:";
    // This replaces the whole list, so the printer installed next becomes the second entry, at
    // index 1.
    setPrinters({office});
    ClosePrinter(add(pdfPrinter()));
    ASSERT_EQ(win32::spool::printers().size(), 2u);
    EXPECT_EQ(win32::spool::printers()[1].driver, "PDF995 Printer Driver");
    EXPECT_EQ(devicesEntry("Office"), "winspool,LPT1:");
    EXPECT_EQ(devicesEntry("PDF995"), "winspool,PDF995PORT");
}

// Each row changes one thing from a good install: the name is empty, holds a comma or holds a
// backslash, or the level is not 2. The error code tells a bad name from a bad level.
TEST_F(PrinterManagementTest, BadNamesAndHandlesFailAsTheSystemDoes) {
    struct Case {
        const char* name;
        DWORD level;
        DWORD error;
    };
    const Case cases[] = {
        {"", 2, ERROR_INVALID_PRINTER_NAME},
        {"a,b", 2, ERROR_INVALID_PRINTER_NAME},
        {"a\\b", 2, ERROR_INVALID_PRINTER_NAME},
        {"PDF995", 1, ERROR_INVALID_LEVEL},
    };
    for (const Case& c : cases) {
        PRINTER_INFO_2A info = pdfPrinter(c.name);
        EXPECT_EQ(AddPrinterA(nullptr, c.level, reinterpret_cast<LPBYTE>(&info)), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // The handle starts as a value other than null, so the check below proves that a failed open
    // clears it and does not merely leave it alone.
    HANDLE printer = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterA("Nobody", &printer, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    EXPECT_EQ(printer, nullptr);
    // A number that did not come from OpenPrinterA or AddPrinterA must be recognised as no handle
    // at all.
    EXPECT_FALSE(DeletePrinter(reinterpret_cast<HANDLE>(0x1234)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
