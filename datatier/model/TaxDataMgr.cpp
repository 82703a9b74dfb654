#include "datatier/model/TaxDataMgr.h"

#include "datatier/cmd/CmdIds.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/Calculation.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/topics/Interview.h"

namespace DataMgmt {

namespace {

TaxDataMgr* theManager = nullptr;

} // namespace

TaxDataMgr& TaxDataMgr::getInstance() {
    if (theManager == nullptr)
        theManager = new TaxDataMgr();
    return *theManager;
}

void TaxDataMgr::freeInstance() {
    delete theManager;
    theManager = nullptr;
}

TaxDataMgr::TaxDataMgr() : m_dictionary(new MvcMgmt::MvcNotifyDictionary()), m_subject(m_dictionary) {}

void TaxDataMgr::attach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) {
    m_dictionary->addObserver(observer, message);
}

void TaxDataMgr::detach(MvcMgmt::MvcObserver* observer, const MvcMgmt::MvcMessagePtr& message) {
    m_dictionary->removeObserver(observer, message);
}

void TaxDataMgr::send(const MvcMgmt::MvcMessagePtr& message) {
    m_subject.notify(message);
}

void TaxDataMgr::send(short id) {
    send(MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
}

void TaxDataMgr::recalc(const TaxDataStoreHandle& store, bool topics) {
    figure(store, topics);
    send(CmdMgmt::kMsg_Recalculate);
}

void TaxDataMgr::figure(const TaxDataStoreHandle& store, bool topics) {
    Calculation::calculate(store.body("recalc"));
    store.getBody()->getState()->calcNeeded = false;
    if (topics && store.getBody()->getInterview())
        store.getBody()->getInterview()->evaluate(store);
}

const FormCatalogPtr& TaxDataMgr::getCatalog() {
    if (m_catalog.isNull())
        m_catalog = FormCatalog::load(
            *FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getFormCatalogFile());
    return m_catalog;
}

const AuditMgmt::AuditRulesPtr& TaxDataMgr::getAuditRules() {
    if (m_auditRules.isNull()) {
        const FormCatalogPtr& catalog = getCatalog();
        m_auditRules = AuditMgmt::AuditRules::load(
            *FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getAuditRulesFile(),
            *catalog);
    }
    return m_auditRules;
}

} // namespace DataMgmt
