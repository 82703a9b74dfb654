/*
 * Fills the list box with the forms of a tax return and turns the window's requests into command
 * objects or data tier calls. Each row's item object points to a descriptor owned by m_rows, and
 * that is how a selection leads back to a form to open, print, delete or describe. Creating a copy
 * is a round trip: a question is executed, its confirmed answer arrives in update, the data tier
 * is asked for the copy, and its message comes back through update to reach the viewport. The list
 * box and viewport are set after construction, so methods that use them check for null.
 */
#include "screens/formscentral/FormsCentralPresentModel.h"

#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "commands/FormCmds.h"
#include "commands/RetailCmds.h"
#include "formpane/FormViewport.h"
#include "screens/formscentral/CopySelectorItems.h"
#include "screens/formscentral/FormsCentralNavViewport.h"
#include "screens/formscentral/OpenFormInWindowCmd.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/controls/ListBox.h"

namespace UIMgmt {

namespace {

// Id under which the answered new-copy question comes back to update. It is observed on the
// transaction model, whereas the other two messages come from the data manager.
constexpr short NewFormCopyMessage = 1232;
// Holds the list mode, 1 for forms with data and 0 for all forms. It is written to the federal
// return even when another return is listed, so the returns share one setting.
constexpr const char* FormsWithDataKey = "ui_prop_forms_with_data";

using MvcMgmt::messageOf;

} // namespace

FormsCentralPresentModel::FormsCentralPresentModel(const DataMgmt::TaxDataStoreHandle& store,
                                                   MavletPresentationModel* mainModel)
    : m_mainModel(mainModel) {
    // An inherited member, so it cannot go in the initializer list; it must be assigned before the
    // federal return is fetched from it.
    dataStore = store;
    m_federalReturn = dataStore.getTaxReturn(DataMgmt::kFederalReturn);
    setCurrentReturn(m_federalReturn);
    m_notifyDictionary = MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary());
    MvcMgmt::MvcTransactionModel::setNotifyDictionary(m_notifyDictionary);
    m_newCopyPending = false;
    attachDataMessage(CmdMgmt::CreateFormCopyCmd::kId);
    attachDataMessage(CmdMgmt::JumpToFieldCmd::kId);
    MvcMgmt::MvcTransactionModel::addObserver(this, messageOf(NewFormCopyMessage));
}

// Mirrors the constructor's three registrations. Both subjects were given a raw pointer to this
// model, so one left registered could be notified after destruction. A new message needs a line
// here, one in the constructor and a case in update.
FormsCentralPresentModel::~FormsCentralPresentModel() {
    detachDataMessage(CmdMgmt::CreateFormCopyCmd::kId);
    detachDataMessage(CmdMgmt::JumpToFieldCmd::kId);
    MvcMgmt::MvcTransactionModel::removeObserver(this, messageOf(NewFormCopyMessage));
}

void FormsCentralPresentModel::attachDataMessage(short id) {
    DataMgmt::TaxDataMgrHandle::getInstance().attach(this, messageOf(id));
}

void FormsCentralPresentModel::detachDataMessage(short id) {
    DataMgmt::TaxDataMgrHandle::getInstance().detach(this, messageOf(id));
}

// For example, the name "-Details" with the title "Extra" gives two blanks, "Details", a tab and
// "(Extra)". Just the first dash is replaced, so "--A" keeps its second one.
std::string FormsCentralPresentModel::rowText(const DataMgmt::TaxFormDescHandle& form) {
    const std::string name = form.getMenuName();
    const std::string shown = !name.empty() && name[0] == '-' ? "  " + name.substr(1) : name;
    return shown + "\t(" + form.getTitle() + ")";
}

void FormsCentralPresentModel::clearFormList() {
    if (m_formListBox != nullptr) {
        for (int i = 0; i < m_formListBox->getCount(); ++i)
            m_formListBox->setItemObject(i, nullptr);
        m_formListBox->resetContent();
    }
    // Comes last because the list box held raw pointers to these descriptors until the loop above
    // cleared them. It also runs without a list box.
    m_rows.clear();
}

// The new descriptor's index in m_rows doubles as its list index, so both must have equal length
// beforehand and the list must append strings, not sort them. With two rows present, the third
// gets index 2 in both. The unique_ptr keeps each descriptor's address stable when the vector
// grows.
void FormsCentralPresentModel::addRow(const DataMgmt::TaxFormDescHandle& form, bool printFlag) {
    m_rows.push_back(std::make_unique<FormDataDescriptor>(form, printFlag ? 1 : 0));
    const int index = static_cast<int>(m_rows.size()) - 1;
    m_formListBox->addString(rowText(form));
    m_formListBox->setItemObject(index, m_rows.back().get());
}

// With an empty list no row is found, and the help links stay as they were.
void FormsCentralPresentModel::finishList() {
    m_formListBox->setCurSel(0);
    m_formListBox->requestFocus();
    showSelectedFormDescription();
}

void FormsCentralPresentModel::addAllFormsToList(const DataMgmt::TaxReturnHandle& taxReturn) {
    if (m_formListBox == nullptr)
        return;
    // Clears if either side still has entries, since addRow needs the list and m_rows to start
    // level at zero.
    if (m_formListBox->getCount() > 0 || !m_rows.empty())
        clearFormList();
    for (DataMgmt::TaxFormDescHandleIter forms = taxReturn.getTaxFormDescriptorsInDisplayOrder(); !forms.atEOL();
         forms.next())
        addRow(forms.getTaxFormDescriptorHandle(), false);
    finishList();
}

// Works in two passes: the first collects the ids of forms with a filled copy, the second walks
// the descriptors in display order and keeps those found. A form with three filled copies thus
// gets one row, in its usual place.
void FormsCentralPresentModel::addFormsWithDataToList(const DataMgmt::TaxReturnHandle& taxReturn) {
    if (m_formListBox == nullptr)
        return;
    if (m_formListBox->getCount() > 0 || !m_rows.empty())
        clearFormList();
    m_formsWithData.clear();
    for (DataMgmt::TaxFormHandleIter copies = taxReturn.getTaxForms(); !copies.atEOL(); copies.next())
        if (copies.getTaxFormHandle().isDataEntered()) {
            const Primitives::MVImmutableFormIdentifier id = copies.getTaxFormHandle().getID();
            // The map serves as a set, with the id as both key and value; emplace ignores an id
            // that is already there.
            m_formsWithData.emplace(id, id);
        }
    for (DataMgmt::TaxFormDescHandleIter forms = taxReturn.getTaxFormDescriptorsInDisplayOrder(); !forms.atEOL();
         forms.next()) {
        const DataMgmt::TaxFormDescHandle& form = forms.getTaxFormDescriptorHandle();
        if (m_formsWithData.count(form.getID()) == 0)
            continue;
        // The print list is walked from its start for each listed form, and the loop ends on the
        // first match, so the row's mark is 1 exactly when the form's id occurs in that list.
        bool prints = false;
        for (DataMgmt::TaxFormDescHandleIter printed =
                 DataPrintMgmt::getFormsToPrint(taxReturn, true, DataPrintMgmt::kFormsToFile);
             !printed.atEOL() && !prints; printed.next())
            prints = printed.getTaxFormDescriptorHandle().getID() == form.getID();
        addRow(form, prints);
    }
    finishList();
}

// The pointer belongs to m_rows and dies when the list is refilled, so callers should use it at
// once and not store it.
const FormDataDescriptor* FormsCentralPresentModel::getSelectedRow() const {
    if (m_formListBox == nullptr || m_formListBox->getCount() == 0)
        return nullptr;
    const int selected = m_formListBox->getCurSel();
    if (selected < 0 || selected >= m_formListBox->getCount())
        return nullptr;
    return static_cast<const FormDataDescriptor*>(m_formListBox->getItemObject(selected));
}

void FormsCentralPresentModel::showSelectedFormDescription() {
    const FormDataDescriptor* row = getSelectedRow();
    if (row != nullptr && m_navViewport != nullptr)
        m_navViewport->showHelpLinks(row->getTaxFormDescHandle().getVHLDisplayList());
}

void FormsCentralPresentModel::showAllForms() {
    addAllFormsToList(m_currentReturn);
    if (m_navViewport != nullptr)
        m_navViewport->setPrintLegendShown(false);
    m_federalReturn.setMVInt8Property(FormsWithDataKey, 0);
}

void FormsCentralPresentModel::showFormsWithData() {
    addFormsWithDataToList(m_currentReturn);
    if (m_navViewport != nullptr)
        m_navViewport->setPrintLegendShown(true);
    m_federalReturn.setMVInt8Property(FormsWithDataKey, 1);
}

void FormsCentralPresentModel::selectListTab(unsigned tabId) {
    if (m_navViewport != nullptr)
        m_navViewport->selectListTab(static_cast<short>(tabId));
}

bool FormsCentralPresentModel::isFormMode() const {
    return m_navViewport != nullptr && m_navViewport->isFormPaneVisible();
}

void FormsCentralPresentModel::openSelectedForm() {
    const FormDataDescriptor* row = getSelectedRow();
    if (row == nullptr || m_navViewport == nullptr)
        return;
    // The final 1 is the copy number: opening from the list asks for copy 1, while openForm passes
    // on the copy its caller names.
    execute(new OpenFormInWindowCmd(m_navViewport->getCopyComboBox(), m_navViewport->getFormContainer(),
                                    getViewport(), m_formListBox, dataStore, m_currentReturn,
                                    row->getTaxFormDescHandle(), 1));
}

void FormsCentralPresentModel::openForm(const DataMgmt::TaxReturnHandle& taxReturn,
                                        const DataMgmt::TaxFormDescHandle& form, int copy) {
    if (m_navViewport == nullptr)
        return;
    m_navViewport->selectReturnByType(taxReturn.getType(), true);
    setCurrentReturn(taxReturn);
    // Rows are matched by form id, as the index depends on which forms are listed. If none
    // matches, the selection stays and the form is opened all the same.
    if (m_formListBox != nullptr)
        for (int i = 0; i < m_formListBox->getCount(); ++i) {
            const auto* row = static_cast<const FormDataDescriptor*>(m_formListBox->getItemObject(i));
            if (row != nullptr && row->getTaxFormDescHandle().getID() == form.getID()) {
                m_formListBox->setCurSel(i);
                break;
            }
        }
    execute(new OpenFormInWindowCmd(m_navViewport->getCopyComboBox(), m_navViewport->getFormContainer(),
                                    getViewport(), m_formListBox, dataStore, taxReturn, form, copy));
}

void FormsCentralPresentModel::closeForm() {
    execute(new UIRetailCmdMgmt::CloseFormCmd(this));
}

void FormsCentralPresentModel::openCalculator() {
    execute(new UIRetailCmdMgmt::CalculatorCmd());
}

void FormsCentralPresentModel::printSelectedForm() {
    const FormDataDescriptor* row = getSelectedRow();
    if (row == nullptr || m_navViewport == nullptr)
        return;
    const Primitives::MVImmutableFormIdentifier id = row->getTaxFormDescHandle().getID();
    // Keeps printing from adding a form to the return: getOrCreateForm below is not reached when
    // the return has no copy.
    if (m_currentReturn.getFormCount(id) == 0)
        return;
    ControlMgmt::ComboBox* selector = m_navViewport->getCopyComboBox();
    DataMgmt::TaxFormHandle form;
    // The copy chosen in the selector wins; with no selector, no entries or no choice, copy 1 is
    // used.
    if (selector != nullptr && selector->getCount() > 0 && selectedCopy(*selector) != nullptr)
        form = *selectedCopy(*selector);
    else
        form = m_currentReturn.getOrCreateForm(id, 1);
    execute(new UIRetailCmdMgmt::PrintFormCmd(dataStore, m_currentReturn, form, getFormViewport()));
}

// Ends the field edit first and puts no question if that fails. True means that the question was
// executed, not that a copy exists: creation waits for the confirmed answer in update.
bool FormsCentralPresentModel::newFormCopy() {
    FormViewport* pane = getFormViewport();
    if (pane != nullptr && !pane->endFieldEdit(2, true))
        return false;
    execute(new UIRetailCmdMgmt::NewFormCopyCmd());
    return true;
}

void FormsCentralPresentModel::deleteSelectedFormCopy() {
    const FormDataDescriptor* row = getSelectedRow();
    if (row == nullptr || m_navViewport == nullptr)
        return;
    // A handle of its own rather than a reference into the row, so it does not depend on the row's
    // descriptor lasting through the deletion.
    const DataMgmt::TaxFormDescHandle form = row->getTaxFormDescHandle();
    if (m_currentReturn.getFormCount(form.getID()) == 0)
        return;
    // Stays -1 when the selector is missing, empty or has no chosen copy, and is then passed on as
    // it is.
    int copy = -1;
    ControlMgmt::ComboBox* selector = m_navViewport->getCopyComboBox();
    if (selector != nullptr && selector->getCount() > 0)
        if (DataMgmt::TaxFormHandle* selected = selectedCopy(*selector))
            copy = selected->getCopy();
    DataMgmt::TaxDataMgrHandle::getInstance().deleteFormCopy(m_currentReturn, form, copy);
}

// Builds the most specific key it can: field, then form, then the general one used in list mode.
// For form 12 and field 34 the federal key is "formfield:12,34"; a return abbreviated "XY" gives
// "stateformfield:XY,12,34". Without a field these become "form:12" and "stateform:XY,12".
void FormsCentralPresentModel::showFormHelp() {
    std::string key = "uicontext:FormsCentral";
    if (isFormMode()) {
        const bool federal = m_currentReturn.getType() == DataMgmt::kFederalReturn;
        const std::string prefix =
            federal ? "" : m_currentReturn.getTaxReturnDescriptor().getAbbreviation() + ",";
        if (DataMgmt::FormFieldHandle* field = getCurrentField()) {
            key = (federal ? "formfield:" : "stateformfield:") + prefix +
                  std::to_string(field->getTaxFormId().getImmutableID()) + "," +
                  std::to_string(field->getID().getImmutableID());
        } else if (FormViewport* pane = getFormViewport(); pane != nullptr && !pane->getForm().isEmpty()) {
            // A form pane without a field: the form's own help.
            key = (federal ? "form:" : "stateform:") + prefix +
                  std::to_string(pane->getForm().getID().getImmutableID());
        }
    }
    openHelpCentral(key);
}

void FormsCentralPresentModel::openHelpCentral(const std::string& key) {
    execute(new UIRetailCmdMgmt::OpenHelpCentralCmd(dataStore, m_currentReturn, key));
}

// False means that the form pane refused to end its field edit and nothing was opened. In list
// mode that step is skipped.
bool FormsCentralPresentModel::openRapidFind(unsigned char flag) {
    if (isFormMode()) {
        FormViewport* pane = getFormViewport();
        if (pane != nullptr && !pane->endFieldEdit(2, true))
            return false;
    }
    // The federal return is passed whichever return is currently listed.
    execute(new UIRetailCmdMgmt::OpenHelpRapidFindCmd(dataStore.getTaxReturn(DataMgmt::kFederalReturn), flag != 0));
    return true;
}

// Outside form mode there is no edit to commit, so the answer is true and the caller may go on.
bool FormsCentralPresentModel::commitFieldEdit() {
    FormViewport* pane = getFormViewport();
    if (isFormMode() && pane != nullptr)
        return pane->endFieldEdit(2, false);
    return true;
}

DataMgmt::FormFieldHandle* FormsCentralPresentModel::getCurrentField() {
    return m_navViewport != nullptr ? m_navViewport->getCurrentField() : nullptr;
}

FormViewport* FormsCentralPresentModel::getFormViewport() {
    return m_navViewport != nullptr ? m_navViewport->getFormViewport() : nullptr;
}

// Copies the form shown in the viewport, not the row selected in the list. The recalculation comes
// first and runs even if no form turns out to be shown.
void FormsCentralPresentModel::createFormCopy() {
    dataStore.recalc(false, false);
    if (m_navViewport == nullptr)
        return;
    const DataMgmt::TaxFormDescHandle form = m_navViewport->getShownFormDescriptor();
    if (form.isEmpty())
        return;
    // Marks the next creation message as the answer to this request; update ignores creation
    // messages while the flag is false.
    m_newCopyPending = true;
    // Clears the flag however the function is left, by exception too. If it stayed set after a
    // failed creation, a copy made elsewhere later would be added to the viewport as if requested
    // here. It also means that the message must arrive during the createFormCopy call to count.
    struct PendingReset {
        bool& pending;
        ~PendingReset() { pending = false; }
    } reset{m_newCopyPending};
    DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(form);
}

void FormsCentralPresentModel::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    switch (message->getId()) {
    case CmdMgmt::CreateFormCopyCmd::kId:
        if (auto* created = dynamic_cast<CmdMgmt::CreateFormCopyCmd*>(message.get());
            created != nullptr && m_newCopyPending) {
            // Cleared before the viewport is called, so a further creation message raised during
            // addNewCopy is not taken for the requested copy.
            m_newCopyPending = false;
            if (m_navViewport != nullptr)
                m_navViewport->addNewCopy(created->getTaxFormHandle());
        }
        break;
    case CmdMgmt::JumpToFieldCmd::kId:
        // Only moves the list selection to the form jumped to; if that form is not listed, as can
        // happen in the forms-with-data mode, the selection stays.
        if (auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(message.get()); jump != nullptr && m_formListBox)
            for (int i = 0; i < m_formListBox->getCount(); ++i) {
                const auto* row = static_cast<const FormDataDescriptor*>(m_formListBox->getItemObject(i));
                if (row != nullptr && row->getTaxFormDescHandle().getID() == jump->jumpToFieldDesc().getFormID()) {
                    m_formListBox->setCurSel(i);
                    break;
                }
            }
        break;
    case NewFormCopyMessage:
        // An unconfirmed answer ends the round trip here, with no recalculation and no copy.
        if (auto* question = dynamic_cast<UIRetailCmdMgmt::NewFormCopyCmd*>(message.get());
            question != nullptr && question->isConfirmed())
            createFormCopy();
        break;
    default:
        break;
    }
}

} // namespace UIMgmt
