// The kinds of files other programs leave that the imports look for.

#include <cctype>
#include <string>

#include "datatier/io/Disk.h"
#include "datatier/io/FileName.h"
#include "datatier/io/FileNameImpl.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"

namespace IOMgmt {

namespace {

constexpr int kOtherVendorPriorYearReturn = 1112;
constexpr int kDonationProgramData = 1113;

bool endsWithNoCase(const std::string& name, const std::string& ending) {
    if (name.size() <= ending.size())
        return false;
    const std::size_t start = name.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[start + i])) !=
            std::tolower(static_cast<unsigned char>(ending[i])))
            return false;
    return true;
}

// Whether the folder holds a file (not a folder) whose name ends so.
bool folderHolds(const std::string& folder, const std::string& ending) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\')
        pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool holds = false;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            endsWithNoCase(found.cFileName, ending))
            holds = true;
    } while (!holds && FindNextFileA(search, &found));
    FindClose(search);
    return holds;
}

} // namespace

bool FileName::isFileType(int type, const std::string& yy) const {
    const std::string& path = m_impl->getPath();
    switch (type) {
    case kOtherVendorPriorYearReturn:
        return endsWithNoCase(path, ".tax20" + yy);
    case kDonationProgramData:
        if (Disk::isDirectory(path))
            return folderHolds(path, ".d" + yy);
        return endsWithNoCase(path, ".d" + yy);
    default:
        return false;
    }
}

} // namespace IOMgmt
