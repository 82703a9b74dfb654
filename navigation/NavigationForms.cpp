// The main window between the interview and the form alone: form mode, the
// copy selector of the form shown, the buttons that hide and show the form
// under the interview, and the messages the viewport follows.

#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "formpane/CopyComboBox.h"
#include "formpane/FormViewport.h"
#include "identifiers/FormIds.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/OpenFormCmd.h"
#include "mainwindow/layout/ContentContainer.h"
#include "mainwindow/layout/MavletLayoutMgr.h"
#include "mainwindow/layout/PanelContainers.h"
#include "mainwindow/layout/ToolBarContainer.h"
#include "navigation/MainNavigationViewport.h"
#include "navigation/NavigationKeys.h"
#include "navigation/StateMeterComboBox.h"
#include "navigation/ViewHandler.h"
#include "screens/help/HelpLinksViewport.h"

namespace UIMgmt {

namespace {

constexpr short kDeleteCopyCommand = 1174;

std::string withoutLeadingHyphen(std::string name) {
    if (!name.empty() && name[0] == '-')
        name.erase(0, 1);
    return name;
}

} // namespace

void MainNavigationViewport::update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) {
    MvcMgmt::MvcMessage* received = message.get();
    if (received == nullptr)
        return;
    switch (received->getId()) {
    case 1201:
        updateRefundMeter();
        repaint(nullptr);
        break;
    case CmdMgmt::DeleteCopyCmd::kId:
        onCopyDeleted(*received);
        break;
    case CmdMgmt::JumpToFieldCmd::kId:
        if (auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(received))
            onJumpToField(*jump);
        break;
    case 13:
    case 14:
        if (isFormPaneShown())
            jumpToField(false, nullptr, true);
        updateMeterReturns();
        break;
    case 17:
        commitPendingEntries();
        if (isFormPaneShown())
            jumpToField(false, nullptr, false);
        break;
    case 1247:
        if (!isFormPaneShown()) {
            DataMgmt::TaxDataStoreHandle store = dataStore();
            if (!store.isEmpty())
                store.recalc(false, true);
        }
        break;
    case 5:
    case 1178:
    case 1219:
        if (m_viewHandler != nullptr)
            m_viewHandler->update(subject, message);
        break;
    default:
        break;
    }
}

DataMgmt::FormFieldHandle MainNavigationViewport::getCurrentField() const {
    if (isFormPaneShown()) {
        DataMgmt::FormFieldHandle* field = m_formPane == nullptr ? nullptr : m_formPane->getCurrentField();
        return field == nullptr ? DataMgmt::FormFieldHandle() : *field;
    }
    return m_viewHandler == nullptr ? DataMgmt::FormFieldHandle() : m_viewHandler->getEditedField();
}

bool MainNavigationViewport::isFormPaneShown() const {
    return m_content != nullptr && m_content->isInterviewHidden();
}

bool MainNavigationViewport::commitFormPaneEdit() {
    if (!isFormPaneShown() || m_formPane == nullptr)
        return true;
    return m_formPane->endFieldEdit(2, false);
}

bool MainNavigationViewport::commitPendingEntries() {
    if (m_formPane != nullptr && !m_formPane->commitPendingEdit())
        return false;
    return m_viewHandler == nullptr || m_viewHandler->commitEditedField();
}

void MainNavigationViewport::updateInterviewToggleButtons(bool formPaneShown, bool showButtonAllowed) {
    setChildVisible(this, HideFormButton, !m_hideButtonSuppressed && formPaneShown && !m_formMode);
    if (formPaneShown) {
        setChildVisible(this, ShowFormButton, false);
    } else {
        if (m_hideButtonSuppressed)
            return;
        setChildVisible(this, ShowFormButton, showButtonAllowed);
    }
    if (m_viewHandler != nullptr)
        m_viewHandler->refocusEditedField();
}

void MainNavigationViewport::setFormPaneReplaced(bool hideFormProperty, bool hasForm, bool replaced) {
    if (m_content != nullptr)
        m_content->setFormPaneReplaced(hideFormProperty, hasForm, replaced);
    m_formPaneReplaced = replaced;
    invalidate();
    if (!m_building)
        validate();
    repaint(nullptr);
}

void MainNavigationViewport::setInterviewFormHidden(bool hidden) {
    if (m_content != nullptr)
        m_content->setFormPaneVisible(!hidden, true);
    updateInterviewToggleButtons(!hidden, true);
    validate();
    DataMgmt::TaxReturnHandle federal = federalReturn();
    if (!federal.isEmpty())
        federal.setMVInt8Property("ui_prop_show_hide_interview_form", hidden ? 1 : 0);
}

void MainNavigationViewport::setNavigationVisible(bool visible) {
    setChildVisible(this, Main_TopicButton, visible);
    if (m_tabRack != nullptr)
        m_tabRack->setVisible(visible);
    if (m_currentRack != nullptr)
        m_currentRack->setVisible(visible);
    if (!visible) {
        for (int key : {Main_FederalRefund, Main_FederalOwe, Main_StateRefund, Main_StateOwe})
            setChildVisible(this, key, false);
        if (m_meterCombo != nullptr)
            m_meterCombo->setVisible(false);
    }
    m_navigationHidden = !visible;
    if (visible) {
        // The meter shows the pictures its balances call for.
        updateRefundMeter();
        if (m_meterCombo != nullptr && m_meterCombo->getCount() > 1)
            m_meterCombo->setVisible(true);
    }
}

void MainNavigationViewport::clearCopies() {
    if (m_copyCombo != nullptr)
        UIRetailCmdMgmt::clearCopySelector(*m_copyCombo);
}

void MainNavigationViewport::setSubtitleOf(const DataMgmt::TaxFormDescHandle& form) {
    if (m_content != nullptr && !form.isEmpty())
        m_content->setPaneSubtitle(withoutLeadingHyphen(form.getMenuName()));
}

// The form's help links in the button panel; a form without any hides the
// pane.
void MainNavigationViewport::showHelpLinksOf(const DataMgmt::TaxFormDescHandle& form,
                                             const DataMgmt::TaxReturnHandle& taxReturn) {
    if (m_helpLinks == nullptr)
        return;
    const DataMgmt::DisplayListPtr links =
        form.isEmpty() ? DataMgmt::DisplayListPtr() : form.getVHLDisplayList();
    if (links.isNull()) {
        m_helpLinks->setVisible(false);
        return;
    }
    m_helpLinks->showDisplayList(links, taxReturn, false);
}

// The copies of a form in the copy selector, the given copy selected; the
// "new copy" button shows while more copies may be made.
void MainNavigationViewport::fillCopies(const DataMgmt::TaxReturnHandle& taxReturn,
                                        const DataMgmt::TaxFormDescHandle& form, int selectedCopy) {
    if (m_copyCombo == nullptr || taxReturn.isEmpty() || form.isEmpty())
        return;
    DataMgmt::TaxReturnHandle owner = taxReturn;
    const Primitives::MVImmutableFormIdentifier formId = form.getID();
    const int maximum = owner.getMaxCopies(formId);
    clearCopies();
    if (maximum == 2 && owner.isSelfSpouseForm(formId)) {
        UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Self", owner.getOrCreateForm(formId, 1));
        UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Spouse", owner.getOrCreateForm(formId, 2));
        m_copyCombo->setCurSel(static_cast<short>(selectedCopy - 1));
        setChildVisible(m_content, NewCopyButton, false);
        m_copyCombo->setVisible(true);
        return;
    }
    if (maximum <= 1) {
        m_copyCombo->setVisible(false);
        setChildVisible(m_content, NewCopyButton, false);
        return;
    }
    int entries = 0;
    for (DataMgmt::TaxFormHandleIter copies = owner.getFormCopies(formId); !copies.atEOL(); copies.next())
        UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Copy " + std::to_string(++entries),
                                      copies.getTaxFormHandle());
    m_copyCombo->setCurSel(static_cast<short>(selectedCopy - 1));
    m_copyCombo->setVisible(true);
    setChildVisible(m_content, NewCopyButton, owner.getFormCount(formId) != form.getMaxCopies());
}

// The field the data tier asks to show, in form mode: its form with the
// form's copies, its help links and the field itself.
void MainNavigationViewport::onJumpToField(CmdMgmt::JumpToFieldCmd& jump) {
    jumpToField(true, &jump, false);
    clearCopies();
    DataMgmt::TaxDataStoreHandle store = dataStore();
    if (store.isEmpty())
        return;
    store.recalc(false, false);
    const DataMgmt::FormFieldHandle field = DataMgmt::TaxDataMgrHandle::getInstance().getFormFieldOrCreate(
        store, jump.jumpToFieldDesc(), jump.getCopyNumber());
    const DataMgmt::TaxFormHandle form = field.getTaxFormHandle();
    const DataMgmt::TaxFormDescHandle descriptor = form.getDescriptorHandle();
    const DataMgmt::TaxReturnHandle taxReturn = form.getTaxReturnHandle();
    fillFormModeCopies(taxReturn, descriptor, form.getCopy());
    if (m_formPane != nullptr) {
        m_formPane->showForm(form, true);
        m_formPane->showField(&field);
    }
    setSubtitleOf(descriptor);
    showHelpLinksOf(descriptor, taxReturn);
    if (m_content != nullptr)
        m_content->setFormPaneVisible(true, true);
    relayout();
    repaint(nullptr);
}

void MainNavigationViewport::jumpToField(bool formMode, MvcMgmt::MvcMessage* jumpCommand, bool keep) {
    m_formMode = formMode;
    if (!formMode) {
        if (!keep && m_viewHandler != nullptr)
            m_viewHandler->updateFormPane();
        setChildVisible(this, HideFormButton, !(m_hideButtonSuppressed || m_formPaneReplaced));
    } else {
        if (m_content != nullptr)
            m_content->setFormPaneVisible(true, true);
        setChildVisible(this, HideFormButton, false);
        setChildVisible(this, ShowFormButton, false);
    }
    if (m_buttonPanel != nullptr)
        m_buttonPanel->setButtonsVisible(formMode);
    if (m_content != nullptr)
        m_content->setInterviewHidden(formMode);

    const bool interview = !formMode;
    if (m_tabRack != nullptr)
        m_tabRack->setVisible(interview);
    if (m_currentRack != nullptr)
        m_currentRack->setVisible(interview);
    if (m_title != nullptr)
        setChildVisible(m_title, Logo, interview);
    setChildVisible(this, Main_TopicButton, interview);
    if (m_meterCombo != nullptr)
        m_meterCombo->setVisible(interview && m_meterCombo->getCount() > 1);
    setChildVisible(m_content, BackToInterviewButton, formMode);
    if (m_toolBar != nullptr)
        m_toolBar->setVisible(formMode);
    if (m_formPane != nullptr)
        m_formPane->setReadOnly(interview);

    // The form: the field the jump names, else the interview's form, else
    // the taxpayer information.
    DataMgmt::TaxFormHandle form;
    DataMgmt::TaxFormDescHandle descriptor;
    int jumpCopy = 0;
    auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(jumpCommand);
    DataMgmt::TaxDataStoreHandle store = dataStore();
    if (jump != nullptr && !store.isEmpty()) {
        const DataMgmt::FormFieldHandle field =
            DataMgmt::TaxDataMgrHandle::getInstance().getFormFieldOrCreate(store, jump->jumpToFieldDesc(),
                                                                           jump->getCopyNumber());
        form = field.getTaxFormHandle();
        descriptor = form.getDescriptorHandle();
        jumpCopy = jump->getCopyNumber();
    } else {
        if (m_viewHandler != nullptr)
            form = m_viewHandler->getCurrentForm();
        if (form.isEmpty()) {
            DataMgmt::TaxReturnHandle federal = federalReturn();
            if (!federal.isEmpty())
                descriptor = federal.getTaxFormDescriptor(FormIds::Form92);
        } else {
            descriptor = form.getDescriptorHandle();
        }
    }

    if (interview) {
        if (m_model != nullptr)
            m_model->setCommandEnabled(kDeleteCopyCommand, false);
        if (m_helpLinks != nullptr && m_viewHandler != nullptr && m_viewHandler->getHelpLinks().isNull())
            m_helpLinks->setVisible(false);
        clearCopies();
        if (m_copyCombo != nullptr && m_copyCombo->isVisible())
            m_copyCombo->setVisible(false);
        setChildVisible(m_content, NewCopyButton, false);
        if (!keep && !form.isEmpty() && m_viewHandler != nullptr)
            m_viewHandler->showFormCopy(form.getID(), form.getCopy());
    } else {
        const bool worksheets = m_formPane != nullptr && m_formPane->areMiniWorksheetsShown();
        if (m_toolBar != nullptr) {
            setChildVisible(m_toolBar, HideWorksheetsTool, worksheets);
            setChildVisible(m_toolBar, ShowWorksheetsTool, !worksheets);
        }
        if (m_model != nullptr)
            m_model->setCommandEnabled(kDeleteCopyCommand, true);
        setSubtitleOf(descriptor);
        DataMgmt::TaxReturnHandle taxReturn;
        if (jump != nullptr && !form.isEmpty())
            taxReturn = form.getTaxReturnHandle();
        else if (m_viewHandler != nullptr)
            taxReturn = m_viewHandler->getCurrentReturn();
        showHelpLinksOf(descriptor, m_model == nullptr ? taxReturn : m_model->getCurrentReturn());
        fillFormModeCopies(taxReturn, descriptor, jumpCopy);
    }

    relayout();
    if (formMode && m_formPane != nullptr)
        m_formPane->requestFocus();
}

void MainNavigationViewport::fillFormModeCopies(const DataMgmt::TaxReturnHandle& taxReturn,
                                                const DataMgmt::TaxFormDescHandle& descriptor, int jumpCopy) {
    if (m_copyCombo == nullptr || taxReturn.isEmpty() || descriptor.isEmpty())
        return;
    DataMgmt::TaxReturnHandle owner = taxReturn;
    const Primitives::MVImmutableFormIdentifier formId = descriptor.getID();
    const int maximum = descriptor.getMaxCopies();
    if (maximum == 1) {
        clearCopies();
        UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Copy 1", owner.getOrCreateForm(formId, 1));
        m_copyCombo->setCurSel(0);
        setChildVisible(m_content, NewCopyButton, false);
        m_copyCombo->setVisible(false);
        return;
    }
    if (maximum == 2 && owner.isSelfSpouseForm(formId)) {
        int copy = jumpCopy;
        if (copy == 0 && m_formPane != nullptr)
            copy = m_formPane->getForm().isEmpty() ? 1 : m_formPane->getForm().getCopy();
        fillCopies(owner, descriptor, copy);
        return;
    }
    if (maximum > 1) {
        clearCopies();
        int entries = 0;
        for (DataMgmt::TaxFormHandleIter copies = owner.getFormCopies(formId); !copies.atEOL(); copies.next())
            UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Copy " + std::to_string(++entries),
                                          copies.getTaxFormHandle());
        int copy = jumpCopy;
        if (copy == 0) {
            copy = 1;
            Primitives::MVImmutableIdentifier field(1);
            const int pageCopy = m_viewHandler == nullptr ? 1 : m_viewHandler->getFormCopy();
            owner.mapFormField(formId, pageCopy, Primitives::MVImmutableIdentifier(1), copy, field);
        }
        m_copyCombo->setCurSel(static_cast<short>(copy - 1));
        m_copyCombo->setVisible(true);
        setChildVisible(m_content, NewCopyButton, owner.getFormCount(formId) != maximum);
    }
}

void MainNavigationViewport::onCopyDeleted(MvcMgmt::MvcMessage& message) {
    auto* deleted = dynamic_cast<CmdMgmt::DeleteCopyCmd*>(&message);
    if (deleted == nullptr || m_copyCombo == nullptr)
        return;
    DataMgmt::TaxReturnHandle taxReturn = deleted->getTaxReturnHandle();
    const DataMgmt::TaxFormDescHandle descriptor = deleted->getTaxFormDescHandle();
    const Primitives::MVImmutableFormIdentifier formId = descriptor.getID();
    const int count = taxReturn.getFormCount(formId);
    if (count == 0) {
        if (m_model != nullptr)
            m_model->closeFormPane();
        return;
    }
    const int deletedCopy = deleted->getCopyNumber();
    const bool closing = [&] {
        if (taxReturn.getMaxCopies(formId) == 2 && taxReturn.isSelfSpouseForm(formId)) {
            const std::string first = m_copyCombo->getCount() > 0 ? m_copyCombo->getString(0) : "";
            clearCopies();
            if (deletedCopy == 2 && first != "Spouse") {
                UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Self", taxReturn.getOrCreateForm(formId, 1));
            } else if (deletedCopy != 2 && first == "Self") {
                UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Spouse", taxReturn.getOrCreateForm(formId, 2));
            } else {
                m_copyCombo->setVisible(false);
                return true;
            }
            m_copyCombo->setCurSel(0);
            m_copyCombo->setVisible(true);
            if (m_formPane != nullptr)
                m_formPane->showForm(*static_cast<DataMgmt::TaxFormHandle*>(m_copyCombo->getItemObject(0)),
                                     true);
            return false;
        }
        clearCopies();
        int entries = 0;
        for (DataMgmt::TaxFormHandleIter copies = taxReturn.getFormCopies(formId); !copies.atEOL();
             copies.next())
            UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Copy " + std::to_string(++entries),
                                          copies.getTaxFormHandle());
        const int shown = deletedCopy <= entries ? deletedCopy : entries;
        m_copyCombo->setCurSel(static_cast<short>(shown - 1));
        if (m_formPane != nullptr)
            m_formPane->showForm(taxReturn.getTaxForm(formId, shown), true);
        setChildVisible(m_content, NewCopyButton,
                        taxReturn.getFormCount(formId) != descriptor.getMaxCopies());
        relayout();
        return false;
    }();
    if (closing && m_model != nullptr)
        m_model->closeFormPane();
    // The copy list and the new-copy button belong to form mode: in the
    // interview they stay empty and hidden, as the interview's layout has no
    // place for them (a copy deleted from an interview page).
    if (!m_formMode) {
        clearCopies();
        m_copyCombo->setVisible(false);
        setChildVisible(m_content, NewCopyButton, false);
    }
    DataMgmt::TaxDataStoreHandle store = dataStore();
    if (!store.isEmpty())
        store.recalc(false, true);
}

DataMgmt::TaxFormHandle MainNavigationViewport::getDisplayedForm() const {
    return m_formPane == nullptr ? DataMgmt::TaxFormHandle() : m_formPane->getForm();
}

int MainNavigationViewport::getFormCopyCount() const {
    return m_copyCombo == nullptr ? 0 : m_copyCombo->getCount();
}

DataMgmt::TaxFormHandle MainNavigationViewport::getSelectedFormCopy() const {
    if (m_copyCombo == nullptr)
        return DataMgmt::TaxFormHandle();
    const int selected = m_copyCombo->getCurSel();
    const auto* form =
        selected < 0 ? nullptr : static_cast<DataMgmt::TaxFormHandle*>(m_copyCombo->getItemObject(selected));
    return form == nullptr ? getDisplayedForm() : *form;
}

void MainNavigationViewport::showCreatedFormCopy(const DataMgmt::TaxFormHandle& form) {
    if (m_viewHandler != nullptr)
        m_viewHandler->skipNextPage();
    if (m_copyCombo != nullptr) {
        UIRetailCmdMgmt::addCopyEntry(*m_copyCombo, "Copy " + std::to_string(m_copyCombo->getCount() + 1),
                                      form);
        m_copyCombo->setCurSel(static_cast<short>(m_copyCombo->getCount() - 1));
    }
    if (m_formPane != nullptr)
        m_formPane->showForm(form, m_formPane->areMiniWorksheetsShown());
    const DataMgmt::TaxFormDescHandle descriptor = form.getDescriptorHandle();
    setSubtitleOf(descriptor);
    if (m_copyCombo != nullptr && descriptor.getMaxCopies() == m_copyCombo->getCount())
        setChildVisible(m_content, NewCopyButton, false);
    relayout();
}

void MainNavigationViewport::copySelected(int index) {
    if (m_copyCombo == nullptr || index < 0 || index >= m_copyCombo->getCount())
        return;
    const auto* form =
        static_cast<DataMgmt::TaxFormHandle*>(m_copyCombo->getItemObject(static_cast<unsigned short>(index)));
    if (form == nullptr)
        return;
    if (m_formPane != nullptr)
        m_formPane->showForm(*form, m_formPane->areMiniWorksheetsShown());
    setSubtitleOf(form->getDescriptorHandle());
    repaint(nullptr);
}

} // namespace UIMgmt
