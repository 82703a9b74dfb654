#include "datatier/persistence/StoreFiles.h"

#include <cerrno>
#include <cstring>

#include "datatier/base/MavletException.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileLock.h"
#include "datatier/io/FileName.h"
#include "datatier/io/FileStamp.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/io/SharedFileLocks.h"
#include "datatier/io/WinPath.h"
#include "datatier/persistence/DamagedFile.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/ReturnFileSettings.h"

namespace PersistanceMgmt::StoreFiles {

using namespace DataMgmt;

namespace {

[[noreturn]] void fail(const std::string& text, const char* method) {
    throw Exceptions::MavletException(text, "StoreFiles", method);
}

// The file's bytes, refusing what is not a regular file or is too large
// before it is read.
std::string readReturnFile(const std::string& path) {
    const std::size_t limit = ReturnFileSettings::sizeLimit();
    std::string bytes;
    switch (IOMgmt::SafeFiles::readRegular(path, limit, bytes)) {
    case IOMgmt::SafeFiles::ReadStatus::Read:
        return bytes;
    case IOMgmt::SafeFiles::ReadStatus::NotRegular:
        fail("The return file " + path + " is not a regular file and was not opened.", "load");
    case IOMgmt::SafeFiles::ReadStatus::TooLarge:
        fail("The return file " + path + " is larger than " + std::to_string(limit >> 20) +
                 " MB and was not opened.",
             "load");
    case IOMgmt::SafeFiles::ReadStatus::Missing:
        fail("The return file " + path + " cannot be found: it may have been moved, renamed or deleted.",
             "load");
    case IOMgmt::SafeFiles::ReadStatus::Forbidden:
        fail("The return file " + path +
                 " cannot be read: you have no permission to read it. Whoever owns the file can let you read "
                 "it, or give you a copy.",
             "load");
    default:
        fail("The return file " + path + " cannot be read: the disk reported an error while reading it.",
             "load");
    }
}

// Why the file cannot be written, in the person's words: what stands in the
// way, found before anything is written, or told by the system's error
// number of the step that failed.
std::string whyNotWritten(const std::string& path, int error) {
    const std::string folder = IOMgmt::WinPath::folderPart(path, false);
    if (IOMgmt::Disk::isDirectory(path))
        return path + " is a folder";
    if (IOMgmt::Disk::isReadOnly(path))
        return "the file is read-only";
    if (!IOMgmt::Disk::isDirectory(folder))
        return "the folder " + folder + " does not exist and cannot be made";
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "there is no room left on the disk";
    case EACCES:
    case EPERM:
        return "you have no permission to write in the folder " + folder;
    case EROFS:
        return "the disk it is on can only be read";
    case 0:
        return "the disk would not take it";
    default:
        return std::string("the disk would not take it (") + std::strerror(error) + ")";
    }
}

[[noreturn]] void failToWrite(const std::string& path, int error) {
    throw SaveFailure(path, whyNotWritten(path, error));
}

[[noreturn]] void failBusy(const std::string& path) {
    throw SaveFailure(SaveFailure::Why::Busy, path, "another copy of the program is saving it",
                      "The return file " + path +
                          " is busy: another copy of the program is saving it. The return was not saved; try "
                          "again in a moment.");
}

// A size in megabytes with one decimal, rounded up ("68.7 MB"): a size
// just above a limit never reads as the limit.
std::string megabytes(std::size_t bytes) {
    const std::size_t tenths = (bytes * 10 + (std::size_t{1} << 20) - 1) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

} // namespace

DataMgmt::TaxDataStorePtr load(const Primitives::TaxDataStoreIDPtr& id, const FormCatalogPtr& catalog) {
    const std::string path = id->getFileName()->getDisplayName(-1);
    // Stamped before it is read: a file replaced while it is read then
    // counts as changed since, never the other way round.
    std::optional<IOMgmt::FileStamp> stamp = IOMgmt::FileStamp::of(path);
    std::string bytes = readReturnFile(path);
    TaxDataStorePtr store(new TaxDataStore(catalog));
    store->getFile().id = id;
    store->getFile().stamp = std::move(stamp);
    if (SealedFile::isSealed(bytes)) {
        ReturnKey::Salt salt;
        std::uint32_t iterations = 0;
        SealedFile::readHeader(bytes, salt, iterations, path);
        store->getFile().sealed = std::move(bytes);
    } else {
        // A protected file is vouched for by its seal; a plain one only by its digest.
        store->getFile().unchecked = !ReturnFile::readDocument(bytes, *store, path);
    }
    store->getState()->dataChanged = false;
    return store;
}

bool isLocked(const TaxDataStore& store) {
    return !store.getFile().sealed.empty();
}

bool unlock(TaxDataStore& store, const std::string& password) {
    StoreFile& file = store.getFile();
    if (file.sealed.empty())
        return false;
    const std::string path = file.id->getDisplayName(-1);
    ReturnKey::Salt salt;
    std::uint32_t iterations = 0;
    SealedFile::readHeader(file.sealed, salt, iterations, path);
    return unlockWithKey(store, ReturnKey::fromPassword(password, salt, iterations));
}

bool unlockWithKey(TaxDataStore& store, const ReturnKey& key) {
    StoreFile& file = store.getFile();
    if (file.sealed.empty() || !key.isSet())
        return false;
    const std::string path = file.id->getDisplayName(-1);
    std::string document;
    switch (SealedFile::open(file.sealed, key, document, path)) {
    case SealedFile::Opening::WrongKey:
        return false;
    case SealedFile::Opening::Damaged:
        // The password was right: the store stays empty and says why.
        file.sealed.clear();
        file.loadError = "The protected return file " + path + " is damaged.";
        file.loadDamaged = true;
        return true;
    case SealedFile::Opening::Opened:
        break;
    }
    file.sealed.clear();
    file.key = key;
    try {
        ReturnFile::readDocument(document, store, path);
    } catch (const DamagedFile& failure) {
        file.loadError = failure.getErrorText();
        file.loadDamaged = true;
    } catch (const Exceptions::MavletException& failure) {
        file.loadError = failure.getErrorText();
    }
    wipe(document);
    return true;
}

SaveFailure::SaveFailure(std::string path, std::string reason)
    : MavletException("Your return could not be saved in " + path + ": " + reason +
                          ".\n\nThe return is still open with your changes, and the file was left as it was. "
                          "To keep your changes, choose Save As... on the File menu and save the return in "
                          "another folder or under another name.",
                      "StoreFiles", "save"),
      m_why(Why::Unwritable), m_path(std::move(path)), m_reason(std::move(reason)) {}

SaveFailure::SaveFailure(Why why, std::string path, std::string reason, std::string text)
    : MavletException(std::move(text), "StoreFiles", "save"), m_why(why), m_path(std::move(path)),
      m_reason(std::move(reason)) {}

SaveFailure::SaveFailure(std::string text)
    : MavletException(std::move(text), "StoreFiles", "save"), m_why(Why::Other) {}

namespace {

// Writes the store to the file as save and saveCopy do. With a stamp, a
// file found otherwise (another writer replaced it since) is left as it is.
// The file's stamp once written.
std::optional<IOMgmt::FileStamp> writeReturnFile(TaxDataStore& store, const std::string& path,
                                                 const std::optional<IOMgmt::FileStamp>& unchangedSince) {
    if (isLocked(store))
        fail("The return " + path + " was never opened with its password.", "save");
    // Nothing is written over a file that may not be written, nor in its
    // place: the person is told why before anything changes.
    if (IOMgmt::Disk::isReadOnly(path) || IOMgmt::Disk::isDirectory(path))
        failToWrite(path, 0);
    // One writer of a file at a time, whichever program or command writes
    // it: this person's copies and commands meet at the first lock, every
    // copy of the program that shares the folder at the second.
    const IOMgmt::FileLock lock(path);
    if (lock.isBusy())
        failBusy(path);
    if (!lock.isHeld())
        failToWrite(path, errno);
    const IOMgmt::WriterLock sharedLock(path, static_cast<int>(IOMgmt::FileLock::getPatience().count()));
    if (sharedLock.isBusy())
        failBusy(path);
    if (unchangedSince) {
        const std::optional<IOMgmt::FileStamp> now = IOMgmt::FileStamp::of(path);
        if (now && !now->hasSameContentAs(*unchangedSince))
            throw SaveFailure(SaveFailure::Why::Changed, path, "another copy of the program saved it since",
                              "The return file " + path +
                                  " was saved by another copy of the program, or changed by another program, "
                                  "after you opened it here. Your return was not saved over it.");
    }
    std::string document = ReturnFile::writeDocument(store);
    const ReturnKey& key = store.getFile().key;
    std::string bytes = key.isSet() ? SealedFile::seal(document, key) : document;
    wipe(document);
    // What is saved must open again: a file larger than the program opens
    // is not written, and the old file stays.
    const std::size_t limit = ReturnFileSettings::sizeLimit();
    if (bytes.size() > limit) {
        const std::size_t size = bytes.size();
        wipe(bytes);
        const std::string reason = "it would make a file of " + megabytes(size) + ", larger than the " +
                                   std::to_string(limit >> 20) +
                                   " MB the program opens, and a return saved so could not be opened again";
        throw SaveFailure(SaveFailure::Why::TooLarge, path, reason,
                          "Your return could not be saved in " + path + ": " + reason +
                              ".\n\nThe return is still open with your changes, and the file was left as it "
                              "was. To save it, make the return smaller: delete the forms, copies and "
                              "itemized entries it does not need (imported transactions among them), then "
                              "save it again.");
    }
    int error = 0;
    const bool written = IOMgmt::SafeFiles::writeReplacing(path, bytes, error);
    wipe(bytes);
    if (!written)
        failToWrite(path, error);
    return IOMgmt::FileStamp::of(path);
}

} // namespace

void saveCopy(TaxDataStore& store, const IOMgmt::FileName& file) {
    writeReturnFile(store, file.getDisplayName(-1), std::nullopt);
}

void save(TaxDataStore& store, const IOMgmt::FileName& file, IfChanged ifChanged) {
    const std::string path = file.getDisplayName(-1);
    StoreFile& kept = store.getFile();
    // Only the file the store was read from or written to can have been
    // changed since; a file chosen with Save As was the person's choice.
    const bool checked = ifChanged == IfChanged::Refuse && kept.stamp && kept.stamp->isOf(path);
    std::optional<IOMgmt::FileStamp> written =
        writeReturnFile(store, path, checked ? kept.stamp : std::nullopt);
    kept.stamp = std::move(written);
    kept.othersKept.reset();
    store.getState()->dataChanged = false;
    store.getState()->propertyChanged = false;
}

} // namespace PersistanceMgmt::StoreFiles
