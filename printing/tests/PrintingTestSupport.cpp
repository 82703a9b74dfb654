#include "PrintingTestSupport.h"

#include <filesystem>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/utils/UtilitiesMgr.h"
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
    std::filesystem::copy(
        std::string(MAVLET_SOURCE_DIR) + "/install", testdriver::posixPath("C:\\Program Files\\Mavlet"),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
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
