// The import format dialog on the running program, opened from the File
// menu: which programs it offers, the donation program once its data
// folder is known, labelled with the year of the data found there, and the
// import kind each choice asks the data tier for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RunningProgramSupport.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/import/ImportMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"

namespace {

using namespace testdriver;

constexpr int MoneyButton = 1137, QuickenButton = 1139, OtherTxfButton = 1141, GleanaryButton = 1143;
constexpr int FirstVersion = 1145, SecondVersion = 1146, ThirdVersion = 1147;
constexpr int Note = 1151;

// Remembers the import kinds asked for and makes no importer, so nothing is imported.
class KindsAsked : public ImportMgmt::ImporterFactory {
public:
    explicit KindsAsked(std::vector<int>& kinds) : m_kinds(kinds) {}
    ImportMgmt::ImporterPtr createImporter(ImportMgmt::ImportType type) override {
        m_kinds.push_back(static_cast<int>(type));
        return ImportMgmt::ImporterPtr();
    }
    ImportMgmt::FileConverterPtr createConverter(ImportMgmt::FileConversionType) override {
        return ImportMgmt::FileConverterPtr();
    }

private:
    std::vector<int>& m_kinds;
};

class ImportFormatDialogTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
        DataMgmt::TaxDataMgrHandle::getInstance().getImportManager()->setImporterFactory(
            ImportMgmt::ImporterFactoryPtr(new KindsAsked(m_kinds)));
    }

    // File > Import Financial Information...; the dialog goes to `actions`.
    void importFromMenu(std::function<void(HWND)> actions) {
        answerDialog(std::move(actions), {"#174", ""});
        chooseMenu(m_main->m_hWnd, {"File", "Import Financial Information..."});
        EXPECT_EQ(pendingAnswers(), 0u) << "the command opened the import format dialog";
    }
    static DataMgmt::MavletConfiguration& settings() { return DataMgmt::MavletConfiguration::getInstance(); }
    static void writeFile(const std::string& windowsPath) {
        const std::filesystem::path file = posixPath(windowsPath);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "data";
    }
    static bool shown(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
    static std::string text(HWND d, int id) { return inspect(GetDlgItem(d, id)).text; }

    std::vector<int> m_kinds;
};

TEST_F(ImportFormatDialogTest, EachProgramAndVersionAsksForItsImportKindAndCancelAsksForNone) {
    struct Case {
        std::vector<int> clicks; // in order, then OK (none: Cancel)
        std::vector<int> kinds;  // asked for so far
    };
    const Case cases[] = {
        {{}, {}},
        {{MoneyButton}, {211}},
        {{MoneyButton, ThirdVersion}, {211, 209}},
        // The version stays when the program changes: Quicken's 2005.
        {{MoneyButton, ThirdVersion, QuickenButton}, {211, 209, 310}},
        // Other TXF has no versions; whatever is left over, one kind.
        {{QuickenButton, SecondVersion, OtherTxfButton}, {211, 209, 310, 100}},
    };
    for (const Case& c : cases) {
        importFromMenu([&](HWND d) {
            EXPECT_EQ(inspect(d).text, "Import Financial Information");
            for (int id : c.clicks)
                click(GetDlgItem(d, id));
            click(GetDlgItem(d, c.clicks.empty() ? IDCANCEL : IDOK));
        });
        EXPECT_EQ(m_kinds, c.kinds);
    }
}

TEST_F(ImportFormatDialogTest, TheDonationProgramIsOfferedOnceItsDataFolderIsKnownWithTheYearOfItsData) {
    // Nothing known: no donation program, and nothing remembered.
    importFromMenu([](HWND d) {
        EXPECT_EQ(text(d, MoneyButton), "Microsoft Money\xAE");
        EXPECT_FALSE(shown(d, GleanaryButton));
        EXPECT_TRUE(shown(d, Note));
        click(GetDlgItem(d, IDCANCEL));
    });
    EXPECT_EQ(settings().getStringProperty("ui_prop_gnry_open_dir", ""), "");

    struct Case {
        const char* dataFile;
        const char* folder; // remembered before the dialog opens ("": nothing)
        const char* version;
        const char* stored; // remembered afterwards
    };
    const Case cases[] = {
        {"C:\\Donations\\This\\gifts.d06", "C:\\Donations\\This", "2006", "C:\\Donations\\This"},
        {"C:\\Donations\\Last\\GIFTS.D05", "C:\\Donations\\Last", "2005-06", "C:\\Donations\\Last"},
        // Remembered no longer, the folder is still known from the last time.
        {"C:\\Donations\\Last\\GIFTS.D05", "", "2005-06", "C:\\Donations\\Last"},
    };
    for (const Case& c : cases) {
        writeFile(c.dataFile);
        settings().setStringProperty("ui_prop_gnry_open_dir", c.folder);
        importFromMenu([&](HWND d) {
            EXPECT_TRUE(shown(d, GleanaryButton)) << c.dataFile;
            EXPECT_EQ(text(d, GleanaryButton), "Gleanary");
            click(GetDlgItem(d, GleanaryButton));
            EXPECT_TRUE(shown(d, FirstVersion));
            EXPECT_EQ(text(d, FirstVersion), c.version);
            EXPECT_FALSE(shown(d, SecondVersion));
            EXPECT_FALSE(shown(d, Note)) << "no overwrite note for the donations";
            saveWindowPng(d, std::string(MAVLET_SOURCE_DIR) + "/build/shots/import-format.png");
            click(GetDlgItem(d, IDOK));
        });
        ASSERT_FALSE(m_kinds.empty());
        EXPECT_EQ(m_kinds.back(), 700);
        EXPECT_EQ(settings().getStringProperty("ui_prop_gnry_open_dir", ""), c.stored)
            << "the folder is remembered for the next time";
    }
}

} // namespace
