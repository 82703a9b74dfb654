#include "datatier/persistence/WholeFile.h"

#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <unistd.h>

#include "datatier/io/Disk.h"
#include "datatier/io/WinPath.h"
#include "platform/win32/kernel/PathSpace.h"

namespace PersistanceMgmt::WholeFile {

namespace {

// Waits until the file (or folder) is on the disk itself, so that after a
// power failure the renamed file is not found empty. False when the disk
// reported an error.
bool reachesDisk(const std::string& path) {
    const std::optional<std::string> native = win32::mapPath(path);
    if (!native)
        return false;
    const int descriptor = ::open(native->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

bool read(const std::string& path, std::string& bytes) {
    std::unique_ptr<std::istream> in = IOMgmt::Disk::openInput(path);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
    return !in->bad();
}

bool writeReplacing(const std::string& path, const std::string& bytes) {
    return writeReplacing(path, bytes, IOMgmt::Disk::replaceFile);
}

bool writeReplacing(const std::string& path, const std::string& bytes, const ReplaceStep& replace) {
    const std::string temporary = path + ".tmp";
    IOMgmt::Disk::createDirectories(IOMgmt::WinPath::folderPart(path, false));
    bool written = false;
    {
        std::unique_ptr<std::ostream> out = IOMgmt::Disk::openOutput(temporary);
        if (out) {
            out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out->flush();
            written = static_cast<bool>(*out);
        }
    }
    if (written && reachesDisk(temporary) && replace(temporary, path)) {
        // The new name itself is made durable too; if that fails the complete
        // file is in place all the same.
        reachesDisk(IOMgmt::WinPath::folderPart(path, false));
        return true;
    }
    IOMgmt::Disk::deleteFile(temporary);
    return false;
}

} // namespace PersistanceMgmt::WholeFile
