#include "datatier/io/WinFileNameImpl.h"

#include <istream>
#include <ostream>

#include "datatier/base/StringUtils.h"
#include "datatier/io/Disk.h"
#include "datatier/io/WinPath.h"

namespace IOMgmt {

namespace {

std::string withDot(const std::string& ext) {
    return ext.empty() || ext[0] == '.' ? ext : "." + ext;
}

} // namespace

WinFileNameImpl::WinFileNameImpl(const std::string& path) : m_path(WinPath::normalize(path)) {}

bool WinFileNameImpl::fileExist() {
    return Disk::isFile(m_path);
}

bool WinFileNameImpl::isValidFileName(std::string& message) {
    if (WinPath::isValidComponent(WinPath::lastComponent(m_path)))
        return true;
    message = "The file name contains characters that are not allowed.\nPlease choose another name.";
    return false;
}

bool WinFileNameImpl::fileExist2(bool mustExist, std::string& message) {
    const bool exists = fileExist();
    if (mustExist && !exists)
        message = m_path + "\nFile not found.";
    else if (!mustExist && exists)
        message = m_path + " already exists.\nDo you want to replace it?";
    return exists;
}

bool WinFileNameImpl::isThisWriteable(bool create) {
    const std::string folder = getDirectory();
    if (!Disk::isDirectory(folder) && !(create && Disk::createDirectories(folder)))
        return false;
    if (Disk::isFile(m_path))
        return !Disk::isReadOnly(m_path);
    return Disk::canCreateFileIn(folder);
}

bool WinFileNameImpl::directoryExist() {
    return Disk::isDirectory(getDirectory());
}

bool WinFileNameImpl::createDirectory() {
    return Disk::createDirectories(getDirectory());
}

bool WinFileNameImpl::deleteFile() {
    return Disk::deleteFile(m_path);
}

std::istream* WinFileNameImpl::makeInputStream() {
    return Disk::openInput(m_path).release();
}

std::ostream* WinFileNameImpl::makeOutputStream() {
    return Disk::openOutput(m_path).release();
}

FileNameImpl* WinFileNameImpl::clone(const std::string& path) const {
    return new WinFileNameImpl(path);
}

void WinFileNameImpl::set(const std::string& dir, const std::string& name, const std::string& ext) {
    m_path = WinPath::join(WinPath::normalize(dir), name + withDot(ext));
}

std::string WinFileNameImpl::getFileName(const std::string& ext) const {
    const std::string name = WinPath::lastComponent(m_path);
    const std::string suffix = withDot(ext);
    if (!suffix.empty() && name.size() >= suffix.size() &&
        Utils::MVStringUtils::stricmp(name.substr(name.size() - suffix.size()), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

std::string WinFileNameImpl::getShortDirName(int width) const {
    return WinPath::shorten(getDirectory(), width);
}

std::string WinFileNameImpl::getDirectory() const {
    if (WinPath::endsWithSeparator(m_path))
        return WinPath::folderPart(m_path, false);
    if (Disk::isDirectory(m_path))
        return m_path;
    return WinPath::folderPart(m_path, false);
}

} // namespace IOMgmt
