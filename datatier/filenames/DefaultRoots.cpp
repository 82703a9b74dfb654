/*
 * Works out the default folders and decides when a dictionary is built. It is made at the first
 * request, and again when the settings generation has changed, unless setRoots fixed the folders;
 * useDefaultRoots drops it, so the next request starts afresh.
 */
#include <cstdlib>

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/Disk.h"
#include "datatier/io/WinPath.h"
#include "platform/win32/kernel/Settings.h"

namespace FileNameMgmt {

namespace {

std::string userName() {
    // A value that is not a single path component is passed over, since it becomes a folder name
    // in the user data path.
    for (const char* variable : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && IOMgmt::WinPath::isValidComponent(value))
            return value;
    }
    return "User";
}

} // namespace

FileNameRoots FileNameDictionaryMgr::defaultRoots() {
    FileNameRoots roots;
    roots.program = IOMgmt::WinPath::folderPart(IOMgmt::Disk::programPath(), false);
    roots.installation = roots.program;
    roots.userData = "C:\\Users\\" + userName() + "\\Mavlet";
    roots.temporary = IOMgmt::Disk::temporaryFolder();
    return roots;
}

FileNameDictionary& FileNameDictionaryMgr::getFileNameDictionary() {
    const unsigned generation = win32::settings::generation();
    // Rebuilding destroys the former dictionary, so a reference from an earlier call must not be
    // kept, and entries made with setFileForType go with it.
    if (!m_dictionary || (!m_fixedRoots && generation != m_settingsGeneration)) {
        m_dictionary = std::make_unique<FileNameDictionary>(defaultRoots());
        m_settingsGeneration = generation;
    }
    return *m_dictionary;
}

void FileNameDictionaryMgr::setRoots(const FileNameRoots& roots) {
    m_dictionary = std::make_unique<FileNameDictionary>(roots);
    m_fixedRoots = true;
}

void FileNameDictionaryMgr::useDefaultRoots() {
    m_dictionary.reset();
    m_fixedRoots = false;
}

} // namespace FileNameMgmt
