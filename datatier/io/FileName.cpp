#include "datatier/io/FileName.h"

#include "datatier/io/FileNameImpl.h"
#include "datatier/io/IOMgr.h"
#include "datatier/io/WinPath.h"

namespace IOMgmt {

FileName::FileName(const std::string& path)
    : m_impl(IOMgr::getInstance().getFactory().createFileNameImpl(WinPath::normalize(path))) {}

FileName::FileName(const FileName& other) : m_impl(other.m_impl->clone(other.m_impl->getPath())) {}

FileName& FileName::operator=(const FileName& other) {
    if (this != &other)
        m_impl.reset(other.m_impl->clone(other.m_impl->getPath()));
    return *this;
}

FileName::~FileName() = default;

std::string FileName::getDisplayName(int width) const {
    return WinPath::shorten(m_impl->getPath(), width);
}

std::string FileName::getShortName() const {
    return WinPath::lastComponent(m_impl->getPath());
}

std::string FileName::getDisplayPath(bool withSeparator) const {
    return WinPath::folderPart(m_impl->getPath(), withSeparator);
}

std::string FileName::getURLName() const {
    static const char* const Hex = "0123456789ABCDEF";
    std::string url = "file:///";
    for (const char c : m_impl->getPath()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == WinPath::kSeparator)
            url += '/';
        else if (byte <= 0x20 || byte >= 0x7F || c == '%' || c == '#' || c == '?' || c == '"')
            url += std::string("%") + Hex[byte >> 4] + Hex[byte & 0x0F];
        else
            url += c;
    }
    return url;
}

bool FileName::fileExist() const {
    return m_impl->fileExist();
}

bool FileName::directoryExist() const {
    return m_impl->directoryExist();
}

bool FileName::deleteFile() const {
    return m_impl->deleteFile();
}

bool FileName::createDirectory() const {
    return m_impl->createDirectory();
}

bool FileName::isThisWriteable(bool create) const {
    return m_impl->isThisWriteable(create);
}

std::istream* FileName::makeInputStream() const {
    return m_impl->makeInputStream();
}

std::ostream* FileName::makeOutputStream() const {
    return m_impl->makeOutputStream();
}

} // namespace IOMgmt
