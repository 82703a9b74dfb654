#include "PrintingTestSupport.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/ChildProcess.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Printing.h"
#include "printing/PrintMgr.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace printingtest {

namespace {

void freeSingletons() {
    PrintMgmt::PrintMgr::freeInstance();
    UIBridgeMgmt::RetailSessionManager::freeInstance();
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    Utils::UtilitiesMgr::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
    PrintMgmt::PrintMgrImp::setWarnUnapprovedFormsInPdf(true);
    for (int form : {1, 52, 92})
        DataPrintMgmt::markFormDraft(form, false);
}

win32::spool::PrinterSettings printer(const std::string& name) {
    win32::spool::PrinterSettings settings;
    settings.name = name;
    return settings;
}

} // namespace

std::string renderPdfPage(const std::string& pdf, int page, int dpi) {
    const std::string prefix = pdf + "-page" + std::to_string(page);
    const auto result =
        testdriver::runProgram({"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                                std::to_string(page), "-singlefile", "-png", pdf, prefix});
    return result.exitCode == 0 ? prefix + ".png" : std::string();
}

std::vector<ReadBarcode> readBarcodes(const std::string& png) {
    const auto result = testdriver::runProgram({"ZXingReader", png});
    std::vector<ReadBarcode> found;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
        if (key == "Text") {
            found.emplace_back();
            found.back().text = value.size() >= 2 ? value.substr(1, value.size() - 2) : value;
        } else if (key == "Format" && !found.empty()) {
            found.back().format = value;
        } else if (key == "Position" && !found.empty()) {
            // Four corners "x,y": the first two on top, the last two below.
            std::istringstream corners(value);
            std::vector<int> ys;
            for (std::string corner; corners >> corner;)
                ys.push_back(std::stoi(corner.substr(corner.find('x') + 1)));
            if (ys.size() == 4) {
                found.back().top = std::min({ys[0], ys[1], ys[2], ys[3]});
                found.back().bottom = std::max({ys[0], ys[1], ys[2], ys[3]});
            }
        }
    }
    return found;
}

std::vector<ReadBarcode> readBarcodesBelow(const std::string& png, int fromRow) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return {};
    }
    const int top = std::clamp(fromRow, 0, cairo_image_surface_get_height(image));
    cairo_surface_t* band =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(image),
                                   cairo_image_surface_get_height(image) - top);
    cairo_t* cr = cairo_create(band);
    cairo_set_source_surface(cr, image, 0, -top);
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::string bandPng = png + "-below" + std::to_string(top) + ".png";
    const bool written = cairo_surface_write_to_png(band, bandPng.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(band);
    cairo_surface_destroy(image);
    if (!written)
        return {};
    std::vector<ReadBarcode> found = readBarcodes(bandPng);
    for (ReadBarcode& barcode : found) {
        barcode.top += top;
        barcode.bottom += top;
    }
    return found;
}

InkBox inkBox(const std::string& png, int fromRow, int toRow, int fromColumn, int toColumn) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    InkBox box{1 << 30, 1 << 30, 0, 0};
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        const int width = cairo_image_surface_get_width(image);
        const int height = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        for (int y = std::max(0, fromRow); y < std::min(height, toRow); ++y)
            for (int x = std::max(0, fromColumn); x < std::min(width, toColumn); ++x) {
                const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
                const int darkest = std::min({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
                if (darkest >= 160)
                    continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    }
    cairo_surface_destroy(image);
    return box.right == 0 ? InkBox{} : box;
}

void RecordingUserInterface::displayMessage(const std::string& text, unsigned char messageType, unsigned char,
                                            unsigned char& answer, int, const std::string& helpKey) {
    messages.push_back({text, messageType, helpKey});
    answer = 1;
    if (!answers.empty()) {
        answer = answers.front();
        answers.erase(answers.begin());
    }
}

PrintingTest::PrintingTest() {
    freeSingletons();
    testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
    m_fonts = std::make_unique<GraphicsMgmt::FontPool>();
    m_colors = std::make_unique<GraphicsMgmt::ColorPool>("palette");
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());

    UIBridgeMgmt::RetailSessionManagerImpPtr session(new UIBridgeMgmt::UIRetailSessionMgrBridgeImp());
    UIBridgeMgmt::RetailSessionManager::initInstance(session);
    UIBridgeMgmt::RetailSessionManager::getInstance()->setRetailUserInterface(&m_ui);

    testdriver::setPrinters({printer("Office Laser"), printer("Desk Jet")});
    testdriver::setDefaultPrinter("Office Laser");

    m_store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    m_federal = m_store.createTaxReturn(DataMgmt::kFederalReturn);
    PrintMgmt::PrintMgr::getInstance()->setImp(new PrintMgmt::WinPrintMgrImp());
}

PrintingTest::~PrintingTest() {
    m_federal = DataMgmt::TaxReturnHandle();
    m_store = DataMgmt::TaxDataStoreHandle();
    freeSingletons();
    m_colors.reset();
    m_fonts.reset();
}

PrintMgmt::WinPrintMgrImp& PrintingTest::backend() {
    return *static_cast<PrintMgmt::WinPrintMgrImp*>(PrintMgmt::PrintMgr::getInstance()->getImp());
}

void PrintingTest::setField(int form, int field, const std::string& value, int copy) {
    const Primitives::MVImmutableFormIdentifier formId(form, false);
    m_federal.getOrCreateForm(formId, copy);
    m_federal.setFieldValue(formId, Primitives::MVImmutableIdentifier(field), copy, value, false);
}

std::vector<std::string> PrintingTest::pageTexts(const win32::spool::PrintedJob& job) {
    return testdriver::pdfPageTexts(job.pdfPath);
}

std::string PrintingTest::jobText(const win32::spool::PrintedJob& job) {
    std::string text;
    for (const std::string& page : pageTexts(job))
        text += page + "\f";
    return text;
}

const std::vector<win32::spool::PrintedJob>& PrintingTest::jobs() {
    return testdriver::printedJobs();
}

} // namespace printingtest
