#include "datatier/persistence/WholeFile.h"

namespace PersistanceMgmt::WholeFile {

bool read(const std::string& path, std::string& bytes, std::size_t limit) {
    return IOMgmt::SafeFiles::readRegular(path, limit, bytes) == IOMgmt::SafeFiles::ReadStatus::Read;
}

bool writeReplacing(const std::string& path, const std::string& bytes) {
    return IOMgmt::SafeFiles::writeReplacing(path, bytes);
}

bool writeReplacing(const std::string& path, const std::string& bytes, const ReplaceStep& replace) {
    IOMgmt::SafeFiles::ReplacingFile file(path, true);
    return file.write(bytes) && file.commit(replace);
}

} // namespace PersistanceMgmt::WholeFile
