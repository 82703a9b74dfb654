#include "uibridge/dialogs/GetFileDialog.h"

#include "datatier/base/StringUtils.h"
#include "datatier/io/WinPath.h"
#include "datatier/utils/Installation.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/win32/kernel/PathSpace.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

namespace {

constexpr int ShortDirectoryWidth = 40;
constexpr int NameKind = 4; // a name, the extension coming from the caller
// What the name field of that kind takes as it is typed: a name, or a path
// (a folder, then the name), whose folder then becomes the file's.
constexpr unsigned char NameOrPathInput = 10;

bool endsWithNoCase(const std::string& text, const std::string& end) {
    return !end.empty() && text.size() >= end.size() &&
           Utils::MVStringUtils::stricmp(text.substr(text.size() - end.size()), end) == 0;
}

// The folder the standard dialog starts in: the file's own when it exists
// and can be written, else the root of the installation's drive.
std::string browseFolder(IOMgmt::WinFileNameImpl& file) {
    if (file.directoryExist() && file.isThisWriteable(false))
        return file.getDirectory();
    const IOMgmt::FileNamePtr installation = Utils::Installation().getInstallationDirectory();
    return installation.isNull() ? std::string() : installation->getDisplayName(-1).substr(0, 3);
}

} // namespace

GetFileDialog::GetFileDialog(const char* defaultPath, const char* extension, const char* prompt,
                             const char* caption, unsigned char openMode, int editKind, CWnd* parent)
    : CDialog(IDD_GET_FILE, parent), m_editKind(editKind), m_caption(textOf(caption)),
      m_file(textOf(defaultPath)), m_extension(textOf(extension)), m_promptText(textOf(prompt)),
      m_openMode(openMode) {
    registerDialogTemplates();
    m_nameText = m_file.getFileName(m_extension);
    m_directoryText = m_file.getShortDirName(ShortDirectoryWidth);
}

IOMgmt::FileNamePtr GetFileDialog::getDirectoryName() const {
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(m_file.getDirectory()));
}

void GetFileDialog::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate) {
        m_directoryText = itemText(*this, IDC_DIRECTORY);
        m_promptText = itemText(*this, IDC_MESSAGE);
        m_nameText = itemText(*this, IDC_FILE_NAME);
        return;
    }
    setItemText(*this, IDC_DIRECTORY, m_directoryText);
    setItemText(*this, IDC_MESSAGE, m_promptText);
    setItemText(*this, IDC_FILE_NAME, m_nameText);
}

BOOL GetFileDialog::OnInitDialog() {
    m_nameField.attach(IDC_FILE_NAME, this,
                       m_editKind == NameKind ? NameOrPathInput : static_cast<unsigned char>(m_editKind));
    CDialog::OnInitDialog();
    SetWindowText(m_caption.c_str());
    CenterWindow();
    setIconOf(*this, IDC_FILE_ICON, m_openMode ? IconOpenFile : IconSaveFile);
    if (m_editKind == NameKind)
        m_nameField.LimitText(256);
    return TRUE;
}

BOOL GetFileDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nID != IDC_BROWSE || nCode != CN_COMMAND)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (pHandlerInfo == nullptr)
        browse();
    return TRUE;
}

void GetFileDialog::browse() {
    const std::string filter =
        "Filing Edition (*" + m_extension + ") | *" + m_extension + "|All Files (*.*)|*.*||";
    m_nameText = itemText(*this, IDC_FILE_NAME);
    CFileDialog dialog(m_openMode ? TRUE : FALSE, m_extension.c_str(), m_nameText.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
    const std::string folder = browseFolder(m_file);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    dialog.m_ofn.lpstrTitle = m_caption.c_str();
    if (dialog.DoModal() != IDOK)
        return;
    m_file = IOMgmt::WinFileNameImpl(dialog.GetPathName());
    setItemText(*this, IDC_FILE_NAME, m_file.getFileName(m_extension));
    refocusName();
    m_directoryText = m_file.getShortDirName(ShortDirectoryWidth);
    setItemText(*this, IDC_DIRECTORY, m_directoryText);
}

void GetFileDialog::OnOK() {
    if (!checkBeforeClosing())
        return;
    UpdateData(TRUE);
    EndDialog(IDOK);
}

bool GetFileDialog::checkBeforeClosing() {
    m_nameText = itemText(*this, IDC_FILE_NAME);
    if (!takeTypedName())
        return false;

    std::string message;
    IOMgmt::WinFileNameImpl nameOnly(m_file.getFileName(m_extension));
    if (!nameOnly.isValidFileName(message)) {
        warn(message, "Invalid Filename");
        refocusName();
        return false;
    }
    if (m_openMode) {
        if (m_file.fileExist2(true, message))
            return true;
        warn(message, "Open");
        refocusName();
        return false;
    }
    return checkTargetToWrite();
}

// The name typed: a name in the file's folder, or a path, which names the
// folder too (from the drive, from the root of the folder's drive, or from
// the folder); a path of this machine ("/home/...") stands for the Windows
// path of a drive that holds it. The caller's extension typed with the name
// is taken off: it always comes from the caller. False, after telling why,
// for a path that names no place the program reaches.
bool GetFileDialog::takeTypedName() {
    std::string typed = m_nameText;
    Utils::MVStringUtils::trimString(typed, true, true);
    std::string folder = m_file.getDirectory();
    if (typed.find_first_of("\\/:") != std::string::npos) {
        std::optional<std::string> path;
        if (typed[0] == '/')
            path = win32::unmapPath(typed);
        else
            path = win32::fullWindowsPath(typed.size() > 1 && typed[1] == ':' ? typed
                                          : typed[0] == '\\' || typed[0] == '/'
                                              ? folder.substr(0, 2) + IOMgmt::WinPath::normalize(typed)
                                              : IOMgmt::WinPath::join(folder, typed));
        if (!path || IOMgmt::WinPath::lastComponent(*path).empty() ||
            IOMgmt::WinPath::endsWithSeparator(typed)) {
            warn(typed +
                     "\nThis is not a file this program can reach. Type a name, or a path that begins with a "
                     "drive such as C:\\, or choose the folder with Browse.",
                 "Invalid Filename");
            refocusName();
            return false;
        }
        folder = IOMgmt::WinPath::folderPart(*path, false);
        typed = IOMgmt::WinPath::lastComponent(*path);
    }
    const std::string extension =
        !m_extension.empty() && m_extension[0] != '.' ? "." + m_extension : m_extension;
    if (endsWithNoCase(typed, extension))
        typed.erase(typed.size() - extension.size());
    m_nameText = typed;
    m_file.set(folder, m_nameText, m_extension);
    m_directoryText = m_file.getShortDirName(ShortDirectoryWidth);
    setItemText(*this, IDC_DIRECTORY, m_directoryText);
    setItemText(*this, IDC_FILE_NAME, m_nameText);
    return true;
}

// An existing file may be replaced; otherwise the folder must exist (or be
// made) and take a new file.
bool GetFileDialog::checkTargetToWrite() {
    std::string message;
    if (m_file.fileExist2(false, message)) {
        if (warn(message, "Save As", MB_YESNO) == IDYES)
            return true;
        refocusName();
        return false;
    }
    const std::string folder = m_file.getDirectory();
    if (!m_file.directoryExist()) {
        if (warn(folder + "\nThis directory does not exist.\n\nCreate directory?", "Save As", MB_YESNO) !=
            IDYES)
            return false;
        if (!m_file.createDirectory()) {
            warn(folder + "\nCould not create directory.\n\nPlease select a new directory.", "Save As");
            return false;
        }
    }
    if (!m_file.isThisWriteable(false)) {
        warn(folder + "\nDirectory is not writeable.\n\nPlease select a new directory.", "Save As");
        return false;
    }
    return true;
}

int GetFileDialog::warn(const std::string& text, const char* caption, UINT buttons) {
    return MessageBox(text.c_str(), caption, buttons | MB_ICONWARNING);
}

void GetFileDialog::refocusName() {
    selectAllAndFocus(*this, IDC_FILE_NAME);
}

} // namespace UIBridgeMgmt
