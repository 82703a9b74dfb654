// Save As PDF with the program's real print back end and the PDF printer
// driver: one PDF file holding the return in both layouts.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datatier/model/TaxReturnHandle.h"
#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/PdfDriver.h"
#include "platform/testdriver/Printing.h"
#include "printing/PdfOutputOverPrintMgr.h"
#include "printing/PrintMgr.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"
#include "uibridge/tests/DialogTestSupport.h"
#include "uibridge/tests/ReturnTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

const char* const kSaved = "C:\\Users\\Pat\\Returns\\Pat Lee.m06";
const char* const kPdf = "C:\\Users\\Pat\\Returns\\Pat Lee_m06.pdf";

// The print manager tells the user through the retail interface; here any
// message fails the test.
class SilentRetailUserInterface : public RetailUserInterface {
public:
    void displayMessage(const std::string& text, unsigned char, unsigned char, unsigned char& answer, int,
                        const std::string&) override {
        ADD_FAILURE() << "message: " << text;
        answer = 1;
    }
};

class PdfFileTest : public ReturnTest {
protected:
    PdfFileTest() {
        m_fonts = std::make_unique<GraphicsMgmt::FontPool>();
        m_colors = std::make_unique<GraphicsMgmt::ColorPool>("palette");
        RetailSessionManagerImpPtr session(new UIRetailSessionMgrBridgeImp());
        RetailSessionManager::initInstance(session);
        RetailSessionManager::getInstance()->setRetailUserInterface(&m_retail);
        PrintMgmt::PrintMgr::getInstance()->setImp(new PrintMgmt::WinPrintMgrImp());
        setPdfOutput(&m_output);
    }
    ~PdfFileTest() override {
        setPdfOutput(nullptr);
        PrintMgmt::PrintMgr::freeInstance();
        RetailSessionManager::freeInstance();
        PrintMgmt::PrintMgrImp::setWarnUnapprovedFormsInPdf(true);
        m_colors.reset();
        m_fonts.reset();
    }

    CWinApp m_app{"Mavlet"};
    GraphicsMgmtImp::WinFontFactory m_fontFactory;
    GraphicsMgmtImp::WinColorFactory m_colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory m_bitmapFactory;
    std::unique_ptr<GraphicsMgmt::FontPool> m_fonts;
    std::unique_ptr<GraphicsMgmt::ColorPool> m_colors;
    SilentRetailUserInterface m_retail;
    PdfOutputOverPrintMgr m_output;
};

TEST_F(PdfFileTest, AReturnIsSavedAsOnePdfFileInBothLayouts) {
    testdriver::installPdfDriver();
    DataMgmt::TaxDataStoreHandle store = savedReturn(kSaved);
    DataMgmt::TaxReturnHandle federal = store.createTaxReturn(1);
    const Primitives::MVImmutableFormIdentifier personal(92, false);
    federal.setFieldValue(personal, Primitives::MVImmutableIdentifier(1), 1, "Pat", false);
    federal.setFieldValue(personal, Primitives::MVImmutableIdentifier(3), 1, "Lee", false);
    store.recalc(false, true);
    testdriver::answerDialog([](HWND dialog) { clickControl(dialog, IDOK); });

    ASSERT_TRUE(m_userInterface.saveReturnAsPDF(store, store.getID()));

    const auto& outputs = testdriver::pdfOutputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[1].filePages, outputs[0].jobPages + outputs[1].jobPages);
    const std::string pdf = testdriver::readFile(kPdf);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    const std::vector<std::string> pages = testdriver::pdfPageTexts(testdriver::posixPath(kPdf));
    EXPECT_EQ(static_cast<int>(pages.size()), outputs[1].filePages);
    std::string text;
    for (const std::string& page : pages)
        text += page;
    EXPECT_NE(text.find("SUPPORTING FORMS"), std::string::npos);
    // The working file is gone; only the chosen file remains.
    EXPECT_FALSE(std::filesystem::exists(testdriver::posixPath("C:\\Users\\Pat\\Returns\\~Pat Lee_m06.pdf")));
}

} // namespace
