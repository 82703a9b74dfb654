#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/mvc/MvcObserver.h"
#include "datatier/model/DisplayList.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/topics/TopicHandle.h"
#include "html/HtmlPtrs.h"
#include "html/elements/MVFormFieldElement.h"
#include "html/elements/MVMultiFileSelect.h"
#include "html/elements/MVMultiInstanceSelect.h"
#include "html/elements/PageLinkElements.h"

namespace ControlMgmt {
class Viewport;
class WebBrowser2;
} // namespace ControlMgmt
namespace GlyphMgmt {
class FormSyncInfoPtr;
}
namespace MvcMgmt {
class MvcKeyEvent;
}

namespace UIMgmt {

class ContentContainer;
class ErrorCheckViewport;
class FormViewport;
class HelpLinksViewport;
class InterviewFieldEditor;
class MainNavigationViewport;
class MavletPresentationModel;
class ReportViewport;

// Keeps the main window's interview area in step with the data tier: it
// shows each new interview page the data tier announces, binds the page to
// the return's fields, commits what the user types through its field
// editor, moves the interview on the page's buttons and follows the
// messages about edits, audits, reports and printing.
class ViewHandler : public MvcMgmt::MvcObserver {
public:
    ViewHandler(MainNavigationViewport* viewport, HelpLinksViewport* helpLinks,
                ControlMgmt::WebBrowser2* interviewBrowser, ControlMgmt::WebBrowser2* reportBrowser,
                FormViewport* formPane, ErrorCheckViewport* errorPane);
    ViewHandler(const ViewHandler&) = delete;
    ViewHandler& operator=(const ViewHandler&) = delete;
    ~ViewHandler() override;

    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;
    virtual void setPresentationModel(MavletPresentationModel* model) { m_model = model; }
    virtual MavletPresentationModel* getPresentationModel() const { return m_model; }
    virtual short getPageValue() const { return m_pageValue; }
    virtual void setPrintableReport(bool printable);
    virtual void setReportPaneInset(bool inset);
    virtual void setFormPaneVisible(bool visible, bool offerShowButton);
    virtual void setHideButtonSuppressed(bool suppressed);
    // Shows or hides the form pane for the current topic.
    virtual void updateFormPane();
    virtual void setInterviewTopic(TopicMgmt::TopicHandle& topic);
    virtual void refreshTopicNavigator();
    virtual void showTopic(TopicMgmt::TopicHandle& topic);
    virtual void returnHook(int, DataMgmt::TaxReturnHandle) {}
    virtual unsigned char getPageFlag() const { return m_pageFlag; }
    virtual void returnHook2(DataMgmt::TaxReturnHandle) {}
    virtual void showFormCopy(const Primitives::MVImmutableFormIdentifier& form, int copy);
    virtual void showForm(DataMgmt::TaxFormHandle form);
    virtual DataMgmt::TaxFormHandle getCurrentForm() const { return m_form; }
    virtual void setFormReadOnly(bool readOnly);
    virtual void jumpToField(bool formMode);
    virtual void setFormPaneReplaced(bool hideFormProperty, bool hasForm, bool replaced);
    virtual bool isInterviewHidden() const;
    virtual void textHook(std::string, int) {}
    virtual void setFormCopy(short copy) { m_formCopy = copy; }
    virtual short getFormCopy() const { return m_formCopy; }
    virtual std::string getNextButtonLabel() const { return "Next"; }
    virtual void setSecondaryCopy(short copy) { m_secondaryCopy = copy; }
    virtual void setHelpLinks(const DataMgmt::DisplayListPtr& links, bool keep);
    virtual bool getHelpTopicTag(std::string& tag) const;
    virtual DataMgmt::TaxReturnHandle getCurrentReturn() const;
    virtual DataMgmt::TaxReturnHandle getUSTaxReturn() const;
    virtual void printPageContent();
    virtual void pageHook() {}
    virtual bool handleButtonRackCommand(int) { return true; }
    virtual bool handleTaskButtonRackCommand(int) { return true; }
    virtual std::string getBackButtonLabel() const { return "Next"; }
    virtual std::string getDoneButtonLabel() const { return "Next"; }
    virtual void textHook2(std::string, int) {}
    virtual void showURL(std::string address);
    virtual void rebuildRefundMeter();
    virtual int selectRefundMeterReturn(int returnType);
    virtual void setPrintableAuditList(bool printable);

    // Subscribes to the model's messages (1168, 13, 14, 1248, 1193, 1247).
    void attachModelMessages();
    void showReportPane(bool shown);
    void refocusEditedField();
    // The next announced page is not shown (a copy made from the form pane
    // keeps the form shown).
    void skipNextPage() { m_skipNextPage = true; }

    // Page events.
    void interviewPageLoaded(const HTMLMgmt::HtmlDocumentPtr& document);
    void printPageLoaded(const HTMLMgmt::HtmlDocumentPtr& document);
    void buttonClicked(int buttonId);
    void anchorClicked(const HTMLMgmt::MVAnchorElementPtr& anchor);
    void fieldClicked(const HTMLMgmt::MVFormFieldElementPtr& element);
    void focusMoved(const HTMLMgmt::HtmlElementPtr& source, const HTMLMgmt::HtmlElementPtr& target);
    // Whether the element must keep the focus (its value was refused).
    bool beforeDeactivate(const HTMLMgmt::HtmlElementPtr& element);
    // Stores an entry typed or chosen in the page's field and not yet
    // stored; false when the return refuses it (the user is put back in the
    // field).
    bool commitEditedField();
    bool keyPressed(MvcMgmt::MvcKeyEvent& event);
    void keyReleased(MvcMgmt::MvcKeyEvent& event);
    DataMgmt::FormFieldHandle getEditedField() const;

    const TopicMgmt::TopicHandle& getCurrentTopic() const { return m_currentTopic; }
    const DataMgmt::DisplayListPtr& getHelpLinks() const { return m_helpLinks; }
    const HTMLMgmt::HtmlDocumentPtr& getInterviewDocument() const { return *m_document; }
    InterviewFieldEditor& getFieldEditor() const { return *m_editor; }

private:
    DataMgmt::TaxDataStoreHandle dataStore() const;
    int pageCopy() const;
    short copyForElement(const HTMLMgmt::MVFormFieldElementPtr& element) const;
    void showFieldInFormPane(const HTMLMgmt::MVFormFieldElementPtr& element, short copy);
    void onNewPage(MvcMgmt::MvcMessage& message);
    void onEdit(MvcMgmt::MvcMessage& message);
    void onButtonRack(MvcMgmt::MvcMessage& message, bool task);
    void onSpecialFormatReport(MvcMgmt::MvcMessage& message);
    void onFilingChecklist(MvcMgmt::MvcMessage& message);
    void onAudit(MvcMgmt::MvcMessage& message);
    void onErrorSelected();
    ReportViewport* reportPane() const;
    // Keeps what the page's report placeholders hold before their first
    // binding replaces it, so that a later binding finds their parameters.
    void keepReportSources();
    // Binds the held page again as when it loaded, its reports and lists
    // made anew, leaving the focus and the scroll where they are.
    void rebindPage();
    // After a window that changes the return under the page (Forms Central,
    // the Error Check window): the page shows what the return holds now.
    void refreshPage();
    // The page's form copy was deleted or took another number meanwhile:
    // the interview shows the page that fits the return now (the list of a
    // deleted instance, the same copy under its new number, or the page
    // itself anew with the copy that is first now). False when the page's
    // copy is where it was.
    bool showPageAgainForMovedCopy();
    // The page is one instance of a repeating topic (a W-2 of the W-2 list).
    bool isInstancePage() const;
    void watchFieldProperties(bool watch);
    void navigateReportBrowser(const char* name);
    void goToSyncField(const GlyphMgmt::FormSyncInfoPtr& sync);

    MavletPresentationModel* m_model = nullptr;
    ContentContainer* m_content;
    FormViewport* m_formPane;
    DataMgmt::TaxFormHandle m_form;
    MainNavigationViewport* m_viewport;
    ControlMgmt::WebBrowser2* m_interviewBrowser;
    ControlMgmt::WebBrowser2* m_reportBrowser;
    ErrorCheckViewport* m_errorPane;
    HelpLinksViewport* m_helpLinksPane;
    DataMgmt::DisplayListPtr m_helpLinks;
    short m_pageValue = 0;
    short m_formCopy = 1;
    short m_secondaryCopy = 1;
    unsigned char m_pageFlag = 0;
    TopicMgmt::TopicHandle m_currentTopic;
    std::unique_ptr<InterviewFieldEditor> m_editor;
    bool m_auditLoaded = false;
    bool m_reportLoaded = false;
    bool m_reselect = false;
    bool m_auditPrintable = false;
    bool m_reportPrintable = false;
    bool m_watching = false;
    bool m_topicReset = false;
    bool m_skipNextPage = false;
    HTMLMgmt::MVMultiInstanceSelectPtr m_instanceSelect;
    HTMLMgmt::MVMultiFileSelectPtr m_fileSelect;
    std::unique_ptr<HTMLMgmt::HtmlDocumentPtr> m_document;
    // The held page's report placeholders and their HTML before binding.
    std::vector<std::pair<HTMLMgmt::HtmlElementPtr, std::string>> m_reportSources;
};

} // namespace UIMgmt
