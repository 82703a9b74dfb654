// What the data tier's call-backs ask of the application: printing through
// the print manager, the recent forms list, and the main model's windows.
// Before the main model exists the window requests do nothing.

#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "formpane/RecentFormsList.h"
#include "mainwindow/MavletPresentationModel.h"
#include "printing/PrintMgr.h"
#include "screens/formscentral/FormsCentralPresentModel.h"
#include "shell/MavletRetail.h"
#include "shell/ShellServices.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"
#include "uibridge/dialogs/FormListDialogs.h"

namespace {

// The recent forms of the form pane, newest first.
class RecentFormsSource : public UIBridgeMgmt::FormListSource {
public:
    explicit RecentFormsSource(UIMgmt::FormPresentationModel& model) : m_model(model) {}
    std::vector<std::string> lines() override {
        std::vector<std::string> names;
        const DataMgmt::TaxDataStoreHandle store = m_model.getTaxDataStore();
        for (UIMgmt::RecentFormsListIter it = UIMgmt::RecentFormsList::getIterator(); !it.atEOL(); it.next())
            names.push_back(it.getFormName(store));
        return names;
    }
    bool open(int line) override {
        if (!m_model.commitFieldEdit() || line >= UIMgmt::RecentFormsList::getCount())
            return false;
        UIMgmt::RecentFormsListIter entry = UIMgmt::RecentFormsList::getIterator();
        entry.moveTo(line);
        DataMgmt::TaxDataStoreHandle store = m_model.getTaxDataStore();
        const DataMgmt::TaxReturnHandle taxReturn = store.getTaxReturn(entry.getReturnType());
        const DataMgmt::TaxFormDescHandle form = taxReturn.getTaxFormDescriptor(entry.getFormIdentifier());
        const DataMgmt::FormFieldDescHandle field = form.getFieldDesc(entry.getIdentifier());
        const int copy = entry.getCopyNumber();
        m_model.openForm(taxReturn, form, copy);
        DataMgmt::TaxDataMgrHandle::getInstance().jumpToFieldCmd(store, field, copy, false);
        return true;
    }

private:
    UIMgmt::FormPresentationModel& m_model;
};

// Every form of the pane's return, in display order.
class FormsListSource : public UIBridgeMgmt::FormListSource {
public:
    explicit FormsListSource(UIMgmt::FormPresentationModel& model) : m_model(model) {}
    std::vector<std::string> lines() override {
        m_forms.clear();
        std::vector<std::string> names;
        for (DataMgmt::TaxFormDescHandleIter it = currentReturn().getTaxFormDescriptorsInDisplayOrder();
             !it.atEOL(); it.next()) {
            m_forms.push_back(it.getTaxFormDescriptorHandle());
            names.push_back(it.getTaxFormDescriptorHandle().getMenuName());
        }
        return names;
    }
    bool open(int line) override {
        if (!m_model.commitFieldEdit() || line < 0 || line >= static_cast<int>(m_forms.size()))
            return false;
        m_model.openForm(currentReturn(), m_forms[static_cast<std::size_t>(line)], 1);
        return true;
    }

private:
    DataMgmt::TaxReturnHandle currentReturn() {
        DataMgmt::TaxDataStoreHandle store = m_model.getTaxDataStore();
        return store.getTaxReturn(static_cast<DataMgmt::TaxReturnType>(m_model.getFormContext()));
    }

    UIMgmt::FormPresentationModel& m_model;
    std::vector<DataMgmt::TaxFormDescHandle> m_forms;
};

} // namespace

void MavletRetail::printSingleForm(DataMgmt::TaxFormHandle& form) {
    PrintMgmt::PrintMgr::getInstance()->printSingleForm(form, nullptr);
}

bool MavletRetail::printFormById(DataMgmt::TaxReturnHandle& taxReturn,
                                 const Primitives::MVImmutableFormIdentifier& form) {
    return PrintMgmt::PrintMgr::getInstance()->printFormById(taxReturn, form);
}

void MavletRetail::printForms(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    PrintMgmt::PrintMgr::getInstance()->printForms(taxReturn, flags);
}

std::uint16_t MavletRetail::countPages(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    return PrintMgmt::PrintMgr::getInstance()->countPages(taxReturn, flags);
}

std::vector<std::string> MavletRetail::listPrintItems(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    return PrintMgmt::PrintMgr::getInstance()->listPrintItems(taxReturn, flags);
}

void MavletRetail::clearRecentForms() {
    UIMgmt::RecentFormsList::clear();
}

void MavletRetail::removeRecentFormCopy(int returnType, const Primitives::MVImmutableFormIdentifier& form,
                                        std::uint16_t copy, bool laterCopiesMoved) {
    UIMgmt::RecentFormsList::removeCopy(returnType, form, copy, laterCopiesMoved);
}

void MavletRetail::runErrorCheck() {
    if (m_presentationModel != nullptr)
        m_presentationModel->runErrorCheck();
}

void MavletRetail::openReport(int reportId) {
    if (m_presentationModel != nullptr)
        m_presentationModel->openReport(reportId);
}

void MavletRetail::openHelpCentral(const std::string& helpKey) {
    if (m_presentationModel != nullptr)
        m_presentationModel->openHelpCentral(helpKey);
}

void MavletRetail::openPopupExplanation(const std::string& address) {
    if (m_presentationModel != nullptr)
        m_presentationModel->openPopupExplanation(address);
}

DataMgmt::TaxDataStoreHandle MavletRetail::getTaxDataStore() {
    return m_presentationModel != nullptr ? m_presentationModel->getTaxDataStore()
                                          : DataMgmt::TaxDataStoreHandle();
}

UIBridgeMgmt::PrintJobServices* MavletRetail::getPrintJobServices() {
    return PrintMgmt::PrintMgr::getInstance() != nullptr ? &printManagerJob() : nullptr;
}

void MavletRetail::printFormForFiling(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) {
    if (PrintMgmt::PrintMgr* printer = PrintMgmt::PrintMgr::getInstance())
        printer->printSingleForm(form, viewport);
}

void MavletRetail::printFormAsShown(const DataMgmt::TaxFormHandle& form, ControlMgmt::Viewport* viewport) {
    if (PrintMgmt::PrintMgr* printer = PrintMgmt::PrintMgr::getInstance())
        printer->printFormView(form, viewport);
}

void MavletRetail::runProgramUpdate() {
    if (m_presentationModel != nullptr)
        m_presentationModel->runProgramUpdate();
}

void MavletRetail::openFormsCentral() {
    if (m_presentationModel != nullptr)
        m_presentationModel->openFormsCentral();
}

bool MavletRetail::openFormInFormsCentral(const DataMgmt::TaxReturnHandle& taxReturn,
                                          const DataMgmt::TaxFormDescHandle& form, int copy) {
    UIMgmt::FormsCentralPresentModel* forms = getSessionManager().getFormsCentralPresentModel();
    if (forms == nullptr)
        return false;
    forms->openForm(taxReturn, form, copy);
    return true;
}

void MavletRetail::goToTopic(const Primitives::MVImmutableTopicIdentifier& topic) {
    if (m_presentationModel != nullptr)
        m_presentationModel->goToTopicId(topic);
}

std::unique_ptr<UIBridgeMgmt::FormListSource>
MavletRetail::makeFormListSource(bool recentForms, UIMgmt::FormPresentationModel* model) {
    if (model == nullptr)
        return nullptr;
    if (recentForms)
        return std::make_unique<RecentFormsSource>(*model);
    return std::make_unique<FormsListSource>(*model);
}
