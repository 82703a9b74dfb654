#pragma once

#include <cstdint>
#include <string>

#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "commands/RetailCmd.h"

namespace MvcMgmt {
class MvcComponent;
class MvcContainer;
class MvcViewport;
} // namespace MvcMgmt

namespace UIMgmt {
class ContentContainer;
class CopyComboBox;

// A window's container that shows the name of the form in its form pane:
// the Error Check window's header and Forms Central's form container.
class FormTitleHolder {
public:
    virtual ~FormTitleHolder() = default;
    virtual void setFormTitle(const std::string& title) = 0;
};

// A window layout with a row for the copy selector (Forms Central's).
class CopySelectorLayout {
public:
    virtual ~CopySelectorLayout() = default;
    virtual void setCopySelectorShown(bool shown) = 0;
};
} // namespace UIMgmt

namespace UIRetailCmdMgmt {

// Shows a copy of a form in a window's form pane (the viewport's child 6001)
// and brings the window's form tools (6005) and copy selector in line with
// it: a missing copy is made first, the tab bar (6) goes, the copy selector
// lists the copies of the form and the "new copy" button (6041 of the
// window's container) shows while more copies may be made. Which window it
// serves follows from the container it is given: the main window's content
// container, the Error Check window's container or Forms Central's form
// container (with its forms list, hidden while a form is shown).
class OpenFormCmd : public RetailCmd {
public:
    OpenFormCmd(UIMgmt::CopyComboBox* copySelector, UIMgmt::ContentContainer* contentContainer,
                MvcMgmt::MvcViewport* viewport, const DataMgmt::TaxDataStoreHandle& store,
                const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                std::uint16_t copyNumber);
    OpenFormCmd(UIMgmt::CopyComboBox* copySelector, MvcMgmt::MvcContainer* errorContainer,
                MvcMgmt::MvcViewport* viewport, const DataMgmt::TaxDataStoreHandle& store,
                const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                std::uint16_t copyNumber);
    OpenFormCmd(UIMgmt::CopyComboBox* copySelector, MvcMgmt::MvcContainer* formsCentralContainer,
                MvcMgmt::MvcViewport* viewport, MvcMgmt::MvcComponent* formsList,
                const DataMgmt::TaxDataStoreHandle& store, const DataMgmt::TaxReturnHandle& taxReturn,
                const DataMgmt::TaxFormDescHandle& form, std::uint16_t copyNumber);

protected:
    void act() override;

private:
    MvcMgmt::MvcContainer* ownContainer() const;
    void fillCopySelector(MvcMgmt::MvcComponent* newCopyButton, UIMgmt::CopySelectorLayout* layout);
    void setTitle();

    UIMgmt::CopyComboBox* copySelector;
    MvcMgmt::MvcContainer* errorContainer = nullptr;
    MvcMgmt::MvcContainer* formsCentralContainer = nullptr;
    UIMgmt::ContentContainer* contentContainer = nullptr;
    MvcMgmt::MvcViewport* viewport;
    MvcMgmt::MvcComponent* formsList = nullptr;
    DataMgmt::TaxDataStoreHandle dataStore;
    DataMgmt::TaxFormDescHandle formDescriptor;
    DataMgmt::TaxReturnHandle taxReturn;
    std::uint16_t copyNumber;
};

// Releases the form copies a copy selector holds as item objects and
// empties it.
void clearCopySelector(UIMgmt::CopyComboBox& selector);
// Appends an entry with a heap copy of the form as item object.
void addCopyEntry(UIMgmt::CopyComboBox& selector, const std::string& label,
                  const DataMgmt::TaxFormHandle& form);

} // namespace UIRetailCmdMgmt
