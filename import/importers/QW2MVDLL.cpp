#include "import/importers/QW2MVDLL.h"

#include <optional>

#include "datatier/base/MavletException.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

namespace {

// A code for a conversion that cannot even start (no library, an entry
// point missing, a path outside the path space).
constexpr int kUnspecified = 1;

// The library comes from the installation by its full path, never from a
// search that a folder the user chose could take part in.
std::string qw2mvPath() {
    IOMgmt::FileNamePtr folder;
    try {
        folder = Utils::UtilitiesMgr::getInstance().getInstallation().getInstallationDirectory();
    } catch (const Exceptions::MavletException&) {
        return std::string(); // no installation known: nothing to load
    }
    if (folder.isNull())
        return std::string();
    std::string path = folder->getDisplayName(-1);
    if (path.empty())
        return path;
    if (path.back() != '\\')
        path += '\\';
    return path + "QW2MV.DLL";
}

template <class Entry> Entry bind(HMODULE module, const char* name) {
    return module == nullptr ? nullptr
                             : reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

QW2MVDLL::QW2MVDLL() {
    const std::string path = qw2mvPath();
    if (!path.empty())
        m_module = LoadLibraryA(path.c_str());
    m_open = bind<OpenEntry>(m_module, "Q2TOpen");
    m_checkPassword = bind<CheckPasswordEntry>(m_module, "Q2TCheckFilePassword");
    m_convert = bind<ConvertEntry>(m_module, "Q2TConvert");
    m_convertCapitalGains = bind<ConvertEntry>(m_module, "Q2TCapGainsConvert");
    m_close = bind<CloseEntry>(m_module, "Q2TClose");
}

QW2MVDLL::~QW2MVDLL() {
    if (m_module != nullptr)
        FreeLibrary(m_module);
}

int QW2MVDLL::open(const char* fileName, int& code, const char* password) {
    const std::optional<std::string> file = win32::mapPath(fileName == nullptr ? "" : fileName);
    if (m_open == nullptr || !file) {
        code = m_open == nullptr ? kUnspecified : 3;
        return 0;
    }
    return m_open(file->c_str(), &code, password == nullptr ? "" : password);
}

int QW2MVDLL::convert(int handle, const char* outputPath, QuickenDate* first, QuickenDate* last) {
    const std::optional<std::string> output = win32::mapPath(outputPath == nullptr ? "" : outputPath);
    if (m_convert == nullptr || !output)
        return m_convert == nullptr ? kUnspecified : 10;
    return m_convert(handle, output->c_str(), first, last);
}

int QW2MVDLL::convertCapitalGains(int handle, const char* outputPath, QuickenDate* first, QuickenDate* last) {
    const std::optional<std::string> output = win32::mapPath(outputPath == nullptr ? "" : outputPath);
    if (m_convertCapitalGains == nullptr || !output)
        return m_convertCapitalGains == nullptr ? kUnspecified : 10;
    return m_convertCapitalGains(handle, output->c_str(), first, last);
}

void QW2MVDLL::close(int handle) {
    if (m_close != nullptr)
        m_close(handle);
}

std::string QW2MVDLL::getErrorMessage(int code) {
    switch (code) {
    case 0:
        return "No error occurred.";
    case 2:
        return "An invalid parameter was given to this function.";
    case 3:
        return "Invalid Quicken file name.";
    case 4:
        return "This Quicken file is locked by some other program.";
    case 5:
        return "One of Quicken's sub-files is missing.";
    case 6:
        return "This is an unsupported Quicken file version.";
    case 7:
        return "This Quicken file is invalid (corrupt).";
    case 8:
        return "This file cannot be read.";
    case 9:
        return "The supplied password is invalid.";
    case 10:
        return "Cannot create output TXF file. (disk is full or read-only?)";
    case 11:
        return "Cannot write data to output TXF file. (disk is full?)";
    case 12:
        return "Out of memory.";
    default:
        return "An unspecified error occurred.";
    }
}

} // namespace ImportMgmt
