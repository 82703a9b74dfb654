#pragma once

#include <string>

#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"

namespace MvcMgmt {
class MvcMessage;
class MvcObserver;
} // namespace MvcMgmt

namespace UIMgmt {

// What the main presentation model asks of the main window's viewport. The
// viewport builds the window and follows the interview; the model only
// selects tabs and steps, reads where the user is and switches the form
// pane. The window's viewport implements it.
class NavigationViewport {
public:
    virtual ~NavigationViewport() = default;

    // The viewport's observer of the data tier's jump (1185) and
    // copy-deleted (1174) messages; detached while another window owns the
    // return.
    virtual MvcMgmt::MvcObserver* getDataObserver() = 0;

    virtual void selectTab(short tabId, bool notify) = 0;
    virtual short getCurrentTabId() const = 0;
    virtual std::string getCurrentTabName() const = 0;
    virtual std::string getCurrentHelpTopicTag() const = 0;
    virtual void selectStepButton(int buttonId) = 0;
    // The topic the topic navigator opens at.
    virtual void setNavigatorTopic(const Primitives::MVImmutableTopicIdentifier& topic) = 0;
    virtual void updateRefundMeter() = 0;

    // The field focused in the form pane; empty when none.
    virtual DataMgmt::FormFieldHandle getCurrentField() const = 0;
    virtual bool isFormPaneShown() const = 0;
    // Applies the entry being edited in the form pane; false when refused.
    virtual bool commitFormPaneEdit() = 0;
    // Shows (true) or closes the form pane at the current interview field.
    virtual void jumpToField(bool formPane, MvcMgmt::MvcMessage* command, bool flag) = 0;
    virtual void setInterviewFormHidden(bool hidden) = 0;

    // The form shown in the form pane, the number of entries of its copy
    // selector and the form of the selector's selected entry.
    virtual DataMgmt::TaxFormHandle getDisplayedForm() const = 0;
    virtual int getFormCopyCount() const = 0;
    virtual DataMgmt::TaxFormHandle getSelectedFormCopy() const = 0;
    // Shows a copy the user just asked for.
    virtual void showCreatedFormCopy(const DataMgmt::TaxFormHandle& form) = 0;
};

} // namespace UIMgmt
