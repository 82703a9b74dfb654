#include "mainwindow/OpenFormCmd.h"

#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "mainwindow/layout/ContentContainer.h"
#include "formpane/CopyComboBox.h"
#include "formpane/FormViewport.h"
#include "toolkit/mvc/MvcViewport.h"

namespace UIRetailCmdMgmt {

namespace {

enum Key {
    TabBar = 6,
    FormPane = 6001,
    FormTools = 6005,
    OpenSelectedForm = 6033,
    CloseForm = 6034,
    CloseFormsCentral = 6024,
    HideWorksheets = 6036,
    ShowWorksheets = 6035,
    PrintForm = 6029,
    NewCopy = 6041,
    FormsCentralListChoice = 6094,
    FormsCentralListChoice2 = 6095,
};

MvcMgmt::MvcComponent* child(MvcMgmt::MvcContainer* container, int key) {
    return container == nullptr ? nullptr : container->getWithKey(key).get();
}

void setVisible(MvcMgmt::MvcComponent* component, bool visible) {
    if (component != nullptr)
        component->setVisible(visible);
}

void setEnabled(MvcMgmt::MvcComponent* component, bool enabled) {
    if (component != nullptr)
        component->setEnabled(enabled);
}

// The menu name without the leading hyphen some forms' names carry.
std::string formTitle(const DataMgmt::TaxFormDescHandle& form) {
    std::string name = form.getMenuName();
    if (!name.empty() && name[0] == '-')
        name.erase(0, 1);
    return name;
}

} // namespace

void clearCopySelector(UIMgmt::CopyComboBox& selector) {
    for (int i = 0; i < selector.getCount(); ++i)
        delete static_cast<DataMgmt::TaxFormHandle*>(selector.getItemObject(static_cast<unsigned short>(i)));
    selector.resetContent();
}

void addCopyEntry(UIMgmt::CopyComboBox& selector, const std::string& label,
                  const DataMgmt::TaxFormHandle& form) {
    const short index = selector.addString(label);
    if (index >= 0)
        selector.setItemObject(static_cast<unsigned short>(index), new DataMgmt::TaxFormHandle(form));
}

OpenFormCmd::OpenFormCmd(UIMgmt::CopyComboBox* copySelector, UIMgmt::ContentContainer* contentContainer,
                         MvcMgmt::MvcViewport* viewport, const DataMgmt::TaxDataStoreHandle& store,
                         const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                         std::uint16_t copyNumber)
    : RetailCmd(1192, "OpenFormCmd", 0), copySelector(copySelector), contentContainer(contentContainer),
      viewport(viewport), dataStore(store), formDescriptor(form), taxReturn(taxReturn),
      copyNumber(copyNumber) {}

OpenFormCmd::OpenFormCmd(UIMgmt::CopyComboBox* copySelector, MvcMgmt::MvcContainer* errorContainer,
                         MvcMgmt::MvcViewport* viewport, const DataMgmt::TaxDataStoreHandle& store,
                         const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                         std::uint16_t copyNumber)
    : RetailCmd(1192, "OpenFormCmd", 0), copySelector(copySelector), errorContainer(errorContainer),
      viewport(viewport), dataStore(store), formDescriptor(form), taxReturn(taxReturn),
      copyNumber(copyNumber) {}

OpenFormCmd::OpenFormCmd(UIMgmt::CopyComboBox* copySelector, MvcMgmt::MvcContainer* formsCentralContainer,
                         MvcMgmt::MvcViewport* viewport, MvcMgmt::MvcComponent* formsList,
                         const DataMgmt::TaxDataStoreHandle& store,
                         const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                         std::uint16_t copyNumber)
    : RetailCmd(1192, "OpenFormCmd", 0), copySelector(copySelector),
      formsCentralContainer(formsCentralContainer), viewport(viewport), formsList(formsList),
      dataStore(store), formDescriptor(form), taxReturn(taxReturn), copyNumber(copyNumber) {}

MvcMgmt::MvcContainer* OpenFormCmd::ownContainer() const {
    if (formsCentralContainer != nullptr)
        return formsCentralContainer;
    if (contentContainer != nullptr)
        return contentContainer;
    return errorContainer;
}

void OpenFormCmd::act() {
    const Primitives::MVImmutableFormIdentifier formId = formDescriptor.getID();
    setVisible(child(viewport, TabBar), false);
    auto* pane = dynamic_cast<UIMgmt::FormViewport*>(child(viewport, FormPane));

    if (!taxReturn.formExists(formId, copyNumber)) {
        DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(formDescriptor);
        // A new copy is figured before it is shown: the field editor takes
        // the text of the field it is placed on when the form is shown, and
        // a worksheet's first field is a figured one.
        dataStore.recalc(false, true);
    }
    const bool worksheets = pane != nullptr && pane->areMiniWorksheetsShown();
    if (pane != nullptr)
        pane->showForm(taxReturn.getTaxForm(formId, copyNumber), worksheets);
    dataStore.recalc(false, true);
    if (pane != nullptr)
        dataStore.calcForm(pane->getForm());

    setVisible(formsList, false);
    if (pane != nullptr) {
        pane->setEnabled(true);
        pane->setVisible(true);
        pane->requestFocus();
    }

    auto* tools = dynamic_cast<MvcMgmt::MvcContainer*>(child(viewport, FormTools));
    setEnabled(child(tools, OpenSelectedForm), false);
    setVisible(child(tools, CloseForm), true);
    setVisible(child(tools, CloseFormsCentral), false);
    MvcMgmt::MvcComponent* worksheetButton = child(tools, worksheets ? HideWorksheets : ShowWorksheets);
    setEnabled(worksheetButton, true);
    setVisible(worksheetButton, true);
    setEnabled(child(tools, PrintForm), true);

    UIMgmt::CopySelectorLayout* layout = nullptr;
    if (formsCentralContainer != nullptr) {
        setVisible(child(formsCentralContainer, FormsCentralListChoice), false);
        setVisible(child(formsCentralContainer, FormsCentralListChoice2), false);
        layout = dynamic_cast<UIMgmt::CopySelectorLayout*>(viewport->getLayout());
    }
    fillCopySelector(child(ownContainer(), NewCopy), layout);
    setTitle();

    viewport->invalidate();
    viewport->validate();
    viewport->repaint(nullptr);
}

void OpenFormCmd::fillCopySelector(MvcMgmt::MvcComponent* newCopyButton, UIMgmt::CopySelectorLayout* layout) {
    const Primitives::MVImmutableFormIdentifier formId = formDescriptor.getID();
    const int maximum = taxReturn.getMaxCopies(formId);
    auto setLayoutFlag = [layout](bool shown) {
        if (layout != nullptr)
            layout->setCopySelectorShown(shown);
    };
    auto ensureCopy = [&](int copy) {
        if (!taxReturn.formExists(formId, copy))
            DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(formDescriptor);
    };
    if (maximum == 0) {
        // A form that keeps no copies of its own: the selector says nothing
        // about it and is emptied, so that printing and deleting act on the
        // form shown.
        if (copySelector != nullptr)
            clearCopySelector(*copySelector);
        setLayoutFlag(false);
        setVisible(copySelector, false);
        setVisible(newCopyButton, false);
        return;
    }
    if (copySelector == nullptr)
        return;
    clearCopySelector(*copySelector);
    if (maximum == 1) {
        ensureCopy(1);
        addCopyEntry(*copySelector, "Copy 1", taxReturn.getOrCreateForm(formId, 1));
        copySelector->setCurSel(0);
        setVisible(newCopyButton, false);
        setVisible(copySelector, false);
        setLayoutFlag(false);
        return;
    }
    if (maximum == 2 && taxReturn.isSelfSpouseForm(formId)) {
        for (int copy = 1; copy <= 2; ++copy) {
            ensureCopy(copy);
            addCopyEntry(*copySelector, copy == 1 ? "Self" : "Spouse",
                         taxReturn.getOrCreateForm(formId, copy));
        }
        copySelector->setCurSel(static_cast<short>(copyNumber - 1));
        setVisible(newCopyButton, false);
        setVisible(copySelector, true);
        setLayoutFlag(true);
        return;
    }
    int entries = 0;
    for (DataMgmt::TaxFormHandleIter copies = taxReturn.getFormCopies(formId); !copies.atEOL(); copies.next())
        addCopyEntry(*copySelector, "Copy " + std::to_string(++entries), copies.getTaxFormHandle());
    copySelector->setCurSel(static_cast<short>(copyNumber - 1));
    setLayoutFlag(true);
    setVisible(copySelector, true);
    setVisible(newCopyButton, entries != maximum);
}

void OpenFormCmd::setTitle() {
    const std::string title = formTitle(formDescriptor);
    if (formsCentralContainer != nullptr) {
        if (auto* holder = dynamic_cast<UIMgmt::FormTitleHolder*>(formsCentralContainer))
            holder->setFormTitle(title);
    } else if (contentContainer != nullptr) {
        contentContainer->setPaneSubtitle(title);
    } else if (auto* holder = dynamic_cast<UIMgmt::FormTitleHolder*>(errorContainer)) {
        holder->setFormTitle(title);
    }
}

} // namespace UIRetailCmdMgmt
