#pragma once

#include <memory>
#include <string>

#include "datatier/model/DataBodies.h"

namespace AuditMgmt {
class AuditReportIter;
}
namespace IOMgmt {
class FileNamePtr;
}

namespace DataMgmt {

class TaxFormHandle;
class TaxReturnHandle;
class TaxReturnHandleIter;

// The open set of returns. Handles are values: a copy names the same store
// and keeps it alive. A default handle is empty; every operation on it but
// isEmpty, copy and assignment throws MavletException.
class TaxDataStoreHandle {
public:
    TaxDataStoreHandle();
    explicit TaxDataStoreHandle(const TaxDataStorePtr& body);
    TaxDataStoreHandle(const TaxDataStoreHandle& other);
    TaxDataStoreHandle& operator=(const TaxDataStoreHandle& other);
    ~TaxDataStoreHandle();

    bool isEmpty() const { return m_body.isNull(); }
    bool operator==(const TaxDataStoreHandle& other) const { return m_body.get() == other.m_body.get(); }

    // The return of that type; throws "An key with id <type> does not exist."
    // when the store holds none. The reference lives as long as this handle
    // names the same store.
    TaxReturnHandle& getTaxReturn(TaxReturnType type);
    // The federal return first, then the states in type order.
    TaxReturnHandleIter getTaxReturns() const;
    // Adds a return of the type with every form a new return holds.
    TaxReturnHandle createTaxReturn(TaxReturnType type);
    // The returns a new store starts with are in place: they are figured,
    // and what was made so far is the store's starting point, not a change
    // that needs saving.
    void populationComplete();

    bool isCalcNeeded() const;
    bool isSaveNeeded() const;

    // Brings the calculated fields of every return up to date, clears the
    // calc-needed mark and sends 1201; with topics the statuses of the
    // interview's topics are evaluated again first. Everything is calculated
    // each time, whatever all says.
    void recalc(bool all, bool topics);
    // Brings the calculated fields of a form of the store up to date
    // (model/MainWindowDataOps.cpp).
    void calcForm(const TaxFormHandle& form);

    // The audit of every return, as TaxDataMgrHandle::auditAll makes it,
    // without any message (audit/AuditOperations.cpp).
    AuditMgmt::AuditReportIter auditAllReturns(bool eFile) const;

    // Keeping the store in a file (persistence/StoreFileOperations.cpp).
    // The identity: a TaxDataStoreFileID once saved or opened, a
    // TaxDataStoreTemporaryID before.
    Primitives::TaxDataStoreIDPtr getID() const;
    std::string getDisplayName(int width) const;
    // What opening the store's file changed that nobody was there to be told
    // (values cut to fit their fields, figures that came out otherwise when
    // the return was figured again), as a person reads it; "" when nothing.
    std::string getOpeningNotice() const;
    // Writes the store to its file; a store never saved asks for a file
    // through saveAs when interactive, else is not written. When the file
    // cannot be written the old one stays and the store still needs a save:
    // interactive, the user is told why through the user interface; else
    // (or with no user interface) StoreFiles::SaveFailure is thrown.
    void save(bool interactive);
    // Asks the user interface for the file, writes the store there, makes it
    // the store's file and sends 1213; false when the user cancelled or the
    // file could not be written (the user was told why).
    bool saveAs();
    // Asks the user interface for a backup file and writes the store there
    // as it stands now, keeping its own file; false when the user cancelled
    // or the backup could not be written (the user was told why).
    bool backUpTaxDataStore();
    // Asks for a new password (an empty one removes the protection) and
    // saves the store with it.
    void passwordProtect();
    bool isPasswordProtected() const;
    // Whether the password is the store's. A protected file still waiting
    // for its password is opened by the right one.
    bool verifyPassword(const std::string& password);

    // A text of the store's string pool; "" for an id the pool never gave.
    std::string idToString(int stringId) const;

    // Imports outside data: makes the importer of the type (type 0 first
    // asks the user which one), gives it its collaborators and the file when
    // one is given, and sends it to the main model (1183) to run. Answers
    // the import type, 0 when the user cancelled the choice.
    int importData(int importType);
    void importData(int importType, const IOMgmt::FileNamePtr& file);

    TaxDataStore& body(const char* method) const;
    const TaxDataStorePtr& getBody() const { return m_body; }

private:
    struct ReturnCache;

    TaxDataStorePtr m_body;
    // Handles of the returns handed out by reference.
    mutable std::unique_ptr<ReturnCache> m_returns;
};

} // namespace DataMgmt
