#pragma once

#include <fstream>
#include <string>

#include "RunningProgramSupport.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "import/importers/WinImporterFactory.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/reports/ReportViewport.h"
#include "shell/ReportFrames.h"
#include "uibridge/WindowRegistry.h"

namespace shelltest {

// Hands each importer the data tier makes to the test as well.
class RecordingFactory : public ImportMgmt::WinImporterFactory {
public:
    explicit RecordingFactory(ImportMgmt::ImporterPtr& last) : m_last(last) {}
    ImportMgmt::ImporterPtr createImporter(ImportMgmt::ImportType type) override {
        m_last = ImportMgmt::WinImporterFactory::createImporter(type);
        return m_last;
    }

private:
    ImportMgmt::ImporterPtr& m_last;
};

// The running program on the federal return, with the importer of the
// latest import kept in m_importer, so that a test can look at its wizard.
class ImportProgramTest : public RunningProgramTest {
protected:
    void startRecordingImports() {
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
        DataMgmt::TaxDataMgrHandle::getInstance().getImportManager()->setImporterFactory(
            ImportMgmt::ImporterFactoryPtr(new RecordingFactory(m_importer)));
    }
    void TearDown() override {
        m_importer = ImportMgmt::ImporterPtr();
        closeProgram();
    }

    // A file of the platform's drives with these bytes.
    static void writeFile(const std::string& windowsPath, const std::string& bytes) {
        std::ofstream out(testdriver::posixPath(windowsPath), std::ios::binary);
        out << bytes;
    }

    // The report window an import raises, and the text its page shows.
    void readImportReport(HWND& report, std::string& text) {
        testdriver::runUntilIdle();
        report = testdriver::findWindow({"Mavlet Report2006", "", "", {}, nullptr, true});
        ASSERT_NE(report, nullptr);
        auto* frame = dynamic_cast<SecondaryFrame*>(
            m_application.getWindowRegistry().findWindow(UIBridgeMgmt::ReportWindowId));
        ASSERT_NE(frame, nullptr);
        auto* viewport = dynamic_cast<UIMgmt::ReportNavViewport*>(frame->getView()->getViewport());
        ASSERT_NE(viewport, nullptr);
        TextCollector collector;
        viewport->getReportPane()->getGlyph()->accept(collector);
        text = collector.text;
    }

    ImportMgmt::ImporterPtr m_importer;
};

} // namespace shelltest
