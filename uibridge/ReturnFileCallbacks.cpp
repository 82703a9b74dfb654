// The data tier's return-file questions: which file to open, under which
// name to save or back up the return. They choose files; the data tier
// reads and writes them.

#include <string>

#include "datatier/base/StringUtils.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileNameImpl.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/win32/imagehlp/ImageHlp.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "uibridge/ApplicationServices.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/GetFileDialog.h"
#include "uibridge/dialogs/SelectImportFormatDialog.h"

namespace UIBridgeMgmt {

namespace {

constexpr unsigned char MessageOk = 0;
constexpr unsigned char YesNoCancel = 9;
constexpr unsigned char AnswerYesToOverwrite = 1;
// The file-name dialog's edit kind for a file name, and its save mode.
constexpr int FileNameEdit = 4;
constexpr unsigned char SaveMode = 0;
constexpr int AutoSaveMinutes = 10;

FileNameMgmt::FileNameDictionary& dictionary() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
}

Primitives::TaxDataStoreIDPtr ownReturnFile(const IOMgmt::FileNamePtr& file) {
    return Primitives::TaxDataStoreIDPtr(
        new PersistanceMgmt::TaxDataStoreFileID(file, Primitives::kOwnReturnFile));
}

std::string withSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

std::string currentFolder() {
    char buffer[MAX_PATH + 1] = "";
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return length == 0 || length > MAX_PATH ? std::string() : std::string(buffer, length);
}

// The name of the first file matching the pattern; "" when there is none.
std::string firstMatch(const std::string& pattern) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    FindClose(search);
    return found.cFileName;
}

// A name field as part of a file name: folder separators, drive colons and
// leading dots would move the file elsewhere, so they are left out.
std::string namePart(const std::string& field) {
    std::string part;
    for (char c : field) {
        if (c == '\\' || c == '/' || c == ':')
            continue;
        if (c == '.' && part.empty())
            continue;
        part += c;
    }
    return part;
}

// The name of the only file matching the pattern; "" for none or several.
std::string onlyMatch(const std::string& pattern) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    WIN32_FIND_DATAA second{};
    const bool several = FindNextFileA(search, &second) != FALSE;
    FindClose(search);
    return several ? std::string() : std::string(found.cFileName);
}

bool pathFound(const std::string& path) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

// Whether every folder of the path exists, walked from the drive down; a
// bare drive with its colon never stops the walk.
bool wholePathFound(const std::string& folder) {
    const std::string path = withSeparator(folder);
    std::string joined;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t separator = path.find('\\', start);
        const std::string component = path.substr(start, separator - start);
        joined = joined.empty() ? component : joined + "\\" + component;
        start = separator + 1;
        const bool drive = joined.size() >= 2 && joined.find(':', joined.size() - 2) != std::string::npos;
        if (!drive && !pathFound(joined))
            return false;
    }
    return true;
}

} // namespace

std::string DataUIRetailBridgeImp::proposedReturnFileName(DataMgmt::TaxDataStoreHandle& store,
                                                          const std::string& extension) {
    DataMgmt::TaxReturnHandle& federal = store.getTaxReturn(1);
    const std::string first =
        namePart(federal.getFieldAsString(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field1));
    const std::string last =
        namePart(federal.getFieldAsString(FormIds::Form92, 1, TaxpayerInfoFieldIds.Field3));
    // Both names are offered in the program's own folder for returns, which
    // is made first: the person is not asked about a folder of the program's.
    const std::string folder = withSeparator(dictionary().getReturnFolder()->getDisplayName(-1));
    MakeSureDirectoryPathExists(folder.c_str());
    if (first.empty() && last.empty())
        return dictionary().getUntitledReturnFile()->getDisplayName(-1);
    return folder + first + (!first.empty() && !last.empty() ? " " : "") + last + "'s Taxes" + extension;
}

bool DataUIRetailBridgeImp::showFileDialog(const std::string& defaultPath, const std::string& extension,
                                           const char* prompt, const char* caption, CWnd* owner,
                                           IOMgmt::FileNamePtr& chosen, IOMgmt::FileNamePtr* folder) {
    GetFileDialog dialog(defaultPath.c_str(), extension.c_str(), prompt, caption, SaveMode, FileNameEdit,
                         owner);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = IOMgmt::FileNamePtr(new IOMgmt::FileName(dialog.getFileNameImpl().getPath()));
    if (folder != nullptr)
        *folder = dialog.getDirectoryName();
    return true;
}

bool DataUIRetailBridgeImp::openTaxReturn(DataMgmt::TaxDataStoreHandle& store,
                                          Primitives::TaxDataStoreIDPtr& chosen, int flag) {
    if (!askSaveExistingReturn(store, flag))
        return false;
    const std::string extension = dictionary().getReturnFileExtension();
    const std::string folder = currentFolder();
    const std::string initialName = firstMatch(withSeparator(folder) + "*" + extension);
    IOMgmt::FileNamePtr file(new IOMgmt::FileName(folder));
    if (!getFileName("Open Tax Return", "Filing Edition", extension.c_str(), file, initialName.c_str(), 1))
        return false;
    chosen = ownReturnFile(file);
    return true;
}

bool DataUIRetailBridgeImp::setCurrentDirectory(DataMgmt::TaxDataStoreHandle& store, int flag) {
    if (!askSaveExistingReturn(store, flag))
        return false;
    SetCurrentDirectoryA(dictionary().getReturnFolder()->getDisplayName(-1).c_str());
    return true;
}

bool DataUIRetailBridgeImp::selectImportFormat(int& format) {
    SelectImportFormatDialog dialog(getApplication(), focusOwner());
    if (dialog.DoModal() != IDOK)
        return false;
    format = dialog.getImportType();
    return true;
}

bool DataUIRetailBridgeImp::chooseFileToImport(DataMgmt::TaxDataStoreHandle& store,
                                               Primitives::TaxDataStoreIDPtr& file, int flag) {
    if (!askSaveExistingReturn(store, flag))
        return false;
    if (!file.isNull() && !file->getDisplayName(-1).empty())
        return true;
    const std::string extension = dictionary().getLastYearFileExtension();
    const std::string filter = "Last Year's Tax Files (*" + extension + ", *.tax)|*" + extension + ";*.tax||";
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const std::string folder = configuration.getStringProperty(
        ui_prop_mv_lly_dir, dictionary().getReturnFolder()->getDisplayName(-1));
    const std::string initialName = firstMatch(withSeparator(folder) + "*" + extension);
    IOMgmt::FileNamePtr chosen(new IOMgmt::FileName(folder));
    if (!getFileName("Choose File to Import", "FileTypeName", filter.c_str(), chosen, initialName.c_str(), 1))
        return false;
    configuration.setStringProperty(ui_prop_mv_lly_dir, chosen->getDisplayName(-1));
    file = ownReturnFile(chosen);
    return true;
}

bool DataUIRetailBridgeImp::loadPriorYearReturn(int, Primitives::TaxDataStoreIDPtr& chosen, int, int* kind) {
    const std::string remembered = currentFolder();
    const bool otherVendor = kind != nullptr && *kind == 1;
    const std::string extension = otherVendor ? ".TAX" : dictionary().getLastYearFileExtension();
    const std::string filter = otherVendor
                                   ? "Last Year's TurboTax Files(*" + extension + ") | *" + extension + "||"
                                   : "Last Year's Mavlet Files(*" + extension + ") | *" + extension + "||";
    const char* title = otherVendor ? "Load Last Year's TurboTax File" : "Load Last Year's Mavlet File";
    const std::string folder = dictionary().getLastYearFolder(kind)->getDisplayName(-1);
    SetCurrentDirectoryA(folder.c_str());
    const std::string initialName = onlyMatch(withSeparator(folder) + "*" + extension);

    CFileDialog dialog(TRUE, extension.c_str(), initialName.empty() ? nullptr : initialName.c_str(),
                       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, filter.c_str(), nullptr);
    dialog.m_ofn.lpstrTitle = title;
    if (initialName.empty() && wholePathFound(folder))
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
    const bool ok = dialog.DoModal() == IDOK;
    if (ok)
        chosen = Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
            IOMgmt::FileNamePtr(new IOMgmt::FileName(dialog.GetPathName())),
            otherVendor ? Primitives::kOtherVendorPriorYearFile : Primitives::kOwnReturnFile));
    SetCurrentDirectoryA(remembered.c_str());
    return ok;
}

bool DataUIRetailBridgeImp::saveReturnAs(DataMgmt::TaxDataStoreHandle& store,
                                         Primitives::TaxDataStoreIDPtr& file, std::string proposedName, int,
                                         bool autoSaveAs) {
    const std::string extension = dictionary().getReturnFileExtension();
    IOMgmt::FileNamePtr chosen;
    bool ok = false;
    bool needDialog = true;
    std::string defaultPath;
    const bool firstSave = file->isTemporary();
    if (firstSave) {
        auto* temporary = dynamic_cast<DataMgmt::TaxDataStoreTemporaryID*>(file.get());
        if (!proposedName.empty()) {
            const IOMgmt::FileName proposed(proposedName);
            std::string message;
            bool accepted =
                proposed.directoryExist() &&
                IOMgmt::FileName(proposed.getShortName()).getImplementation()->isValidFileName(message);
            if (accepted && proposed.fileExist()) {
                unsigned char answer = 0;
                displayMessage("File already exists - overwrite?.", YesNoCancel, 2, answer, 0,
                               "SaveAs#FileExists-Overwrite");
                accepted = answer == AnswerYesToOverwrite;
            }
            if (accepted) {
                // An accepted name is the answer: the return is saved there.
                chosen = IOMgmt::FileNamePtr(new IOMgmt::FileName(proposedName));
                ok = true;
                needDialog = false;
                if (temporary != nullptr)
                    temporary->setName(proposedName);
            }
        }
        if (needDialog) {
            defaultPath = proposedName.empty() ? proposedReturnFileName(store, extension) : proposedName;
            if (temporary != nullptr)
                temporary->setName(defaultPath);
        }
    } else {
        ok = true;
        const std::string ownName = file->getDisplayName(-1);
        if (!proposedName.empty() && proposedName == ownName) {
            chosen = IOMgmt::FileNamePtr(new IOMgmt::FileName(proposedName));
            needDialog = false;
        } else {
            defaultPath = proposedName.empty() ? ownName : proposedName;
        }
    }
    if (needDialog)
        ok = showFileDialog(defaultPath, extension,
                            "Please enter the file name for the return.  To change the directory, click on "
                            "the Browse button.",
                            autoSaveAs ? "AutoSave As" : "Save As", focusOwner(), chosen);
    if (!ok)
        return false;
    file = ownReturnFile(chosen);
    ApplicationServices* application = getApplication();
    if ((autoSaveAs || firstSave) && application != nullptr && application->isAutoSaveInitialized() &&
        application->getAutoSaveInterval() < 0)
        application->setAutoSaveInterval(AutoSaveMinutes);
    return true;
}

bool DataUIRetailBridgeImp::backupReturnAs(Primitives::TaxDataStoreIDPtr& file,
                                           DataMgmt::MavletConfiguration* configuration) {
    const std::string extension = dictionary().getReturnFileExtension();
    const IOMgmt::FileNamePtr returnFile =
        file->isTemporary() ? dictionary().getUntitledReturnFile() : file->getFileName();
    const std::string defaultPath =
        withSeparator(configuration->getDefaultBackupPath()->getDisplayName(-1)) + returnFile->getShortName();
    const std::string ownName = file->getFileName()->getDisplayName(-1);
    for (;;) {
        IOMgmt::FileNamePtr chosen;
        IOMgmt::FileNamePtr folder;
        if (!showFileDialog(defaultPath, extension,
                            "Please enter the file name for the backup.  To change the directory, click on "
                            "the Browse button.",
                            "Backup As", nullptr, chosen, &folder))
            return false;
        if (Utils::MVStringUtils::stricmp(chosen->getDisplayName(-1), ownName) != 0) {
            file = ownReturnFile(chosen);
            configuration->setDefaultBackupPath(folder);
            return true;
        }
        unsigned char answer = 0;
        displayMessage("This is the current return that you are editing.\n"
                       "Please choose a file name or pathname that is different\n"
                       "than the current return that you are editing.",
                       MessageOk, 0, answer, 0, "");
    }
}

} // namespace UIBridgeMgmt
