#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/Session.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/win32/spool/Printers.h"
#include "printing/win/WinPrintMgrImp.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "uibridge/RetailUserInterface.h"

namespace printingtest {

// The retail user interface of the tests: it records every message and
// answers with the next scripted answer (1, OK, when none is left).
class RecordingUserInterface : public UIBridgeMgmt::RetailUserInterface {
public:
    struct Message {
        std::string text;
        unsigned char type;
        std::string helpKey;
    };

    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;

    std::vector<Message> messages;
    std::vector<unsigned char> answers;
};

// A fresh platform with the sample installation, the application object,
// the graphics pools, the retail user interface and a new return; the print
// manager holds a Win32 backend. Two printers: "Office Laser" (the default)
// and "Desk Jet". Each printed job is a PDF the test can read.
// A page (from 1) of a PDF as a PNG file beside it, rendered by pdftoppm at
// `dpi`; "" when it cannot be.
std::string renderPdfPage(const std::string& pdf, int page, int dpi);

// A barcode a reader (ZXingReader) finds in an image: its text and where it
// stands, in pixels.
struct ReadBarcode {
    std::string format;
    std::string text;
    int top = 0;
    int bottom = 0;
};
std::vector<ReadBarcode> readBarcodes(const std::string& png);

// The barcodes a reader finds in the rows from `fromRow` down of a PNG image,
// where a scanner looks for the barcode of a printed form; their places are
// the whole image's. A reader given a whole page takes the first pattern
// that looks like a symbol's edge, and small type can look like one.
std::vector<ReadBarcode> readBarcodesBelow(const std::string& png, int fromRow);

// The box that ink covers in the rows [fromRow, toRow) of a PNG image, and
// in its columns [fromColumn, toColumn), in pixels (right and bottom
// exclusive); empty when that part of the image is blank.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};
InkBox inkBox(const std::string& png, int fromRow, int toRow, int fromColumn = 0, int toColumn = 1 << 30);

class PrintingTest : public ::testing::Test {
protected:
    PrintingTest();
    ~PrintingTest() override;

    PrintMgmt::WinPrintMgrImp& backend();
    // Writes a field of the federal return.
    void setField(int form, int field, const std::string& value, int copy = 1);
    // The text of each page of a printed job's PDF.
    std::vector<std::string> pageTexts(const win32::spool::PrintedJob& job);
    // The PDF text of the whole job.
    std::string jobText(const win32::spool::PrintedJob& job);
    const std::vector<win32::spool::PrintedJob>& jobs();

    testdriver::Session m_session;
    CWinApp m_app{"Mavlet"};
    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> m_fonts;
    std::unique_ptr<GraphicsMgmt::ColorPool> m_colors;
    RecordingUserInterface m_ui;
    DataMgmt::TaxDataStoreHandle m_store;
    DataMgmt::TaxReturnHandle m_federal;
};

} // namespace printingtest
