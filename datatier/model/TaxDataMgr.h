#pragma once

#include "core/mvc/MvcNotifyDictionary.h"
#include "datatier/audit/AuditRules.h"
#include "datatier/model/DataTierSubject.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/persistence/TaxDataStoreManager.h"
#include "datatier/topics/TopicTree.h"

namespace PersistanceMgmt {
class PersistanceBridge;
}
namespace UIBridgeMgmt {
class UserInterface;
}

namespace DataMgmt {

class FormFieldDescHandle;
class FormFieldHandle;
class MavletConfiguration;
class TaxDataStoreHandle;

// The data manager behind TaxDataMgrHandle: the observers of the data
// tier's messages, the program's call-back objects and the installed forms.
class TaxDataMgr {
public:
    // The manager, made on first use.
    static TaxDataMgr& getInstance();
    static void freeInstance();

    UIBridgeMgmt::UserInterface* getUserInterfaceHandle() const { return m_userInterface; }
    void setUserInterface(UIBridgeMgmt::UserInterface* userInterface) { m_userInterface = userInterface; }
    PersistanceMgmt::PersistanceBridge* getPersistanceBridge() const { return m_bridge; }
    void setPersistanceBridge(PersistanceMgmt::PersistanceBridge* bridge) { m_bridge = bridge; }
    MavletConfiguration* getMavletConfiguration() const { return m_configuration; }
    void setMavletConfiguration(MavletConfiguration* configuration) { m_configuration = configuration; }

    void attach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message);
    void detach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message);
    // Delivers the message to its observers now.
    void send(const MvcMgmt::MvcMessagePtr& message);
    void send(short id);

    // Brings the store's calculated values up to date (and, with topics,
    // the statuses of its interview's topics) and sends 1201.
    void recalc(const TaxDataStoreHandle& store, bool topics = false);
    // The calculation alone, announced by the caller: an edit's report then
    // carries the figures the edit gave.
    void figure(const TaxDataStoreHandle& store, bool topics = false);

    // Opens the form that holds the field and moves to it, as
    // TaxDataMgrHandle::jumpToFieldCmd does (copy -1: the copy the interview
    // shows).
    void openFormAtField(const TaxDataStoreHandle& store, const FormFieldDescHandle& field, int copy,
                         bool mayAddCopy);
    // Edits the entry a carried value comes from, from where the user is:
    // asks the user interface for its new value (the prompt is the origin's
    // line) and stores it as TaxDataMgrHandle::editFormField does on the
    // origin (1169 for the origin, then 1201 when it changed). Nothing
    // happens for an entry that is carried from nowhere, or on Cancel.
    void editCarriedFieldHere(const FormFieldHandle& field);

    // Holds the open store and loads stores from return files.
    TaxDataStoreManager& getStoreManager() { return m_storeManager; }

    // The installation's form catalog, read on first use.
    const FormCatalogPtr& getCatalog();
    // The installation's error-check rules, read on first use.
    const AuditMgmt::AuditRulesPtr& getAuditRules();
    // The installation's interview outline, read on first use (topics/TopicTree.cpp).
    const TopicMgmt::TopicTreePtr& getTopicTree();

private:
    TaxDataMgr();

    MvcMgmt::MvcNotifyDictionaryPtr m_dictionary;
    DataTierSubject m_subject;
    UIBridgeMgmt::UserInterface* m_userInterface = nullptr;
    PersistanceMgmt::PersistanceBridge* m_bridge = nullptr;
    MavletConfiguration* m_configuration = nullptr;
    FormCatalogPtr m_catalog;
    AuditMgmt::AuditRulesPtr m_auditRules;
    TopicMgmt::TopicTreePtr m_topicTree;
    TaxDataStoreManager m_storeManager;
};

} // namespace DataMgmt
