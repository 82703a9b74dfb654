#pragma once

#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/base/UtilsTypes.h"
#include "toolkit/mvc/core/MvcMessage.h"

namespace MvcMgmt {
class MvcObserver;
}
namespace PersistanceMgmt {
class PersistanceBridge;
}
namespace ReportMgmt {
class TaxProjectionReportPtr;
class TaxReviewReportPtr;
} // namespace ReportMgmt
namespace UIBridgeMgmt {
class UserInterface;
}

namespace DataMgmt {

class FormFieldHandle;
class MavletConfiguration;
class TaxDataMgr;
class TaxDataStoreHandle;
class TaxDataStoreHandleIter;
class TaxReturnDescHandle;
class TaxReturnDescHandleIter;
class TaxReturnHandle;

// The data manager's handle, one per program. It forwards to the manager,
// which is made on first use and deleted by freeInstance.
class TaxDataMgrHandle {
public:
    static TaxDataMgrHandle& getInstance();
    // Deletes the manager; the next use makes a new one.
    static void freeInstance();

    // Not owned. Null until the program installs one.
    void setUserInterface(UIBridgeMgmt::UserInterface* userInterface);
    UIBridgeMgmt::UserInterface* getUserInterface() const;
    void setPersistanceBridge(PersistanceMgmt::PersistanceBridge* bridge);
    void setMavletConfiguration(MavletConfiguration* configuration);
    MavletConfiguration* getMavletConfiguration() const;

    // Registers the observer for the message's id; once per observer and id.
    void attach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message);
    // Ends the registration; one that does not exist is ignored.
    void detach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message);

    // Data stores (persistence/DataStoreCommands.cpp). Each takes the
    // caller's store and leaves that handle as it was; the new open store
    // reaches the caller in the message.
    // A new, empty store with a temporary identity (after the save question
    // when the store needs saving) becomes the open store; 1190.
    void newTaxDataStore(const TaxDataStoreHandle& store);
    // Asks for a return file and opens it (asking a protected file's
    // password); 1191. A file that cannot be opened is shown and changes nothing.
    void openTaxDataStore(const TaxDataStoreHandle& store);
    // The same for a named file, after the save question.
    void openTaxDataStore(const TaxDataStoreHandle& store, const std::string& fileName);
    // Opens entry index of the recent returns; 1234. Throws MavletException
    // when the file cannot be opened (" is not installed" in the text when it
    // holds a return type the installation lacks) and the iterator's text
    // for an index past the list.
    void openRecentTaxDataStoreCmd(const TaxDataStoreHandle& store, int index, bool interactive = true);
    // The open store first; nothing before the first store.
    TaxDataStoreHandleIter getTaxDataStores() const;
    // Writes the store to its file (TaxDataStoreHandle::save); with
    // onlyWhenNeeded, only when it needs saving.
    void save(const TaxDataStoreHandle& store, bool interactive, bool onlyWhenNeeded);
    // Whether the store is kept in a file (it was saved or opened).
    bool isValidStorage(const TaxDataStoreHandle& store) const;
    void recalc(const TaxDataStoreHandle& store, bool all, bool topics);

    // Validates the text against the field's validator. Accepted, it is
    // stored and the store recalculated; refused, the reason is shown and
    // the value stays. Either way an EditCmd (1169) reaches the observers
    // before the call returns, then, when the value changed, 1201.
    void editFormField(const FormFieldHandle& field, const std::string& text);
    // Runs the field-edit dialog (mode 0 on its first page, mode 1 on the
    // itemized list) and applies the answers; sends an EditFieldPropertiesCmd
    // (1175) before returning, then 1201 when a value changed.
    void editFieldProperties(Utils::EditFieldPropertiesMode mode, const FormFieldHandle& field);

    // The current text of a page macro for a return (see PageMacros.h); ""
    // for an unknown number. One service under two names.
    Primitives::StringPtr getDynamicText(const TaxReturnHandle& taxReturn, int macro) const;
    Primitives::StringPtr getMacroText(const TaxReturnHandle& taxReturn, int macro) const;

    // The reports the charts of a return draw, made fresh from its figures
    // as last calculated: where the income went, the business expenses by
    // category, and the federal tax projected over the next years.
    ReportMgmt::TaxReviewReportPtr getTaxReviewReport(const TaxReturnHandle& taxReturn) const;
    ReportMgmt::TaxReviewReportPtr getTaxBusinessExpenseReport(const TaxReturnHandle& taxReturn) const;
    ReportMgmt::TaxProjectionReportPtr getTaxProjectionReport(const TaxReturnHandle& taxReturn) const;

    // The federal return type first, then the installed states.
    TaxReturnDescHandleIter getInstalledTaxReturnTypes() const;
    // The installed version of a return type; throws when it has none.
    std::string getVersion(const TaxReturnDescHandle& returnType) const;

private:
    TaxDataMgrHandle() = default;
    TaxDataMgr& manager() const;
};

} // namespace DataMgmt
