#include "import/importers/TT2MV32DLL.h"

#include <optional>

#include "datatier/utils/UtilitiesMgr.h"
#include "platform/win32/kernel/DynamicLibrary.h"
#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

namespace {

// The library is taken from the installation by its full path, never from a
// search that a folder the user chose could take part in.
std::string libraryPath() {
    IOMgmt::FileNamePtr folder =
        Utils::UtilitiesMgr::getInstance().getInstallation().getInstallationDirectory();
    if (folder.isNull())
        return std::string();
    std::string path = folder->getDisplayName(-1);
    if (path.empty())
        return path;
    if (path.back() != '\\')
        path += '\\';
    return path + "TT2MV32.DLL";
}

} // namespace

TT2MV32DLL::~TT2MV32DLL() {
    unload();
}

bool TT2MV32DLL::load() {
    unload();
    std::string path = libraryPath();
    if (path.empty())
        return false;
    m_module = LoadLibraryA(path.c_str());
    if (m_module == nullptr)
        return false;
    m_entry = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(m_module, "TTaxToMavlet")));
    return m_entry != nullptr;
}

int TT2MV32DLL::convert(const char* source, const char* output, const char* password, const char* fixed) {
    if (m_entry == nullptr)
        return kNotAvailable;
    std::optional<std::string> sourceFile = win32::mapPath(source);
    std::optional<std::string> outputFile = win32::mapPath(output);
    if (!sourceFile || !outputFile)
        return kNotAvailable;
    return m_entry(sourceFile->c_str(), outputFile->c_str(), password == nullptr ? "" : password, fixed);
}

void TT2MV32DLL::unload() {
    if (m_module != nullptr)
        FreeLibrary(m_module);
    m_module = nullptr;
    m_entry = nullptr;
}

} // namespace ImportMgmt
