#include "uibridge/UIRetailBridgeImp.h"

#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "platform/mfc/CPrintDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/CrtTime.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/ProgramMap.h"
#include "platform/win32/user/UserTypes.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/ApplicationServices.h"
#include "uibridge/MD5Hash.h"
#include "uibridge/dialogs/AutoSaveDialog.h"
#include "uibridge/dialogs/FormListDialogs.h"
#include "uibridge/dialogs/GenericAboutDialog.h"
#include "uibridge/dialogs/PrintReturnDialog.h"
#include "uibridge/dialogs/ReminderDialogs.h"
#include "uibridge/dialogs/WinProxySettingsDialog.h"

namespace UIBridgeMgmt {

namespace {

constexpr char LastReminderKey[] = "ui_prop_last_upd_reminder";
constexpr int ReminderPeriod = 1728000; // twenty days, in seconds

// The default or named value of a key under HKEY_LOCAL_MACHINE (at most
// 1024 bytes), none when the key or value is missing.
std::optional<std::string> machineValue(const char* subKey, const char* valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char buffer[1024] = {};
    DWORD size = sizeof(buffer) - 1;
    const LONG result =
        RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(buffer, strnlen(buffer, size));
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The printer set-up on the program's own template; the answer becomes the
// application's printer.
bool runPrintSetup() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return false;
    CPrintDialog dialog(TRUE, PD_PRINTSETUP | PD_ENABLESETUPTEMPLATE);
    dialog.m_pd.lpSetupTemplateName = "MVPRNSETUPDLGORD";
    return app->DoPrintDialog(&dialog) == IDOK;
}

} // namespace

UIRetailBridgeImp::~UIRetailBridgeImp() {
    for (FormListDialog* dialog : {m_recentFormsDialog, m_formsListDialog})
        if (dialog != nullptr && dialog->m_hWnd != nullptr)
            dialog->DestroyWindow();
}

void UIRetailBridgeImp::showAboutDialog() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const std::string product = configuration.getProgramName();
    const std::string caption = "About " + product;
    std::string text = "Federal Version ";
    // States that share a version share a line, in the order installed.
    std::map<std::string, std::string> states;
    for (DataMgmt::TaxReturnDescHandleIter types = dataTier.getInstalledTaxReturnTypes(); !types.atEOL();
         types.next()) {
        const DataMgmt::TaxReturnDescHandle& type = types.getTaxReturnDescriptorHandle();
        std::string version;
        try {
            version = dataTier.getVersion(type);
        } catch (const Exceptions::MavletException&) {
            version = "[Unavailable]";
        }
        if (type.getAbbreviation() == "us") {
            // The promotion code follows the version when the installation
            // has one; without one no comma hangs after the version.
            const std::string promotion = configuration.getPromoCode();
            text += promotion.empty() ? version : version + ", " + promotion;
            continue;
        }
        const std::string abbreviation = upperCase(type.getAbbreviation());
        const auto found = states.find(version);
        std::string list = found == states.end() ? abbreviation : found->second + ", " + abbreviation;
        if (found != states.end())
            states.erase(found);
        states.emplace(version, list);
    }
    std::string further;
    for (const auto& [version, list] : states)
        further += list + " Version " + version + "\r\n";
    const char* notice = "Copyright (c) 2006. All rights reserved.";
    if (states.size() >= 3) {
        text += "\nAdditional Version Information:\n";
        GenericAboutDialog dialog(text.c_str(), further, notice, product.c_str(), caption.c_str(), nullptr,
                                  nullptr);
        dialog.DoModal();
        return;
    }
    if (states.size() == 1)
        text = "\n\n\n\n" + text;
    if (!states.empty())
        text += "\n\nAdditional Version Information:\n" + further;
    GenericAboutDialog dialog(text.c_str(), notice, product.c_str(), caption.c_str(), nullptr, nullptr);
    dialog.DoModal();
}

namespace {

// The calculators the program starts, named for a person who has none.
std::string calculatorMissingText() {
    const std::vector<std::string>& names = win32::desktopCalculators();
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return "The calculator application can not be found on this machine.\n\nMavlet starts the desktop's "
           "calculator: install " +
           list + ".";
}

} // namespace

void UIRetailBridgeImp::runCalculator() {
    HWND calculator = ::FindWindowA(nullptr, "Calculator");
    const bool wasRunning = calculator != nullptr;
    if (!wasRunning) {
        const UINT started = ::WinExec("calc.exe", SW_SHOWNOACTIVATE);
        if (started == 0 || started == 2 || started == 3 || started == 11) {
            unsigned char answer = 0;
            displayMessage(calculatorMissingText(), 3, 0, answer, 0, "");
            return;
        }
        calculator = ::FindWindowA(nullptr, "Calculator");
    }
    if (calculator == nullptr)
        return;
    if (wasRunning && ::IsIconic(calculator))
        ::ShowWindow(calculator, SW_RESTORE);
    ::SetForegroundWindow(calculator);
    ::SetFocus(calculator);
}

void UIRetailBridgeImp::updateMainWindowTitle() {
    if (getApplication() != nullptr)
        getApplication()->updateMainWindowTitle();
}

bool UIRetailBridgeImp::showAutoSaveDialog() {
    if (getApplication() == nullptr)
        return false;
    AutoSaveDialog dialog(*getApplication(), nullptr);
    dialog.DoModal();
    return false;
}

bool UIRetailBridgeImp::showPrintSetup() {
    runPrintSetup();
    return false;
}

bool UIRetailBridgeImp::showPrintOptions(DataMgmt::TaxDataStoreHandle& store, PrintDialogStart start) {
    struct Choice {
        const char* key;
        bool byDefault;
        int PrintReturnDialog::*member;
    };
    static const Choice choices[] = {
        {"ui_prop_print_selected_forms", false, &PrintReturnDialog::m_selectedFormsMode},
        {"ui_prop_print_extra_copy", false, &PrintReturnDialog::m_recordsMode},
        {"ui_prop_print_cover_page", true, &PrintReturnDialog::m_instructions},
        {"ui_prop_print_forms_for_irs", true, &PrintReturnDialog::m_formsToSubmit},
        {"ui_prop_print_supporting_forms", true, &PrintReturnDialog::m_supportingForms},
        {"ui_prop_print_all_my_forms", true, &PrintReturnDialog::m_myForms},
        {"ui_prop_print_mini_worksheets", false, &PrintReturnDialog::m_miniWorksheets},
        {"ui_prop_print_itemized_lists", false, &PrintReturnDialog::m_itemizedLists},
    };
    PrintJobServices* job = getApplication() != nullptr ? getApplication()->getPrintJobServices() : nullptr;
    if (job == nullptr)
        return false;
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    PrintReturnDialog dialog(*job, store, AfxGetMainWnd());
    for (const Choice& choice : choices)
        dialog.*choice.member = configuration.getBooleanProperty(choice.key, choice.byDefault) ? 1 : 0;
    if (start == PrintDialogStart::ReturnToSend)
        dialog.m_selectedFormsMode = dialog.m_recordsMode = 0;
    if (dialog.DoModal() != IDOK)
        return false;
    for (const Choice& choice : choices)
        configuration.setBooleanProperty(choice.key, dialog.*choice.member != 0);
    return true;
}

bool UIRetailBridgeImp::confirmPrint(DataMgmt::TaxFormHandle form, ControlMgmt::Viewport* viewport) {
    if (form.isEmpty() || getApplication() == nullptr)
        return false;
    const bool filing = DataPrintMgmt::isFilingSupported(form);
    const int answer = showOptionDialog(
        1, "",
        "Make sure your printer is ready and click OK.  The form will be printed in the mode selected below.",
        "Print for filing", filing ? 1 : 0, "Print as shown", 1, filing ? 0 : 1, "PrintConfirm");
    if (answer == 0)
        getApplication()->printFormForFiling(form, viewport);
    else if (answer == 1)
        getApplication()->printFormAsShown(form, viewport);
    return answer == 0 || answer == 1;
}

std::string UIRetailBridgeImp::getMD5HexDigest(const std::string& text) {
    std::string digest;
    md5HexDigest(text, digest);
    return digest;
}

bool UIRetailBridgeImp::showErrorsInReturn() {
    return UIBridgeMgmt::showErrorsInReturn();
}

bool UIRetailBridgeImp::showFinalErrorCheckInfo(DataMgmt::TaxReturnHandle& taxReturn) {
    return UIBridgeMgmt::showFinalErrorCheckInfo(taxReturn);
}

void UIRetailBridgeImp::remindToUpdate() {
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const int stored = configuration.getIntegerProperty(LastReminderKey, 0);
    const int now = static_cast<int>(crt::time(nullptr));
    if (stored == 0) {
        configuration.setIntegerProperty(LastReminderKey, now);
        return;
    }
    if (stored < 0 || stored >= now - ReminderPeriod)
        return;
    AutoUpdateDialog dialog(nullptr);
    if (dialog.DoModal() == IDOK && getApplication() != nullptr)
        getApplication()->runProgramUpdate();
}

// The registered path may hold "%ProgramFiles%" and may stand in quotes.
// The program is started by that path, and the file is handed over quoted
// as one argument, so neither a blank in a folder nor the file's name can
// start another program or add arguments.
void UIRetailBridgeImp::openTextFileInWordPad(const IOMgmt::FileNamePtr& file) {
    std::optional<std::string> program =
        machineValue("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WORDPAD.EXE", nullptr);
    if (!program || file.isNull())
        return;
    const std::string variable = "%ProgramFiles%";
    if (const auto at = program->find(variable); at != std::string::npos)
        program->replace(
            at, variable.size(),
            machineValue("Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir").value_or(""));
    if (program->size() >= 2 && program->front() == '"' && program->back() == '"')
        *program = program->substr(1, program->size() - 2);
    const std::string document = file->getDisplayName(-1);
    if (program->empty() || program->find('"') != std::string::npos ||
        document.find('"') != std::string::npos)
        return;

    std::string commandLine = inQuotes(*program) + " " + inQuotes(document);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(program->c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

void UIRetailBridgeImp::showProxySettings() {
    UIBridgeMgmt::showProxySettings();
}

} // namespace UIBridgeMgmt
