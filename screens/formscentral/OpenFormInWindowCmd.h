#pragma once

#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "commands/RetailCmd.h"

namespace ControlMgmt {
class ComboBox;
}
namespace MvcMgmt {
class MvcComponent;
class MvcContainer;
class MvcViewport;
} // namespace MvcMgmt

namespace UIMgmt {

class ErrorContainer;
class FormContainer;

// Shows a copy of a form in the form pane of the Error Check window or of
// Forms Central (1192, "OpenFormCmd"): hides the return tabs (and Forms
// Central's list and radio buttons), makes the copy when it is missing,
// shows it, sets the form tools, fills the copy selector ("Copy 1", "Self"
// and "Spouse", or "Copy n" per copy) and titles the form. The windows
// observe 1192 to learn that a form is shown.
class OpenFormInWindowCmd : public UIRetailCmdMgmt::RetailCmd {
public:
    static constexpr short kId = 1192;

    // The Error Check window.
    OpenFormInWindowCmd(ControlMgmt::ComboBox* copySelector, ErrorContainer* errorContainer,
                        MvcMgmt::MvcViewport* viewport, const DataMgmt::TaxDataStoreHandle& store,
                        const DataMgmt::TaxReturnHandle& taxReturn, const DataMgmt::TaxFormDescHandle& form,
                        int copy);
    // Forms Central, with its list of forms.
    OpenFormInWindowCmd(ControlMgmt::ComboBox* copySelector, FormContainer* formContainer,
                        MvcMgmt::MvcViewport* viewport, MvcMgmt::MvcComponent* formsList,
                        const DataMgmt::TaxDataStoreHandle& store, const DataMgmt::TaxReturnHandle& taxReturn,
                        const DataMgmt::TaxFormDescHandle& form, int copy);

protected:
    void act() override;

private:
    // Fills the selector; answers whether the copy row is shown.
    bool fillCopySelector(MvcMgmt::MvcComponent* newCopyButton);

    ControlMgmt::ComboBox* m_copySelector;
    ErrorContainer* m_errorContainer = nullptr;
    FormContainer* m_formContainer = nullptr;
    MvcMgmt::MvcViewport* m_viewport;
    MvcMgmt::MvcComponent* m_formsList = nullptr;
    DataMgmt::TaxDataStoreHandle m_store;
    DataMgmt::TaxReturnHandle m_return;
    DataMgmt::TaxFormDescHandle m_form;
    int m_copy;
};

} // namespace UIMgmt
