#include "datatier/persistence/LeftCopies.h"

#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileLock.h"
#include "datatier/io/FileName.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/io/SharedFileLocks.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"

namespace PersistanceMgmt::LeftCopies {

namespace {

enum class Judged { Whole, NeedsItsPassword, NotWhole };

// Whether a copy holds the whole return: a plain copy reads whole and its
// digest checks; a protected one opens with the key and reads whole, or,
// when the key is not its own, has a sound header.
Judged judge(const std::string& copy, const ReturnKey& key) {
    try {
        const Primitives::TaxDataStoreIDPtr id(new TaxDataStoreFileID(
            IOMgmt::FileNamePtr(new IOMgmt::FileName(copy)), Primitives::kOwnReturnFile));
        const DataMgmt::TaxDataStorePtr read =
            StoreFiles::load(id, DataMgmt::TaxDataMgr::getInstance().getCatalog());
        if (!StoreFiles::isLocked(*read))
            return read->getFile().unchecked ? Judged::NotWhole : Judged::Whole;
        if (!StoreFiles::unlockWithKey(*read, key))
            return Judged::NeedsItsPassword;
        return read->getFile().loadError.empty() ? Judged::Whole : Judged::NotWhole;
    } catch (const Exceptions::MavletException&) {
        return Judged::NotWhole;
    }
}

// The locks every writer of the file takes: while they are held here, no
// copy left beside the file is being written.
class NoWriterAtWork {
public:
    explicit NoWriterAtWork(const std::string& path)
        : m_lock(path), m_shared(path, static_cast<int>(IOMgmt::FileLock::getPatience().count())) {}
    bool holds() const { return m_lock.isHeld() && !m_shared.isBusy(); }

private:
    IOMgmt::FileLock m_lock;
    IOMgmt::WriterLock m_shared;
};

} // namespace

NewerCopy settle(const std::string& path, const ReturnKey& key) {
    if (IOMgmt::SafeFiles::leftTemporaries(path).empty())
        return {};
    const NoWriterAtWork lock(path);
    if (!lock.holds())
        return {};
    const std::vector<IOMgmt::SafeFiles::LeftTemporary> left = IOMgmt::SafeFiles::leftTemporaries(path);
    NewerCopy newest;
    for (auto copy = left.rbegin(); copy != left.rend() && newest.path.empty(); ++copy) {
        if (!copy->newerThanTarget)
            continue;
        const Judged judged = judge(copy->path, key);
        if (judged == Judged::NotWhole)
            continue;
        newest.path = copy->path;
        newest.needsItsPassword = judged == Judged::NeedsItsPassword;
    }
    for (const IOMgmt::SafeFiles::LeftTemporary& copy : left)
        if (copy.path != newest.path)
            IOMgmt::Disk::deleteFile(copy.path);
    return newest;
}

bool takeOver(const std::string& copy, const std::string& path) {
    const NoWriterAtWork lock(path);
    if (!lock.holds())
        return false;
    for (const IOMgmt::SafeFiles::LeftTemporary& left : IOMgmt::SafeFiles::leftTemporaries(path))
        if (left.path == copy)
            return left.newerThanTarget && IOMgmt::SafeFiles::finishReplacing(copy, path);
    return false;
}

void discard(const std::string& copy, const std::string& path) {
    const NoWriterAtWork lock(path);
    for (const IOMgmt::SafeFiles::LeftTemporary& left : IOMgmt::SafeFiles::leftTemporaries(path))
        if (left.path == copy)
            IOMgmt::Disk::deleteFile(copy);
}

} // namespace PersistanceMgmt::LeftCopies
