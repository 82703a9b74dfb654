// The printer store of the platform settings: which printers there are,
// their resolution, paper and offsets as a printer DC reports them, the
// default printer, the folder each prints to, and the device mode and names
// blocks that carry a printer between the print dialog and the application.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/spool/PrinterTypes.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"
#include "platform/win32/tests/KernelTestRoot.h"

namespace {

using win32::spool::PrinterSettings;

// A printer list given to setPrinters stays in force over applySettings, so each test must end
// with resetSpool or its printers would still be there for the next one.
class PrinterStoreTest : public KernelTestRoot {
protected:
    // The spool goes back to its settings first, then the base class takes down what it set up.
    void TearDown() override {
        win32::spool::resetSpool();
        KernelTestRoot::TearDown();
    }

    // Names come in the order of the store, so a comparison checks order as well as content.
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const PrinterSettings& p : win32::spool::printers())
            list.push_back(p.name);
        return list;
    }

    // The expected values in the tests are filled in by position, so the order of these fields has
    // to match the order of the calls in capsOf. The defaulted comparison checks all eight.
    struct Caps {
        int dpiX, dpiY, horzRes, vertRes, width, height, offsetX, offsetY;
        bool operator==(const Caps&) const = default;
    };
    static Caps capsOf(HDC dc) {
        return Caps{GetDeviceCaps(dc, LOGPIXELSX),      GetDeviceCaps(dc, LOGPIXELSY),
                    GetDeviceCaps(dc, HORZRES),         GetDeviceCaps(dc, VERTRES),
                    GetDeviceCaps(dc, PHYSICALWIDTH),   GetDeviceCaps(dc, PHYSICALHEIGHT),
                    GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
    }
};

// With nothing set, the paper is 5100 by 6600 dots, which at 600 dpi is 8.5 by 11 inches. An
// offset of 75 dots is kept free on both sides: 5100 - 2 * 75 = 4950 across and 6600 - 2 * 75 =
// 6450 down.
TEST_F(PrinterStoreTest, WithoutPrinterSettingsThereIsOneLetterPrinterAt600Dpi) {
    EXPECT_EQ(names(), std::vector<std::string>{"Mavlet Printer"});
    ASSERT_NE(win32::spool::defaultPrinter(), nullptr);
    EXPECT_EQ(win32::spool::defaultPrinter()->name, "Mavlet Printer");
    HDC dc = CreateDCA("winspool", "Mavlet Printer", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(capsOf(dc), (Caps{600, 600, 4950, 6450, 5100, 6600, 75, 75}));
    DeleteDC(dc);
}

// Two printers, each with its own section; a value left out or unreadable keeps its default. The
// blank after the comma in the list is dropped, and the default printer is matched without regard
// to case.
TEST_F(PrinterStoreTest, PrintersComeFromTheSettingsWithTheirValuesAndDefault) {
    settings.setValue("Printers", "Names", "Office, Draft");
    settings.setValue("Printers", "Default", "draft");
    settings.setValue("Printer:Draft", "Resolution", "300");
    settings.setValue("Printer:Draft", "PaperWidth", "2550");
    settings.setValue("Printer:Draft", "PaperHeight", "3300");
    settings.setValue("Printer:Draft", "OffsetX", "200");
    settings.setValue("Printer:Draft", "OffsetY", "0");
    settings.setValue("Printer:Draft", "Orientation", "Landscape");
    settings.setValue("Printer:Draft", "Output", "printed/draft");
    settings.setValue("Printer:Draft", "Port", "LPT1:");
    settings.setValue("Printer:Office", "ResolutionY", "1200");
    settings.setValue("Printer:Office", "OffsetX", "lots"); // not a number: the default stays
    applySettings();

    EXPECT_EQ(names(), (std::vector<std::string>{"Office", "Draft"}));
    EXPECT_EQ(win32::spool::defaultPrinter()->name, "Draft");
    const PrinterSettings* draft = win32::spool::findPrinter("DRAFT");
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->port, "LPT1:");
    // A relative output folder is taken from the folder of the settings, not from the current
    // directory.
    EXPECT_EQ(draft->outputFolder, root + "/config/mavlet/printed/draft");

    HDC office = CreateDCA("winspool", "Office", nullptr, nullptr);
    // Only the vertical resolution changed. The paper and the printable area are held in dots and
    // are not scaled with it, so the height stays 6600 at 1200 dpi.
    EXPECT_EQ(capsOf(office), (Caps{600, 1200, 4950, 6450, 5100, 6600, 75, 75}));
    HDC landscape = CreateDCA("winspool", "Draft", nullptr, nullptr);
    // Landscape swaps the paper's sides and the two offsets: 2550 by 3300 with offsets 200 and 0
    // becomes 3300 by 2550 with offsets 0 and 200. The printable area follows: 3300 - 2 * 0 = 3300
    // and 2550 - 2 * 200 = 2150.
    EXPECT_EQ(capsOf(landscape), (Caps{300, 300, 3300, 2150, 3300, 2550, 0, 200}));
    DeleteDC(office);
    DeleteDC(landscape);
    EXPECT_EQ(CreateDCA("winspool", "Elsewhere", nullptr, nullptr), nullptr);
}

TEST_F(PrinterStoreTest, AnEmptyListMeansNoPrinterAndAnUnknownDefaultFallsToTheFirst) {
    settings.setValue("Printers", "Names", "");
    applySettings();
    EXPECT_TRUE(win32::spool::printers().empty());
    // The default is a pointer and null when there is no printer, so a caller has to check it
    // before reading a name.
    EXPECT_EQ(win32::spool::defaultPrinter(), nullptr);

    settings.setValue("Printers", "Names", "Office,Draft");
    settings.setValue("Printers", "Default", "Gone");
    applySettings(); // a reload is seen at once
    EXPECT_EQ(win32::spool::defaultPrinter()->name, "Office");
}

TEST_F(PrinterStoreTest, AStoreSetByATestHoldsUntilTheSpoolIsReset) {
    PrinterSettings one;
    one.name = "One";
    PrinterSettings two;
    two.name = "Two";
    // No default is named here, so the first printer of the list takes that place.
    win32::spool::setPrinters({one, two});
    EXPECT_EQ(win32::spool::defaultPrinter()->name, "One");
    EXPECT_TRUE(win32::spool::setDefaultPrinter("two"));
    // An unknown name is refused and leaves the default as the call before set it.
    EXPECT_FALSE(win32::spool::setDefaultPrinter("three"));
    EXPECT_EQ(win32::spool::defaultPrinter()->name, "Two");
    applySettings();
    EXPECT_EQ(names(), (std::vector<std::string>{"One", "Two"}));

    win32::spool::resetSpool();
    EXPECT_EQ(names(), std::vector<std::string>{"Mavlet Printer"});
}

TEST_F(PrinterStoreTest, DeviceNamesAndModeDescribeThePrinterAndALandscapeModeTurnsThePage) {
    PrinterSettings office;
    office.name = "Office";
    office.port = "USB001";
    PrinterSettings draft;
    draft.name = "Draft";
    win32::spool::setPrinters({office, draft});

    // The block is a DEVNAMES header with the texts behind it; each offset counts from the start
    // of the header, hence the char pointer to the same address.
    HGLOBAL names = win32::spool::makeDevNames(office);
    const auto* header = static_cast<const DEVNAMES*>(GlobalLock(names));
    ASSERT_NE(header, nullptr);
    const char* text = reinterpret_cast<const char*>(header);
    EXPECT_EQ(header->wDriverOffset, sizeof(DEVNAMES));
    EXPECT_STREQ(text + header->wDriverOffset, "winspool");
    EXPECT_STREQ(text + header->wDeviceOffset, "Office");
    EXPECT_STREQ(text + header->wOutputOffset, "USB001");
    // Office is first in the list and so the default printer; Draft, below, gets no such mark.
    EXPECT_EQ(header->wDefault, DN_DEFAULTPRN);
    GlobalUnlock(names);
    EXPECT_EQ(win32::spool::deviceNameOf(names), "Office");
    HGLOBAL other = win32::spool::makeDevNames(draft);
    EXPECT_EQ(static_cast<const DEVNAMES*>(GlobalLock(other))->wDefault, 0);
    GlobalUnlock(other);

    HGLOBAL mode = win32::spool::makeDevMode(office);
    auto* devMode = static_cast<DEVMODEA*>(GlobalLock(mode));
    EXPECT_STREQ(reinterpret_cast<const char*>(devMode->dmDeviceName), "Office");
    EXPECT_EQ(devMode->dmSize, sizeof(DEVMODEA));
    EXPECT_EQ(devMode->dmDriverExtra, 0);
    EXPECT_EQ(devMode->dmOrientation, DMORIENT_PORTRAIT);
    // The mode handed to CreateDCA decides over the printer's own orientation: 5100 by 6600 is
    // reported as 6600 by 5100.
    devMode->dmOrientation = DMORIENT_LANDSCAPE;
    HDC dc = CreateDCA("winspool", "Office", "USB001", devMode);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 6600);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 5100);
    DeleteDC(dc);
    GlobalUnlock(mode);

    for (HGLOBAL block : {names, other, mode})
        EXPECT_EQ(GlobalFree(block), nullptr);
    // A block already freed gives no name instead of being read.
    EXPECT_EQ(win32::spool::deviceNameOf(names), "");
}

} // namespace
