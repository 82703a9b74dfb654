#include <gtest/gtest.h>

#include <string>

#include "FrameTestSupport.h"
#include "ShellTestSupport.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/Disk.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/review/ReviewMgr.h"
#include "glyphs/charts/GlyphChartFactory.h"
#include "mainwindow/MavletPresentationModel.h"
#include "commands/RetailServices.h"
#include "online/review/BaseReviewInitiator.h"
#include "online/review/ReviewDataWriter.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/spool/Printers.h"
#include "printing/PdfOutputOverPrintMgr.h"
#include "printing/PrintMgr.h"
#include "printing/win/WinPrintMgrImp.h"
#include "formpane/FormPaneServices.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/NavigationView.h"
#include "uibridge/dialogs/DialogSupport.h"

namespace {

constexpr char ProgramFolder[] = "C:\\Program Files\\Mavlet\\";

// The PDF driver's folder as the registry names it; "(none)" without one.
std::string registeredPdfDriverFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Pdf995", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "(none)";
    char folder[512] = "";
    DWORD size = sizeof folder - 1;
    DWORD type = 0;
    const LONG found = RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<LPBYTE>(folder), &size);
    RegCloseKey(key);
    return found == ERROR_SUCCESS ? folder : "(none)";
}

void registerPdfDriverFolder(const std::string& folder) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Pdf995", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
}

NavigationFrame* mainFrame() {
    return dynamic_cast<NavigationFrame*>(AfxGetMainWnd());
}

class WiringTest : public shelltest::ShellTest {
protected:
    // Closes the main window and runs the loop to its end.
    static int closeAndRun(MavletRetailWin& application) {
        mainFrame()->PostMessage(WM_CLOSE);
        return application.Run();
    }
};

TEST_F(WiringTest, TheRunningProgramHasItsPrinterChartsImportsAndReviewsAndGivesThemUpAtTheEnd) {
    int exitCode = -99;
    {
        MavletRetailWin application;
        ASSERT_TRUE(application.InitInstance());
        DataMgmt::TaxDataMgrHandle& dataManager = DataMgmt::TaxDataMgrHandle::getInstance();

        // Printing goes to the platform's backend, interactively.
        auto* printer =
            dynamic_cast<PrintMgmt::WinPrintMgrImp*>(PrintMgmt::PrintMgr::getInstance()->getImp());
        ASSERT_NE(printer, nullptr);
        EXPECT_TRUE(printer->isInteractive());
        // Without a driver registered, one is set up in the person's own
        // folder, and its printer is one of theirs.
        const std::string ownFolder =
            IOMgmt::WinPath::folderPart(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                            .getFileNameDictionary()
                                            .getConfigurationFile()
                                            ->getDisplayName(-1),
                                        true);
        EXPECT_EQ(registeredPdfDriverFolder(), ownFolder);
        EXPECT_TRUE(IOMgmt::Disk::isFile(ownFolder + "pdf995\\res\\pdf995.ini"));
        EXPECT_NE(win32::spool::findPrinter("PDF995"), nullptr);

        // Screen pages find the chart factory.
        ASSERT_NE(GlyphMgmt::GlyphChartFactory::getInstance(), nullptr);
        EXPECT_EQ(
            GlyphMgmt::GlyphChartFactory::getInstance()->createChart("chtbogus", DataMgmt::TaxReturnHandle()),
            nullptr);

        // The data tier makes the program's importers and review initiators.
        ASSERT_NE(dataManager.getImportManager(), nullptr);
        EXPECT_FALSE(dataManager.getImportManager()->createImporter(208).isNull());
        EXPECT_FALSE(dataManager.getImportManager()->getConverter(0).isNull());
        ASSERT_NE(dataManager.getReviewManager(), nullptr);
        ReviewMgmt::ReviewInitiatorPtr initiator = dataManager.getReviewManager()->createReviewInitiator();
        ASSERT_FALSE(initiator.isNull());
        EXPECT_NE(dynamic_cast<ReviewMgmt::BaseReviewInitiator*>(initiator.operator->()), nullptr);

        // The review's print-data file comes from the print-data writer: a
        // new return's Form 1040 (its standard deduction and exemption
        // figured) is written, and the person told where.
        ASSERT_TRUE(static_cast<bool>(ReviewMgmt::getReviewDataWriter()));
        DataMgmt::TaxDataStoreHandle store = application.getPresentationModel()->getTaxDataStore();
        const std::string path = std::string(ProgramFolder) + "review.kvd";
        testdriver::answerMessageBox(IDOK, {"KVD file was written to"});
        EXPECT_TRUE(ReviewMgmt::getReviewDataWriter()(store, "{U}", "{P}", path));
        EXPECT_TRUE(IOMgmt::Disk::isFile(path));

        // Save As PDF reaches the print manager's Windows back end.
        ASSERT_NE(UIBridgeMgmt::getPdfOutput(), nullptr);
        EXPECT_NE(UIBridgeMgmt::PdfOutputOverPrintMgr::windowsBackEnd(), nullptr);

        // Commands and form panes reach the shell.
        EXPECT_NE(UIRetailCmdMgmt::RetailServices::findInstance(), nullptr);
        EXPECT_FALSE(UIMgmt::FormPaneServices::getInstance().isFormsCentralOpen());

        exitCode = closeAndRun(application);
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(GlyphMgmt::GlyphChartFactory::getInstance(), nullptr);
    EXPECT_EQ(DataMgmt::TaxDataMgrHandle::getInstance().getImportManager(), nullptr);
    EXPECT_EQ(DataMgmt::TaxDataMgrHandle::getInstance().getReviewManager(), nullptr);
    EXPECT_FALSE(static_cast<bool>(ReviewMgmt::getReviewDataWriter()));
    EXPECT_EQ(UIBridgeMgmt::getPdfOutput(), nullptr);
    EXPECT_EQ(UIRetailCmdMgmt::RetailServices::findInstance(), nullptr);
    EXPECT_EQ(PrintMgmt::PrintMgr::getInstance()->getImp(), nullptr) << "the print manager was freed";
    PrintMgmt::PrintMgr::freeInstance();
}

TEST_F(WiringTest, ADriverRegisteredByAnotherInstallationIsLeftAsItIs) {
    registerPdfDriverFolder("C:\\Program Files\\");
    {
        MavletRetailWin application;
        ASSERT_TRUE(application.InitInstance());
        EXPECT_EQ(registeredPdfDriverFolder(), "C:\\Program Files\\");
        closeAndRun(application);
    }
}

TEST_F(WiringTest, APrintCommandLineInstallsANonInteractivePrintBackEnd) {
    m_session.setCommandLine({"-print", "-cover"});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    auto* printer = dynamic_cast<PrintMgmt::WinPrintMgrImp*>(PrintMgmt::PrintMgr::getInstance()->getImp());
    ASSERT_NE(printer, nullptr);
    EXPECT_FALSE(printer->isInteractive());
    EXPECT_EQ(application.Run(), 0);
}

// The main model's commands act on the shell's windows: closing them all
// closes Forms Central, and the Exit command ends the program through the
// application.
TEST_F(WiringTest, MenuCommandsOfTheMainModelReachTheShellsWindows) {
    int exitCode = -99;
    {
        MavletRetailWin application;
        ASSERT_TRUE(application.InitInstance());
        UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry = application.getWindowRegistry();
        frametest::ReleaseLog log;
        CWnd* forms = frametest::openTestFormsCentral(registry, &log, mainFrame());
        ASSERT_NE(forms, nullptr);
        EXPECT_TRUE(UIMgmt::FormPaneServices::getInstance().isFormsCentralOpen());

        UIRetailCmdMgmt::RetailServices::getInstance().closeAllWindows();
        EXPECT_FALSE(UIMgmt::FormPaneServices::getInstance().isFormsCentralOpen());
        EXPECT_FALSE(log.empty()) << "Forms Central was closed";

        // The model's Exit: the untouched new return needs no save question.
        application.getPresentationModel()->exitProgram();
        exitCode = application.Run();
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    EXPECT_EQ(exitCode, 0);
}

// A right click in a form pane opens the "Field" or the "Form" popup of
// menu 188 at the clicked point, owned by the pane's frame.
TEST_F(WiringTest, TheFormPanesContextMenuIsTheFieldOrFormPopupAtThePoint) {
    struct Case {
        bool onField;
        UINT firstCommand;
    };
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    ControlMgmt::Viewport* pane = mainFrame()->getView()->getViewport();
    ASSERT_NE(pane, nullptr);
    POINT expected{40, 25};
    ClientToScreen(mainFrame()->getView()->m_hWnd, &expected);
    for (const Case& c : {Case{true, 1173}, Case{false, 1174}}) {
        SCOPED_TRACE(c.onField ? "field" : "form");
        testdriver::answerPopupMenu(0);
        UIMgmt::FormPaneServices::getInstance().showContextMenu(c.onField, pane, GraphicsMgmt::Point(40, 25));
        ASSERT_FALSE(testdriver::popupMenus().empty());
        const testdriver::PopupMenuRecord& shown = testdriver::popupMenus().back();
        EXPECT_EQ(shown.owner, mainFrame()->m_hWnd);
        EXPECT_EQ(shown.at.x, expected.x);
        EXPECT_EQ(shown.at.y, expected.y);
        ASSERT_FALSE(shown.items.empty());
        EXPECT_EQ(shown.items.front().id, c.firstCommand);
    }
    closeAndRun(application);
}

// A dialog's Help button opens Help Central through the main model, at the
// page the data tier gives for the key or the id.
TEST_F(WiringTest, DialogHelpButtonsOpenHelpCentralThroughTheMainModel) {
    class HelpRecorder : public ShellRetailServices {
    public:
        using ShellRetailServices::ShellRetailServices;
        void openHelpCentral(const DataMgmt::TaxDataStoreHandle&, const DataMgmt::TaxReturnHandle&,
                             const std::string& helpKey) override {
            keys.push_back(helpKey);
        }
        std::vector<std::string> keys;
    };
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    HelpRecorder recorder(application, application.getWindowRegistry());
    UIRetailCmdMgmt::RetailServices::setInstance(&recorder);

    UIBridgeMgmt::openHelpForKey("Filing Status");
    UIBridgeMgmt::openHelpForId(4711);
    const std::string keyOfId = DataMgmt::TaxDataMgrHandle::getInstance().getHelpKeyForId(4711);
    EXPECT_EQ(recorder.keys, (std::vector<std::string>{"topic:Filing Status", "topic:" + keyOfId}));
    closeAndRun(application);
}

} // namespace
