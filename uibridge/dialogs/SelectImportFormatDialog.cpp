#include "uibridge/dialogs/SelectImportFormatDialog.h"

#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"

namespace {

constexpr int IDC_PROGRAM_GROUP = 1144;
constexpr int ProgramButtons[5] = {1137, 1139, 1141, 1143, 1196};
constexpr int IDC_VERSION_GROUP = 1150;
constexpr int VersionButtons[5] = {1145, 1146, 1147, 1148, 1149};
constexpr int IDC_NOTE = 1151;
constexpr int IDC_FORMAT_HELP = 1170;
constexpr int SelectFormatHelpId = 505;
// The donation program's data files, as the file-name dictionary and the
// file-type test know them.
constexpr int DonationDataFileType = 1113;

struct Version {
    const char* label;
    int importType;
};
struct Program {
    const char* label;
    std::vector<Version> versions;
    int singleType; // the type of a program without version buttons
    bool note;
};

const std::vector<Program>& programs() {
    static const std::vector<Program> table = {
        {"Microsoft Money\xAE", {{"2007", 211}, {"2006", 210}, {"2005", 209}, {"2004", 208}}, 0, true},
        {"Quicken\xAE", {{"2007", 312}, {"2006", 311}, {"2005", 310}, {"2004", 309}}, 0, true},
        {"Other TXF", {}, 100, true},
        // One version button, labelled when the dialog opens.
        {"Gleanary", {{"", 700}}, 700, false},
    };
    return table;
}

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD Radio = Child | BS_AUTORADIOBUTTON;

const DLGITEMTEMPLATE items[] = {
    {"Button", IDC_PROGRAM_GROUP, "Program", Child | BS_GROUPBOX, 0, 7, 7, 130, 100},
    {"Button", 1137, "Package 1", Radio | WS_GROUP | WS_TABSTOP, 0, 15, 20, 115, 10},
    {"Button", 1139, "Package 2", Radio, 0, 15, 36, 115, 10},
    {"Button", 1141, "Package 3", Radio, 0, 15, 52, 115, 10},
    {"Button", 1143, "Package 4", Radio, 0, 15, 68, 115, 10},
    {"Button", 1196, "Package 5", Radio, 0, 15, 84, 115, 10},
    {"Button", IDC_VERSION_GROUP, "Version", Child | BS_GROUPBOX, 0, 145, 7, 70, 100},
    {"Button", 1145, "2001", Radio | WS_GROUP | WS_TABSTOP, 0, 153, 20, 55, 10},
    {"Button", 1146, "2000", Radio, 0, 153, 36, 55, 10},
    {"Button", 1147, "99", Radio, 0, 153, 52, 55, 10},
    {"Button", 1148, "98", Radio, 0, 153, 68, 55, 10},
    {"Button", 1149, "5.0", Radio, 0, 153, 84, 55, 10},
    {"Static", IDC_NOTE,
     "Note:  Entries that are imported from your finance \nprogram will overwrite entries in this tax "
     "return.",
     Child | SS_LEFT, 0, 7, 112, 208, 20},
    {"Button", IDOK, "OK", Child | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 223, 7, 50, 14},
    {"Button", IDCANCEL, "Cancel", Child | WS_TABSTOP | BS_PUSHBUTTON, 0, 223, 24, 50, 14},
    {"Button", IDC_FORMAT_HELP, "&Help", Child | WS_TABSTOP | BS_PUSHBUTTON, 0, 223, 41, 50, 14},
};
const DLGTEMPLATE formatDialog = {WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                      DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  280,
                                  145,
                                  "Import Financial Information",
                                  "MS Sans Serif",
                                  8,
                                  items,
                                  static_cast<WORD>(std::size(items))};

void registerFormatTemplate() {
    if (::FindResourceA(nullptr, MAKEINTRESOURCE(SelectImportFormatDialog::IDD), RT_DIALOG) == nullptr)
        win32::registerResource(nullptr, RT_DIALOG, MAKEINTRESOURCE(SelectImportFormatDialog::IDD),
                                &formatDialog, sizeof formatDialog);
}

int checkedIndex(HWND dialog, const int (&buttons)[5]) {
    for (int i = 0; i < 5; ++i)
        if (::IsDlgButtonChecked(dialog, buttons[i]) == BST_CHECKED)
            return i;
    return 0;
}

} // namespace

SelectImportFormatDialog::SelectImportFormatDialog(UIBridgeMgmt::ApplicationServices* application,
                                                   CWnd* parent)
    : CDialog(IDD, parent), m_application(application) {
    registerFormatTemplate();
}

void SelectImportFormatDialog::decideGleanaryRow() {
    const Utils::Installation& installation = Utils::UtilitiesMgr::getInstance().getInstallation();
    const std::string yy = installation.get2DigitTaxYear();
    // This year's data, or last year's program still in use this year.
    auto versionOf = [&](const IOMgmt::FileName& data) {
        return data.isFileType(DonationDataFileType, yy) ? installation.getTaxYearStr()
                                                          : installation.getLastTaxYearStr() + "-" + yy;
    };
    DataMgmt::MavletConfiguration* configuration = nullptr;
    try {
        configuration = &DataMgmt::MavletConfiguration::getInstance();
    } catch (const Exceptions::MavletException&) {
        configuration = nullptr;
    }

    m_gleanaryShown = false;
    IOMgmt::FileNamePtr folder = installation.getGleanaryDataDirectory();
    if (!folder.isNull()) {
        m_gleanaryVersion = versionOf(*folder);
    } else {
        FileNameMgmt::FileNameDictionary& dictionary =
            FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
        IOMgmt::FileNamePtr known = dictionary.getFileForType(DonationDataFileType);
        const std::string remembered =
            configuration != nullptr ? configuration->getStringProperty("ui_prop_gnry_open_dir", "") : "";
        if (!remembered.empty()) {
            known = IOMgmt::FileNamePtr(new IOMgmt::FileName(remembered));
            dictionary.setFileForType(DonationDataFileType, known);
        } else if (known.isNull() || known->getDisplayName(-1).empty()) {
            return;
        }
        m_gleanaryVersion = versionOf(*known);
        folder = IOMgmt::FileNamePtr(new IOMgmt::FileName(known->getDisplayName(-1)));
    }
    if (configuration != nullptr)
        configuration->setStringProperty("ui_prop_gnry_open_dir", folder->getDisplayName(-1));
    m_gleanaryShown = true;
}

BOOL SelectImportFormatDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    decideGleanaryRow();
    for (int i = 0; i < 5; ++i) {
        const bool known = i < static_cast<int>(programs().size());
        UIBridgeMgmt::setItemText(*this, ProgramButtons[i], known ? programs()[i].label : "");
        const bool shown = known && (i != 3 || m_gleanaryShown);
        ::ShowWindow(::GetDlgItem(m_hWnd, ProgramButtons[i]), shown ? SW_SHOW : SW_HIDE);
    }
    ::CheckRadioButton(m_hWnd, ProgramButtons[0], ProgramButtons[4], ProgramButtons[0]);
    ::CheckRadioButton(m_hWnd, VersionButtons[0], VersionButtons[4], VersionButtons[0]);
    m_program = 0;
    m_version = 0;
    showVersions();
    CenterWindow();
    return TRUE;
}

void SelectImportFormatDialog::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate) {
        m_program = checkedIndex(m_hWnd, ProgramButtons);
        m_version = checkedIndex(m_hWnd, VersionButtons);
    }
}

void SelectImportFormatDialog::showVersions() {
    const Program& program = programs()[static_cast<std::size_t>(m_program) % programs().size()];
    for (int i = 0; i < 5; ++i) {
        const bool shown = i < static_cast<int>(program.versions.size());
        std::string label = shown ? program.versions[static_cast<std::size_t>(i)].label : "";
        if (m_program == 3 && i == 0)
            label = m_gleanaryVersion;
        UIBridgeMgmt::setItemText(*this, VersionButtons[i], label);
        ::ShowWindow(::GetDlgItem(m_hWnd, VersionButtons[i]), shown ? SW_SHOW : SW_HIDE);
    }
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_NOTE), program.note ? SW_SHOW : SW_HIDE);
}

BOOL SelectImportFormatDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr && m_hWnd != nullptr) {
        m_program = checkedIndex(m_hWnd, ProgramButtons);
        m_version = checkedIndex(m_hWnd, VersionButtons);
        showVersions();
        if (nID == static_cast<UINT>(IDC_FORMAT_HELP)) {
            UIBridgeMgmt::openHelpForId(SelectFormatHelpId);
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void SelectImportFormatDialog::OnOK() {
    UpdateData(TRUE);
    const Program& program = programs()[static_cast<std::size_t>(m_program) % programs().size()];
    // A version left over from another program still picks the row's id.
    if (program.versions.empty())
        m_result = program.singleType;
    else
        m_result = program.versions[static_cast<std::size_t>(m_version) % program.versions.size()].importType;
    EndDialog(IDOK);
}
