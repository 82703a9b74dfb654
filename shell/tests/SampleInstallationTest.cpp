// A person starting the program built from this tree for the first time
// reaches every import from the File menu: the finance program's stand-in
// and the donation program's sample data are registered at that start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ImportProgramSupport.h"
#include "import/money/Money2002ImportWizard.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "resources/ResourceIds.h"
#include "shell/NavigationFrame.h"
#include "toolkit/controls/ListBox.h"
#include "toolkit/controls/win/WinDialogBoxPeer.h"

namespace sampleinstallationtest {
namespace {

using namespace testdriver;

constexpr int MoneyButton = 1137;
constexpr int GleanaryButton = 1143;
constexpr int Next = 15;

std::string registryString(HKEY root, const std::string& key, const char* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return "";
    char value[1024] = "";
    DWORD size = sizeof value;
    const LONG result =
        RegQueryValueExA(opened, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size);
    RegCloseKey(opened);
    return result == ERROR_SUCCESS ? value : "";
}

class SampleInstallationTest : public shelltest::ImportProgramTest {};

TEST_F(SampleInstallationTest, TheFirstStartRegistersTheFinanceProgramAndTheDonationProgramsSamples) {
    // The build puts the finance program's library beside the program.
    std::filesystem::copy_file(MAVLET_MONEY_PARTNER,
                               posixPath("C:\\Program Files\\Mavlet\\MoneyTaxPartner.so"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    EXPECT_EQ(registryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Money\\TaxPartner", "MoneyImportDLL"),
              "C:\\Program Files\\Mavlet\\MoneyTaxPartner.dll");
    EXPECT_EQ(registryString(HKEY_LOCAL_MACHINE, "Software\\Pellworth\\Gleanary\\2006", "DataDir"),
              "C:\\Program Files\\Mavlet\\samples\\gleanary");

    // The format dialog offers the donation program; the finance program's
    // import opens on its welcome page and lists the sample statements,
    // choosing none of them for the person.
    std::string proposed;
    std::vector<std::string> listed;
    std::string firstPage;
    answerDialog(
        [](HWND dialog) {
            EXPECT_TRUE(inspect(GetDlgItem(dialog, GleanaryButton)).visible);
            click(GetDlgItem(dialog, MoneyButton));
            click(GetDlgItem(dialog, IDOK));
        },
        {"#174", ""});
    answerDialog([&](HWND dialog) {
        auto* peer = dynamic_cast<ControlMgmtImp::WinDialogBoxPeer*>(CWnd::FromHandlePermanent(dialog));
        auto* wizard = peer == nullptr
                           ? nullptr
                           : dynamic_cast<WizardMgmt::Money2002ImportWizard*>(peer->getDialogBox());
        ASSERT_NE(wizard, nullptr);
        firstPage = wizard->getCurrentPageTitle();
        click(GetDlgItem(dialog, Next));
        auto* files = dynamic_cast<WizardMgmt::Money2002ImpFileSelectPage*>(wizard->getCurrentPage());
        ASSERT_NE(files, nullptr);
        ControlMgmt::ListBox* list = files->getListBox();
        for (int i = 0; i < list->getCount(); ++i)
            listed.push_back(list->getString(i));
        if (list->getCurSel() >= 0)
            proposed = list->getString(list->getCurSel());
        click(GetDlgItem(dialog, IDCANCEL));
    });
    chooseMenu(m_main->m_hWnd, {"File", "Import Financial Information..."});
    EXPECT_EQ(firstPage, "Welcome");
    EXPECT_EQ(listed, std::vector<std::string>{"Statements2006.ofx"});
    EXPECT_EQ(proposed, "");
}

TEST_F(SampleInstallationTest, WithoutTheFinanceProgramsLibraryNothingIsRegistered) {
    ASSERT_NO_FATAL_FAILURE(startOnFederalReturn());
    EXPECT_EQ(registryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Money\\TaxPartner", "MoneyImportDLL"),
              "");
    EXPECT_EQ(registryString(HKEY_LOCAL_MACHINE, "Software\\Pellworth\\Gleanary\\2006", "DataDir"), "");
}

} // namespace
} // namespace sampleinstallationtest
