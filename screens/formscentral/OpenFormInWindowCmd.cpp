/*
 * Runs one command that brings a form copy up in a window and sets the surrounding controls to
 * match. act() looks components up by numeric key under the viewport, loads the copy into the form
 * pane, then adjusts the tools, the copy selector and the title before laying out and repainting.
 * Which constructor ran decides the window: a form container or an error container is set, and the
 * steps that belong to one window test for it.
 */
#include "screens/formscentral/OpenFormInWindowCmd.h"

#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "formpane/FormViewport.h"
#include "screens/ComponentHelpers.h"
#include "screens/errorcheck/ErrorContainer.h"
#include "screens/formscentral/CopySelectorItems.h"
#include "screens/formscentral/FormContainer.h"
#include "toolkit/controls/ComboBox.h"
#include "toolkit/mvc/MvcViewport.h"

namespace UIMgmt {

namespace {

// A null container gives a null component, so a failed cast or lookup can be passed straight into
// the next lookup. The pointer returned is only borrowed.
MvcMgmt::MvcComponent* keyed(MvcMgmt::MvcContainer* container, int key) {
    return container != nullptr ? container->getWithKey(key).get() : nullptr;
}

} // namespace

// Leaves the form container and the forms list null, which makes act() skip the layout row and put
// the title in the subtitle.
OpenFormInWindowCmd::OpenFormInWindowCmd(ControlMgmt::ComboBox* copySelector, ErrorContainer* errorContainer,
                                         MvcMgmt::MvcViewport* viewport, const DataMgmt::TaxDataStoreHandle& store,
                                         const DataMgmt::TaxReturnHandle& taxReturn,
                                         const DataMgmt::TaxFormDescHandle& form, int copy)
    : RetailCmd(kId, "OpenFormCmd", 0), m_copySelector(copySelector), m_errorContainer(errorContainer),
      m_viewport(viewport), m_store(store), m_return(taxReturn), m_form(form), m_copy(copy) {}

// Leaves the error container null; a non-null form container is what act() tests to tell the two
// windows apart.
OpenFormInWindowCmd::OpenFormInWindowCmd(ControlMgmt::ComboBox* copySelector, FormContainer* formContainer,
                                         MvcMgmt::MvcViewport* viewport, MvcMgmt::MvcComponent* formsList,
                                         const DataMgmt::TaxDataStoreHandle& store,
                                         const DataMgmt::TaxReturnHandle& taxReturn,
                                         const DataMgmt::TaxFormDescHandle& form, int copy)
    : RetailCmd(kId, "OpenFormCmd", 0), m_copySelector(copySelector), m_formContainer(formContainer),
      m_viewport(viewport), m_formsList(formsList), m_store(store), m_return(taxReturn), m_form(form),
      m_copy(copy) {}

void OpenFormInWindowCmd::act() {
    const Primitives::MVImmutableFormIdentifier id = m_form.getID();
    show(keyed(m_viewport, 6), false);
    auto* pane = dynamic_cast<FormViewport*>(keyed(m_viewport, 6001));
    // The copy has to be made before the pane asks the return for it below.
    if (!m_return.formExists(id, m_copy))
        DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(m_form);
    // Passing the pane's own current setting back keeps the mini worksheets as they were when the
    // form changes.
    if (pane != nullptr)
        pane->showForm(m_return.getTaxForm(id, m_copy), pane->areMiniWorksheetsShown());
    m_store.recalc(false, true);
    show(m_formsList, false);
    if (pane != nullptr) {
        pane->setEnabled(true);
        pane->setVisible(true);
        pane->requestFocus();
    }

    auto* tools = dynamic_cast<MvcMgmt::MvcContainer*>(keyed(m_viewport, 6005));
    enable(keyed(tools, 6033), false);
    show(keyed(tools, 6034), true);
    show(keyed(tools, 6024), false);
    const bool miniWorksheets = pane != nullptr && pane->areMiniWorksheetsShown();
    // Picks one of two buttons by the pane's state: 6036 while mini worksheets are shown, 6035
    // otherwise or when there is no pane.
    MvcMgmt::MvcComponent* switchButton = keyed(tools, miniWorksheets ? 6036 : 6035);
    enable(switchButton, true);
    show(switchButton, true);
    enable(keyed(tools, 6029), true);

    // The new copy button is looked up in whichever container the constructor was given.
    MvcMgmt::MvcContainer* container = m_formContainer;
    if (container == nullptr)
        container = m_errorContainer;
    if (m_formContainer != nullptr) {
        show(keyed(m_formContainer, 6094), false);
        show(keyed(m_formContainer, 6095), false);
    }
    // The answer is needed by the layout manager, which must know whether to leave room for the
    // copy row before validate() runs.
    const bool copyRow = fillCopySelector(keyed(container, 6041));
    if (m_formContainer != nullptr) {
        if (auto* layout = dynamic_cast<FormsCentralLayoutMgr*>(m_viewport->getLayout()))
            layout->setCopyRowShown(copyRow);
    }

    const std::string title = formTitle(m_form.getMenuName());
    if (m_formContainer != nullptr)
        m_formContainer->setTitle(title);
    else if (m_errorContainer != nullptr)
        m_errorContainer->setSubtitle(title);
    // Layout comes before painting, so the repaint uses the positions that follow from the
    // components shown and hidden above.
    m_viewport->invalidate();
    m_viewport->validate();
    m_viewport->repaint(nullptr);
}

bool OpenFormInWindowCmd::fillCopySelector(MvcMgmt::MvcComponent* newCopyButton) {
    const Primitives::MVImmutableFormIdentifier id = m_form.getID();
    const int maximum = m_return.getMaxCopies(id);
    // With no copies allowed or no selector there is nothing to choose, so the row stays hidden.
    if (maximum <= 0 || m_copySelector == nullptr) {
        show(m_copySelector, false);
        show(newCopyButton, false);
        return false;
    }
    clearCopySelector(*m_copySelector);
    // The single copy is still put in the selector and selected, although the selector is hidden.
    if (maximum == 1) {
        addCopyItem(*m_copySelector, copyLabel(1), m_return.getOrCreateForm(id, 1));
        m_copySelector->setCurSel(0);
        show(newCopyButton, false);
        show(m_copySelector, false);
        return false;
    }
    // Both entries are created on demand, so the list has two items even when only one copy
    // existed.
    if (maximum == 2 && m_return.isSelfSpouseForm(id)) {
        addCopyItem(*m_copySelector, "Self", m_return.getOrCreateForm(id, 1));
        addCopyItem(*m_copySelector, "Spouse", m_return.getOrCreateForm(id, 2));
        // Copy numbers start at 1 and list positions at 0, so copy 2 selects position 1.
        m_copySelector->setCurSel(static_cast<short>(m_copy - 1));
        show(newCopyButton, false);
        show(m_copySelector, true);
        return true;
    }
    // Counts the existing copies while labelling them in iteration order. The count then decides
    // the button: 3 copies of a maximum of 5 show it, 5 of 5 hide it.
    int count = 0;
    for (DataMgmt::TaxFormHandleIter copies = m_return.getFormCopies(id); !copies.atEOL(); copies.next())
        addCopyItem(*m_copySelector, copyLabel(++count), copies.getTaxFormHandle());
    m_copySelector->setCurSel(static_cast<short>(m_copy - 1));
    show(m_copySelector, true);
    show(newCopyButton, count != maximum);
    return true;
}

} // namespace UIMgmt
