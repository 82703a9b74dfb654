// The data-store operations of TaxDataMgrHandle: new, open, open recent,
// save and the questions they ask through the user interface.

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/DataStoreCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileStamp.h"
#include "datatier/io/SharedFileLocks.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/DamagedFile.h"
#include "datatier/persistence/LeftCopies.h"
#include "datatier/persistence/RecentReturns.h"
#include "datatier/persistence/RecoveryFile.h"
#include "datatier/persistence/ReturnAdmission.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/StoreSaving.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "platform/win32/kernel/PathSpace.h"

namespace DataMgmt {

namespace {

// Message types: an information box with OK; a question with Yes and No.

TaxDataMgr& manager() {
    return TaxDataMgr::getInstance();
}

UIBridgeMgmt::UserInterface* userInterface() {
    return manager().getUserInterfaceHandle();
}

// The answer of the save question; true when there is nobody to ask.
bool mayReplace(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = userInterface();
    if (ui == nullptr || store.isEmpty())
        return true;
    TaxDataStoreHandle current = store;
    return ui->askSaveExistingReturn(current, 0);
}

// The user would not open a file that carries no check value.
class DeclinedFile : public Exceptions::MavletException {
public:
    explicit DeclinedFile(const std::string& path)
        : MavletException("The return file " + path + " was not opened: it carries no check value.",
                          "TaxDataMgrHandle", "openTaxDataStore") {}
};

// This year's return read from its file, once it passed what a return
// must pass to be opened, figured again; throws what the checks throw, and
// DeclinedFile when the user would not open an unchecked one.
TaxDataStoreHandle admitted(const TaxDataStorePtr& body, const std::string& path, bool interactive) {
    using namespace PersistanceMgmt::ReturnAdmission;
    requireTaxYear(*body, Purpose::ThisYearsReturn, path);
    if (!admitUnchecked(*body, Purpose::ThisYearsReturn, userInterface(), interactive, path))
        throw DeclinedFile(path);
    admitReturn(*body, userInterface(), interactive, path);
    return TaxDataStoreHandle(body);
}

void tell(UIBridgeMgmt::UserInterface& ui, const std::string& text) {
    unsigned char answer = 0;
    ui.displayMessage(text, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
}

// Opens the newer copy the person chose: read, opened with the key of the
// file or else its own password, and moved into the file's place. Null,
// with the person told why and the copy gone, when it does not open whole
// or cannot take the file's place.
TaxDataStorePtr openNewerCopy(const std::string& copy, const Primitives::TaxDataStoreIDPtr& id,
                              const PersistanceMgmt::ReturnKey& key) {
    using namespace PersistanceMgmt;
    UIBridgeMgmt::UserInterface& ui = *userInterface();
    const std::string path = id->getDisplayName(-1);
    const std::string olderOpens = "\n\nThe return opens as it was saved before.";
    TaxDataStorePtr newer;
    try {
        newer = StoreFiles::load(
            Primitives::TaxDataStoreIDPtr(new TaxDataStoreFileID(
                IOMgmt::FileNamePtr(new IOMgmt::FileName(copy)), Primitives::kOwnReturnFile)),
            manager().getCatalog());
        // It is the return: its password is asked for under the return's name.
        newer->getFile().id = id;
        if (StoreFiles::isLocked(*newer) && !StoreFiles::unlockWithKey(*newer, key)) {
            TaxDataStoreHandle asked(newer);
            if (!ui.verifyFilePassword(asked) || StoreFiles::isLocked(*newer)) {
                tell(ui, "The newer return was not opened: its password was not given, and it was deleted." +
                             olderOpens);
                LeftCopies::discard(copy, path);
                return TaxDataStorePtr();
            }
        }
        if (!newer->getFile().loadError.empty())
            throw Exceptions::MavletException(newer->getFile().loadError, "TaxDataMgrHandle",
                                              "openTaxDataStore");
    } catch (const Exceptions::MavletException& failure) {
        tell(ui, "The newer return could not be opened, and it was deleted: " + failure.getErrorText() +
                     olderOpens);
        LeftCopies::discard(copy, path);
        return TaxDataStorePtr();
    }
    if (!LeftCopies::takeOver(copy, path)) {
        tell(ui, "The newer return could not take the place of " + path +
                     ": the file was saved again meanwhile, or could not be replaced." + olderOpens);
        LeftCopies::discard(copy, path);
        return TaxDataStorePtr();
    }
    newer->getFile().stamp = IOMgmt::FileStamp::of(path);
    newer->getState()->dataChanged = false;
    return newer;
}

// A newer whole copy of the return that a save cut short left beside its
// file is offered in its place; whatever the answer, no copy stays beside
// the file. The store to open: the one read from the file, or the newer
// copy's, which has taken the file's place.
TaxDataStorePtr offerNewerCopy(const TaxDataStorePtr& body, const Primitives::TaxDataStoreIDPtr& id) {
    using namespace PersistanceMgmt;
    UIBridgeMgmt::UserInterface& ui = *userInterface();
    const std::string path = id->getDisplayName(-1);
    const ReturnKey key = body->getFile().key;
    const LeftCopies::NewerCopy newer = LeftCopies::settle(path, key);
    if (newer.path.empty())
        return body;
    unsigned char answer = 0;
    ui.displayMessage("Mavlet was ended while it was saving the return " + path +
                          ", and the newer return it was saving was left beside it" +
                          (newer.needsItsPassword
                               ? " (it is password-protected: you are asked for its password)"
                               : ", whole") +
                          ".\n\nDo you want to open the newer return?\n\nYes: the newer return opens and "
                          "takes the place of "
                          "the one saved before.\nNo: the return opens as it was saved before, and the newer "
                          "one is deleted.",
                      UIBridgeMgmt::UserInterface::YesNoQuestion, 1, answer, 0, "");
    if (answer != UIBridgeMgmt::UserInterface::AnswerYes) {
        LeftCopies::discard(newer.path, path);
        return body;
    }
    const TaxDataStorePtr opened = openNewerCopy(newer.path, id, key);
    return opened.isNull() ? body : opened;
}

// Marks the file open for work in this copy of the program; the person is
// told when another copy has it open too. (A return opened without a person
// to work on it, to be printed, is only read.)
void markOpen(const TaxDataStoreHandle& store, const std::string& path, bool interactive) {
    UIBridgeMgmt::UserInterface* ui = userInterface();
    if (!interactive || ui == nullptr)
        return;
    StoreFile& file = store.getBody()->getFile();
    file.openMark = IOMgmt::OpenMark::take(path);
    std::string openedBy;
    if (!file.openMark || !file.openMark->isOpenElsewhere(openedBy))
        return;
    tell(*ui, "The return " + path + " is open in another copy of Mavlet too" +
                  (openedBy.empty() ? "" : " (" + openedBy + " opened it there)") +
                  ".\n\nYou can work on it here as well, but neither copy sees what the other does. If both "
                  "save it, the one that saves later is asked which return to keep, so that neither copy's "
                  "work is lost without a question.");
}

// Reads the file; a protected one asks its password when interactive. A
// newer copy that a save cut short left beside it is offered when
// interactive. An empty handle when the user gave no right password; throws
// MavletException when the file cannot be opened (a return of another tax
// year, or one without a digest that the user would not open, included),
// DamagedFile when it was changed since it was written.
TaxDataStoreHandle load(const Primitives::TaxDataStoreIDPtr& id, bool interactive) {
    TaxDataStorePtr body = PersistanceMgmt::StoreFiles::load(id, manager().getCatalog());
    const std::string path = id->getDisplayName(-1);
    UIBridgeMgmt::UserInterface* ui = userInterface();
    if (PersistanceMgmt::StoreFiles::isLocked(*body)) {
        TaxDataStoreHandle store(body);
        if (!interactive || ui == nullptr)
            throw Exceptions::MavletException("The return " + path + " is password-protected.",
                                              "TaxDataMgrHandle", "openTaxDataStore");
        if (!ui->verifyFilePassword(store) || PersistanceMgmt::StoreFiles::isLocked(*body))
            return TaxDataStoreHandle();
        const StoreFile& file = body->getFile();
        if (file.loadDamaged)
            throw PersistanceMgmt::DamagedFile(file.loadError, "TaxDataMgrHandle", "openTaxDataStore");
        if (!file.loadError.empty())
            throw Exceptions::MavletException(file.loadError, "TaxDataMgrHandle", "openTaxDataStore");
    }
    if (interactive && ui != nullptr)
        body = offerNewerCopy(body, id);
    const TaxDataStoreHandle opened = admitted(body, path, interactive);
    markOpen(opened, path, interactive);
    return opened;
}

// The backup of a return file where Backup As offers to put it: the
// default backup folder and the file's own name. Null when there is none
// or it is the file itself.
Primitives::TaxDataStoreIDPtr backupOf(const Primitives::TaxDataStoreIDPtr& id) {
    MavletConfiguration* configuration = findConfiguration();
    if (configuration == nullptr || id->isTemporary())
        return Primitives::TaxDataStoreIDPtr();
    const IOMgmt::FileNamePtr folder = configuration->getDefaultBackupPath();
    if (folder.isNull())
        return Primitives::TaxDataStoreIDPtr();
    const std::string original = id->getFileName()->getDisplayName(-1);
    const std::string backup =
        IOMgmt::WinPath::join(folder->getDisplayName(-1), id->getFileName()->getShortName());
    if (Utils::MVStringUtils::stricmp(backup, original) == 0 || !IOMgmt::Disk::isFile(backup))
        return Primitives::TaxDataStoreIDPtr();
    return Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(backup)), Primitives::kOwnReturnFile));
}

// Whether the backup reads soundly as far as it can be read without its
// password (a protected one: its header).
bool isSound(const Primitives::TaxDataStoreIDPtr& backup) {
    try {
        PersistanceMgmt::StoreFiles::load(backup, manager().getCatalog());
        return true;
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

// Reads the file; when it is damaged and a sound backup of it exists, the
// user is asked whether to open the backup instead. Throws what load throws
// when there is nothing to offer or the user says No.
TaxDataStoreHandle loadOrBackup(const Primitives::TaxDataStoreIDPtr& id, bool interactive) {
    try {
        return load(id, interactive);
    } catch (const PersistanceMgmt::DamagedFile& damage) {
        UIBridgeMgmt::UserInterface* ui = userInterface();
        const Primitives::TaxDataStoreIDPtr backup = backupOf(id);
        if (!interactive || ui == nullptr || backup.isNull() || !isSound(backup))
            throw;
        unsigned char answer = 0;
        ui->displayMessage(damage.getErrorText() + "\n\nA backup of this return is kept in " +
                               backup->getDisplayName(-1) + ".\nDo you want to open the backup instead?",
                           UIBridgeMgmt::UserInterface::YesNoQuestion, 1, answer, 0, "");
        if (answer != UIBridgeMgmt::UserInterface::AnswerYes)
            throw;
        return load(backup, interactive);
    }
}

// Makes the loaded store the open one and tells the observers.
void adopt(const TaxDataStoreHandle& store, const MvcMgmt::MvcMessagePtr& message) {
    TaxDataStoreManager& stores = manager().getStoreManager();
    stores.adoptTaxDataStore(stores.getOpenStore(), store);
    if (!store.getID()->isTemporary())
        rememberRecentReturn(*store.getID()->getFileName());
    manager().send(message);
}

// Opens a file chosen by the user; a failure is shown and changes nothing.
// A file the user would not open has been answered already.
void openChosen(const Primitives::TaxDataStoreIDPtr& id) {
    TaxDataStoreHandle store;
    try {
        store = loadOrBackup(id, true);
    } catch (const DeclinedFile&) {
        return;
    } catch (const Exceptions::MavletException& failure) {
        if (UIBridgeMgmt::UserInterface* ui = userInterface()) {
            unsigned char answer = 0;
            ui->displayMessage(failure.getErrorText(), UIBridgeMgmt::UserInterface::InformationMessage, 1,
                               answer, 0, "");
        }
        return;
    }
    if (!store.isEmpty())
        adopt(store, MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenTaxDataStoreCmd(store)));
}

} // namespace

void TaxDataMgrHandle::newTaxDataStore(const TaxDataStoreHandle& store) {
    if (!store.isEmpty() && store.isSaveNeeded() && !mayReplace(store))
        return;
    const TaxDataStoreHandle fresh(TaxDataStorePtr(new TaxDataStore(manager().getCatalog())));
    adopt(fresh, MvcMgmt::MvcMessagePtr(new CmdMgmt::NewDataStoreCmd(fresh)));
    // The receiver made the new store's returns: the interview starts on them.
    startInterview(fresh);
}

void TaxDataMgrHandle::openTaxDataStore(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = userInterface();
    TaxDataStoreHandle current = store;
    Primitives::TaxDataStoreIDPtr chosen;
    // The file dialog looks in the process's current folder: returns are
    // kept in the returns folder, not where the program was started.
    if (ui != nullptr) {
        const std::string returns = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                        .getFileNameDictionary()
                                        .getReturnFolder()
                                        ->getDisplayName(-1);
        if (IOMgmt::Disk::createDirectories(returns))
            SetCurrentDirectoryA(returns.c_str());
    }
    if (ui == nullptr || !ui->openTaxReturn(current, chosen, 0) || chosen.isNull())
        return;
    openChosen(chosen);
}

void TaxDataMgrHandle::openTaxDataStore(const TaxDataStoreHandle& store, const std::string& fileName) {
    if (!mayReplace(store))
        return;
    openChosen(Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(fileName)), Primitives::kOwnReturnFile)));
}

void TaxDataMgrHandle::openRecentTaxDataStoreCmd(const TaxDataStoreHandle& store, int index,
                                                 bool interactive) {
    MavletConfiguration* configuration = findConfiguration();
    if (configuration == nullptr)
        throw Exceptions::MavletException("MavletConfiguration has not been initialized.", "TaxDataMgrHandle",
                                          "openRecentTaxDataStoreCmd");
    TaxDataStoreIDIter recent = configuration->getMRUTaxDataStoreIDs();
    for (int i = 0; (index < 0 || i < index) && !recent.atEOL(); ++i)
        recent.next();
    const Primitives::TaxDataStoreIDPtr id = recent.getTaxDataStoreID();
    if (interactive && !mayReplace(store))
        return;
    const TaxDataStoreHandle opened = loadOrBackup(id, interactive);
    if (opened.isEmpty())
        throw Exceptions::MavletException("The return " + id->getDisplayName(-1) +
                                              " was not opened: its password was not given.",
                                          "TaxDataMgrHandle", "openRecentTaxDataStoreCmd");
    adopt(opened, MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenRecentTaxDataStoreCmd(opened)));
    if (interactive)
        startInterview(opened);
}

TaxDataStoreHandleIter TaxDataMgrHandle::getTaxDataStores() const {
    std::vector<TaxDataStoreHandle> stores;
    const TaxDataStoreHandle& open = manager().getStoreManager().getOpenStore();
    if (!open.isEmpty())
        stores.push_back(open);
    return TaxDataStoreHandleIter(std::move(stores));
}

void TaxDataMgrHandle::save(const TaxDataStoreHandle& store, bool interactive, bool onlyWhenNeeded) {
    TaxDataStoreHandle target = store;
    if (onlyWhenNeeded && !target.isSaveNeeded())
        return;
    if (!interactive) {
        StoreSaving::autoSave(target);
        return;
    }
    target.save(interactive);
}

bool TaxDataMgrHandle::offerRecoveredReturn(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = userInterface();
    if (ui == nullptr || !PersistanceMgmt::RecoveryFile::exists())
        return false;
    unsigned char answer = 0;
    ui->displayMessage("Mavlet kept a return that was not saved when the program last ended.\n\n"
                       "Do you want to open it?",
                       UIBridgeMgmt::UserInterface::YesNoQuestion, 1, answer, 0, "");
    if (answer != UIBridgeMgmt::UserInterface::AnswerYes) {
        PersistanceMgmt::RecoveryFile::remove();
        return false;
    }
    TaxDataStoreHandle recovered;
    try {
        const TaxDataStorePtr body = PersistanceMgmt::RecoveryFile::load(manager().getCatalog());
        TaxDataStoreHandle loaded(body);
        if (PersistanceMgmt::StoreFiles::isLocked(*body) &&
            (!ui->verifyFilePassword(loaded) || PersistanceMgmt::StoreFiles::isLocked(*body)))
            return false;
        if (!body->getFile().loadError.empty())
            throw Exceptions::MavletException(body->getFile().loadError, "TaxDataMgrHandle",
                                              "offerRecoveredReturn");
        recovered = admitted(body, body->getFile().id->getDisplayName(-1), true);
    } catch (const DeclinedFile&) {
        return false;
    } catch (const Exceptions::MavletException& failure) {
        ui->displayMessage(failure.getErrorText(), UIBridgeMgmt::UserInterface::InformationMessage, 1, answer,
                           0, "");
        return false;
    }
    // What was kept was never saved where the person chose.
    recovered.getBody()->getState()->dataChanged = true;
    if (!mayReplace(store))
        return false;
    adopt(recovered, MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenTaxDataStoreCmd(recovered)));
    return true;
}

bool TaxDataMgrHandle::isValidStorage(const TaxDataStoreHandle& store) const {
    return !store.isEmpty() && !store.getID()->isTemporary();
}

void TaxDataMgrHandle::recalc(const TaxDataStoreHandle& store, bool all, bool topics) {
    TaxDataStoreHandle target = store;
    target.recalc(all, topics);
}

} // namespace DataMgmt
