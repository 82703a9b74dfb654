#pragma once

#include <string>

#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandle.h"

namespace ControlMgmt {
class TopicListBox;
class Viewport;
} // namespace ControlMgmt
namespace MvcMgmt {
class MvcMessage;
class MvcObserver;
} // namespace MvcMgmt

namespace UIMgmt {

class ContentContainer;
class CopyComboBox;
class FormViewport;

// The main window's viewport as the main presentation model and the
// secondary windows see it: selecting tabs and steps, reading where the user
// is, switching between the interview and the form alone, the refund meter
// and the topic navigator's list. The main window's viewport, built above
// every screen it shows, implements it.
class NavigationViewport {
public:
    virtual ~NavigationViewport() = default;

    // The viewport's observer of the data tier's jump (1185) and
    // copy-deleted (1174) messages; detached while another window owns the
    // return.
    virtual MvcMgmt::MvcObserver* getDataObserver() = 0;

    // Tabs and steps.
    virtual void selectTab(short tabId, bool showPanel) = 0;
    // Has the data tier show the topic; answers what it answered.
    virtual bool selectStepTopic(const Primitives::MVImmutableTopicIdentifier& topic) = 0;
    virtual void selectStepButton(int buttonId) = 0;
    virtual void showStepPanel(short tabId) = 0;
    virtual short getCurrentTabId() const = 0;
    virtual std::string getCurrentTabName() const = 0;
    virtual std::string getCurrentHelpTopicTag() const = 0;
    // The interview topic shown; empty before the first page.
    virtual TopicMgmt::TopicHandle getCurrentTopic() const = 0;

    // The containers and panes the commands work on.
    virtual ContentContainer* getContentContainer() = 0;
    virtual CopyComboBox* getCopyComboBox() = 0;
    virtual FormViewport* getFormViewport() = 0;

    // The field with focus: the form pane's while the form fills the
    // window, else the interview's; empty when none.
    virtual DataMgmt::FormFieldHandle getCurrentField() const = 0;
    // Whether the form pane fills the content area (the interview hidden).
    virtual bool isFormPaneShown() const = 0;
    // Applies the entry being edited in the form pane; false when refused.
    virtual bool commitFormPaneEdit() = 0;
    // Into form mode (the form alone) or back to the interview, at the
    // field a data-tier jump names or at the interview's form; with keep,
    // the interview's form pane is left as it is.
    virtual void jumpToField(bool formMode, MvcMgmt::MvcMessage* jumpCommand, bool keep) = 0;
    // Hides or shows the form pane under the interview.
    virtual void setInterviewFormHidden(bool hidden) = 0;

    // The form shown in the form pane, the number of entries of its copy
    // selector and the form of the selector's selected entry.
    virtual DataMgmt::TaxFormHandle getDisplayedForm() const = 0;
    virtual int getFormCopyCount() const = 0;
    virtual DataMgmt::TaxFormHandle getSelectedFormCopy() const = 0;
    // Shows a copy the user just asked for.
    virtual void showCreatedFormCopy(const DataMgmt::TaxFormHandle& form) = 0;

    // The refund meter.
    virtual void updateRefundMeter() = 0;
    virtual void updateMeterReturns() = 0;

    // The topic navigator window's list, kept in step with the interview
    // while it is open (a null list detaches it). The topic set here is the
    // one selected when the next list attaches.
    virtual void attachTopicNavigator(ControlMgmt::TopicListBox* list, ControlMgmt::Viewport* navigator) = 0;
    virtual void refreshTopicNavigator() = 0;
    // Lists only the topics of that status (-1: all).
    virtual void filterTopicNavigator(int status) = 0;
    virtual void setNavigatorTopic(const Primitives::MVImmutableTopicIdentifier& topic) = 0;
    // Closes the topic navigator through the main model.
    virtual void closeNavigator() = 0;
};

} // namespace UIMgmt
