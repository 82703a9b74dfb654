#include "datatier/persistence/StoreFiles.h"

#include <cerrno>
#include <cstring>

#include "datatier/base/MavletException.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileLock.h"
#include "datatier/io/FileName.h"
#include "datatier/io/SafeFiles.h"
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

// A size in megabytes with one decimal, rounded up ("68.7 MB"): a size
// just above a limit never reads as the limit.
std::string megabytes(std::size_t bytes) {
    const std::size_t tenths = (bytes * 10 + (std::size_t{1} << 20) - 1) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

} // namespace

DataMgmt::TaxDataStorePtr load(const Primitives::TaxDataStoreIDPtr& id, const FormCatalogPtr& catalog) {
    const std::string path = id->getFileName()->getDisplayName(-1);
    std::string bytes = readReturnFile(path);
    TaxDataStorePtr store(new TaxDataStore(catalog));
    store->getFile().id = id;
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
    const ReturnKey key = ReturnKey::fromPassword(password, salt, iterations);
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
      m_path(std::move(path)), m_reason(std::move(reason)) {}

SaveFailure::SaveFailure(std::string text) : MavletException(std::move(text), "StoreFiles", "save") {}

void saveCopy(TaxDataStore& store, const IOMgmt::FileName& file) {
    const std::string path = file.getDisplayName(-1);
    if (isLocked(store))
        fail("The return " + path + " was never opened with its password.", "save");
    // Nothing is written over a file that may not be written, nor in its
    // place: the person is told why before anything changes.
    if (IOMgmt::Disk::isReadOnly(path) || IOMgmt::Disk::isDirectory(path))
        failToWrite(path, 0);
    // One writer of a file at a time, whichever program or command writes it.
    const IOMgmt::FileLock lock(path);
    if (lock.isBusy())
        throw SaveFailure("The return file " + path +
                          " is busy: another copy of the program is saving it. The return was not saved; try "
                          "again in a moment.");
    if (!lock.isHeld())
        failToWrite(path, errno);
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
        throw SaveFailure(
            "Your return could not be saved in " + path + ": it would make a file of " + megabytes(size) +
            ", larger than the " + std::to_string(limit >> 20) +
            " MB the program opens, and a return saved so could not be opened again.\n\nThe return is still "
            "open with your changes, and the file was left as it was.");
    }
    int error = 0;
    const bool written = IOMgmt::SafeFiles::writeReplacing(path, bytes, error);
    wipe(bytes);
    if (!written)
        failToWrite(path, error);
}

void save(TaxDataStore& store, const IOMgmt::FileName& file) {
    saveCopy(store, file);
    store.getState()->dataChanged = false;
    store.getState()->propertyChanged = false;
}

} // namespace PersistanceMgmt::StoreFiles
