// The members of TaxDataStoreHandle that keep a store in its return file,
// and AutoSave's saving of it.

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/CmdIds.h"
#include "datatier/io/FileStamp.h"
#include "datatier/io/SharedFileLocks.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/persistence/RecentReturns.h"
#include "datatier/persistence/RecoveryFile.h"
#include "datatier/persistence/ReturnFileSettings.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/StoreSaving.h"
#include "datatier/persistence/TaxDataStoreFileID.h"

namespace DataMgmt {

namespace StoreSaving {

namespace {

using PersistanceMgmt::StoreFiles::IfChanged;
using PersistanceMgmt::StoreFiles::SaveFailure;

UIBridgeMgmt::UserInterface* userInterface() {
    return TaxDataMgr::getInstance().getUserInterfaceHandle();
}

void tell(UIBridgeMgmt::UserInterface& ui, const std::string& text) {
    unsigned char answer = 0;
    ui.displayMessage(text, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
}

// Writes the store to the file of the identity and makes it the store's,
// marked open in this copy of the program (a file of another name in place
// of the one it had).
void writeAs(TaxDataStore& store, const Primitives::TaxDataStoreIDPtr& id, IfChanged ifChanged) {
    const IOMgmt::FileNamePtr file = id->getFileName();
    PersistanceMgmt::StoreFiles::save(store, *file, ifChanged);
    PersistanceMgmt::RecoveryFile::drop(store);
    StoreFile& kept = store.getFile();
    kept.id = id->isTemporary() ? Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
                                      file, Primitives::kOwnReturnFile))
                                : id;
    kept.openMark = IOMgmt::OpenMark::take(file->getDisplayName(-1));
    kept.autoSaveRefusalTold.clear();
    rememberRecentReturn(*file);
}

// The buttons of the question below, in the order the dialog answers them.
enum ChangedAnswer { ReplaceTheirs = 0, SaveMineAs = 1, KeepTheirs = 2 };

std::string changedText(const std::string& path, bool byAutoSave) {
    return std::string(byAutoSave ? "AutoSave has not saved your return. " : "") +
           "Another copy of Mavlet, or another program, saved the return " + path +
           " after you opened or saved it here. Saving yours over it would lose what was saved there.\n\n"
           "Replace Theirs: save your return over it.\n"
           "Save Mine As: save yours under another name; theirs stays.\n"
           "Keep Theirs: save nothing now; your changes stay open here.";
}

bool writeOrTell(TaxDataStoreHandle& store, const Primitives::TaxDataStoreIDPtr& id, IfChanged ifChanged,
                 bool byAutoSave);

// The file was saved by another writer since this copy read or wrote it:
// the person says what to keep. True when the store was written somewhere.
bool settleChanged(TaxDataStoreHandle& store, const Primitives::TaxDataStoreIDPtr& id, bool byAutoSave) {
    UIBridgeMgmt::UserInterface& ui = *userInterface();
    const std::string path = id->getDisplayName(-1);
    int answer = KeepTheirs;
    ui.showThreeButtonDialog(0, 1, "Return Saved Elsewhere", changedText(path, byAutoSave), "", KeepTheirs,
                             "Replace Theirs", "Save Mine As...", "Keep Theirs", answer, "");
    switch (answer) {
    case ReplaceTheirs:
        return writeOrTell(store, id, IfChanged::Replace, false);
    case SaveMineAs:
        return store.saveAs();
    default:
        store.body("save").getFile().othersKept = IOMgmt::FileStamp::of(path);
        return false;
    }
}

// Writes the store as writeAs does; a file that cannot be written is told
// through the user interface (why, and to save it elsewhere with Save As),
// the store staying open and unsaved, and a file saved by another writer
// since asks what to keep. False when it was not written.
bool writeOrTell(TaxDataStoreHandle& store, const Primitives::TaxDataStoreIDPtr& id, IfChanged ifChanged,
                 bool byAutoSave) {
    UIBridgeMgmt::UserInterface* ui = userInterface();
    try {
        writeAs(store.body("save"), id, ifChanged);
        return true;
    } catch (const SaveFailure& failure) {
        if (ui == nullptr)
            throw;
        if (failure.getWhy() == SaveFailure::Why::Changed)
            return settleChanged(store, id, byAutoSave);
        tell(*ui, failure.getErrorText());
        return false;
    }
}

// Why AutoSave did not save, as the person is told it.
std::string autoSaveRefusal(const SaveFailure& failure, bool named) {
    const std::string kept =
        named ? ", and the file " + failure.getPath() + " keeps what was saved last" : "";
    const std::string saveWith = named ? "File > Save" : "File > Save As...";
    switch (failure.getWhy()) {
    case SaveFailure::Why::TooLarge:
        return "AutoSave did not save your return: it has grown too large to be saved automatically (" +
               failure.getReason() + ").\n\nYour return is still open here with all your changes" + kept +
               ". To keep your changes, make the return smaller: delete the forms, copies and itemized "
               "entries "
               "it does not need (imported transactions among them), then save it with " +
               saveWith + ".";
    case SaveFailure::Why::Unwritable:
        return "AutoSave did not save your return in " + failure.getPath() + ": " + failure.getReason() +
               ".\n\nYour return is still open here with all your changes, and the file was left as it was. "
               "To keep your changes, choose Save As... on the File menu and save the return in another "
               "folder "
               "or under another name.";
    default:
        return "AutoSave did not save your return.\n\n" + failure.getErrorText();
    }
}

} // namespace

void autoSave(TaxDataStoreHandle& store) {
    TaxDataStore& body = store.body("save");
    UIBridgeMgmt::UserInterface* ui = userInterface();
    const Primitives::TaxDataStoreIDPtr id = body.getFile().id;
    const bool named = !id->isTemporary();
    try {
        if (named)
            writeAs(body, id, IfChanged::Refuse);
        else
            PersistanceMgmt::RecoveryFile::keep(body);
        body.getFile().autoSaveRefusalTold.clear();
    } catch (const SaveFailure& failure) {
        if (ui == nullptr)
            throw;
        StoreFile& kept = body.getFile();
        switch (failure.getWhy()) {
        case SaveFailure::Why::Busy:
            // Another copy is saving it now: AutoSave tries again at its next turn.
            return;
        case SaveFailure::Why::Changed:
            if (const std::optional<IOMgmt::FileStamp> now = IOMgmt::FileStamp::of(id->getDisplayName(-1));
                kept.othersKept && now && now->hasSameContentAs(*kept.othersKept))
                return;
            settleChanged(store, id, true);
            return;
        default:
            break;
        }
        const std::string refusal = autoSaveRefusal(failure, named);
        // The same refusal is told once: AutoSave would meet it at every turn.
        const std::string reason = std::to_string(static_cast<int>(failure.getWhy())) + failure.getPath();
        if (kept.autoSaveRefusalTold == reason)
            return;
        kept.autoSaveRefusalTold = reason;
        tell(*ui, refusal);
    }
}

// What the members below use.
bool save(TaxDataStoreHandle& store, const Primitives::TaxDataStoreIDPtr& id) {
    return writeOrTell(store, id, IfChanged::Refuse, false);
}

void saveUnasked(TaxDataStore& store) {
    writeAs(store, store.getFile().id, IfChanged::Refuse);
}

} // namespace StoreSaving

Primitives::TaxDataStoreIDPtr TaxDataStoreHandle::getID() const {
    return body("getID").getFile().id;
}

std::string TaxDataStoreHandle::getDisplayName(int width) const {
    return body("getDisplayName").getFile().id->getDisplayName(width);
}

std::string TaxDataStoreHandle::getOpeningNotice() const {
    return body("getOpeningNotice").getFile().openingNotice;
}

void TaxDataStoreHandle::save(bool interactive) {
    TaxDataStore& store = body("save");
    if (store.getFile().id->isTemporary()) {
        if (interactive)
            saveAs();
        return;
    }
    if (interactive)
        StoreSaving::save(*this, store.getFile().id);
    else
        StoreSaving::saveUnasked(store);
}

bool TaxDataStoreHandle::saveAs() {
    TaxDataStore& store = body("saveAs");
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    UIBridgeMgmt::UserInterface* ui = manager.getUserInterfaceHandle();
    TaxDataStoreHandle self = *this;
    Primitives::TaxDataStoreIDPtr chosen = store.getFile().id;
    if (ui == nullptr || !ui->saveReturnAs(self, chosen, "", 0, false) || chosen.isNull())
        return false;
    if (!StoreSaving::save(*this, chosen))
        return false;
    ui->updateMainWindowTitle();
    manager.send(CmdMgmt::kMsg_SaveAs);
    return true;
}

void TaxDataStoreHandle::passwordProtect() {
    TaxDataStore& store = body("passwordProtect");
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    TaxDataStoreHandle self = *this;
    std::string password;
    if (ui == nullptr || !ui->setReturnPassword(self, password)) {
        PersistanceMgmt::wipe(password);
        return;
    }
    store.getFile().key = password.empty()
                              ? PersistanceMgmt::ReturnKey()
                              : PersistanceMgmt::ReturnKey::fromNewPassword(
                                    password, PersistanceMgmt::ReturnFileSettings::keyIterations());
    PersistanceMgmt::wipe(password);
    store.getState()->dataChanged = true;
    save(true);
}

bool TaxDataStoreHandle::isPasswordProtected() const {
    const TaxDataStore& store = body("isPasswordProtected");
    return store.getFile().key.isSet() || PersistanceMgmt::StoreFiles::isLocked(store);
}

bool TaxDataStoreHandle::verifyPassword(const std::string& password) {
    TaxDataStore& store = body("verifyPassword");
    if (PersistanceMgmt::StoreFiles::isLocked(store))
        return PersistanceMgmt::StoreFiles::unlock(store, password);
    const PersistanceMgmt::ReturnKey& key = store.getFile().key;
    return key.isSet() ? key.matches(password) : password.empty();
}

} // namespace DataMgmt
