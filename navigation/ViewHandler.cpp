#include "navigation/ViewHandler.h"

#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/AuditCmd.h"
#include "datatier/cmd/ChangeTopicStateCmd.h"
#include "datatier/cmd/EditCmd.h"
#include "datatier/cmd/InterviewCmds.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/TopicPath.h"
#include "datatier/topics/UserEvents.h"
#include "formpane/FormViewport.h"
#include "html/binder/HtmlPageBinder.h"
#include "html/elements/ElementHelpers.h"
#include "mainwindow/InterviewFieldEditor.h"
#include "mainwindow/MainModelCmds.h"
#include "mainwindow/MavletPresentationModel.h"
#include "mainwindow/layout/ContentContainer.h"
#include "navigation/InterviewPlace.h"
#include "navigation/MainNavigationViewport.h"
#include "printing/PrintMgr.h"
#include "screens/errorcheck/ErrorCheckViewport.h"
#include "screens/help/HelpLinksViewport.h"
#include "screens/reports/ReportViewport.h"
#include "toolkit/controls/WebBrowser.h"

namespace UIMgmt {

namespace {

enum Message : short {
    kMsg_PageLeft = 10,
    kMsg_OtherStoreShown = 13,
    kMsg_StoreOpened = 14,
    kMsg_ErrorSelected = 16,
    kMsg_DataImported = 18,
    kMsg_FormPaneClosed = 1168,
    kMsg_Edit = 1169,
    kMsg_CopyDeleted = 1174,
    kMsg_FieldProperties = 1175,
    kMsg_TaskButton = 1178,
    kMsg_FormsCentralOpened = 1193,
    kMsg_SaveAs = 1213,
    kMsg_ButtonRack = 1219,
    kMsg_Audit = 1220,
    kMsg_ErrorCheckOpened = 1228,
    kMsg_FormsCentralClosed = 1247,
    kMsg_ErrorCheckClosed = 1248,
    kMsg_FilingChecklist = 1250,
    kMsg_SpecialReport = 1258,
    kMsg_NewPage = 1268,
    kMsg_PrintPage = 1269,
    kMsg_PrintReport = 1270,
    kMsg_PrintReturn = 1282,
};

// The data tier's messages the handler follows, in the order it subscribes.
constexpr short kDataMessages[] = {
    kMsg_NewPage,          kMsg_PageLeft,    kMsg_Audit,           kMsg_PrintPage,
    kMsg_PrintReport,      kMsg_PrintReturn, kMsg_FilingChecklist, kMsg_SpecialReport,
    kMsg_ErrorCheckOpened, kMsg_Edit,        kMsg_SaveAs};
// The model's messages.
constexpr short kModelMessages[] = {kMsg_FormPaneClosed,   kMsg_OtherStoreShown,    kMsg_StoreOpened,
                                    kMsg_ErrorCheckClosed, kMsg_FormsCentralOpened, kMsg_FormsCentralClosed,
                                    kMsg_DataImported};

using MvcMgmt::messageOf;

std::string textOf(const Primitives::StringPtr& text) {
    return text.isNull() ? std::string() : *text;
}

} // namespace

ViewHandler::ViewHandler(MainNavigationViewport* viewport, HelpLinksViewport* helpLinks,
                         ControlMgmt::WebBrowser2* interviewBrowser, ControlMgmt::WebBrowser2* reportBrowser,
                         FormViewport* formPane, ErrorCheckViewport* errorPane)
    : m_content(viewport->getContentContainer()), m_formPane(formPane), m_viewport(viewport),
      m_interviewBrowser(interviewBrowser), m_reportBrowser(reportBrowser), m_errorPane(errorPane),
      m_helpLinksPane(helpLinks), m_editor(std::make_unique<InterviewFieldEditor>()),
      m_document(std::make_unique<HTMLMgmt::HtmlDocumentPtr>()) {
    if (m_errorPane != nullptr)
        m_errorPane->addObserver(this, messageOf(kMsg_ErrorSelected));
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (short id : kDataMessages)
        dataTier.attach(this, messageOf(id));
}

ViewHandler::~ViewHandler() {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (short id : kDataMessages)
        dataTier.detach(this, messageOf(id));
    watchFieldProperties(false);
    if (m_model != nullptr)
        for (short id : kModelMessages)
            m_model->removeObserver(this, messageOf(id));
    if (m_errorPane != nullptr)
        m_errorPane->removeObserver(this, messageOf(kMsg_ErrorSelected));
}

void ViewHandler::attachModelMessages() {
    if (m_model != nullptr)
        for (short id : kModelMessages)
            m_model->addObserver(this, messageOf(id));
}

DataMgmt::TaxDataStoreHandle ViewHandler::dataStore() const {
    return m_model == nullptr ? DataMgmt::TaxDataStoreHandle() : m_model->getTaxDataStore();
}

DataMgmt::TaxReturnHandle ViewHandler::getCurrentReturn() const {
    return m_model == nullptr ? DataMgmt::TaxReturnHandle() : m_model->getCurrentReturn();
}

DataMgmt::TaxReturnHandle ViewHandler::getUSTaxReturn() const {
    return m_model == nullptr ? DataMgmt::TaxReturnHandle() : m_model->getUSTaxReturn();
}

void ViewHandler::setPrintableReport(bool printable) {
    if (m_content != nullptr)
        m_content->setReportPaneVisible(false);
    m_reportPrintable = printable;
}

void ViewHandler::setReportPaneInset(bool inset) {
    if (m_content != nullptr)
        m_content->setReportPaneInset(inset);
}

void ViewHandler::setFormPaneVisible(bool visible, bool offerShowButton) {
    if (m_content != nullptr)
        m_content->setFormPaneVisible(visible, offerShowButton);
    m_viewport->updateInterviewToggleButtons(visible, offerShowButton);
}

void ViewHandler::setHideButtonSuppressed(bool suppressed) {
    if (m_content != nullptr)
        m_content->setHideButtonSuppressed(suppressed);
    m_viewport->setHideButtonSuppressed(suppressed);
}

void ViewHandler::updateFormPane() {
    setHideButtonSuppressed(false);
    if (m_currentTopic.isEmpty() || m_currentTopic.getFormCopy().isEmpty()) {
        setFormPaneVisible(false, false);
    } else if (m_currentTopic.isFormOnly()) {
        setHideButtonSuppressed(true);
        setFormPaneVisible(true, false);
    } else if (getUSTaxReturn().getMVInt8Property("ui_prop_show_hide_interview_form") != 0) {
        setFormPaneVisible(false, true);
    } else {
        setFormPaneVisible(true, false);
    }
}

void ViewHandler::setInterviewTopic(TopicMgmt::TopicHandle& topic) {
    DataMgmt::TaxDataMgrHandle::getInstance().setInterviewTopic(dataStore(), topic);
}

void ViewHandler::refreshTopicNavigator() {
    m_viewport->refreshTopicNavigator();
}

void ViewHandler::showTopic(TopicMgmt::TopicHandle& topic) {
    if (!m_reselect && !m_currentTopic.isEmpty() && topic.getTopicId() == m_currentTopic.getTopicId() &&
        topic.getInstanceNumber() == m_currentTopic.getInstanceNumber())
        return;
    m_viewport->setNavigatorCurrentTopic(topic);
}

void ViewHandler::showFormCopy(const Primitives::MVImmutableFormIdentifier& form, int copy) {
    m_form = getCurrentReturn().getTaxForm(form, copy);
    if (m_content != nullptr)
        m_content->setPaneSubtitle(m_form.getCopyTitle());
    if (m_formPane != nullptr) {
        m_formPane->setEditEnabled(false);
        m_formPane->showForm(m_form, m_formPane->areMiniWorksheetsShown());
        m_formPane->setEditEnabled(true);
    }
    m_viewport->repaint(nullptr);
}

void ViewHandler::showForm(DataMgmt::TaxFormHandle form) {
    m_form = form;
    if (m_form.isEmpty())
        return;
    if (m_content != nullptr)
        m_content->setPaneSubtitle(m_form.getCopyTitle());
    if (m_formPane != nullptr) {
        m_formPane->setEditEnabled(false);
        m_formPane->showForm(m_form, m_formPane->areMiniWorksheetsShown());
        m_formPane->setEditEnabled(true);
    }
    m_viewport->repaint(nullptr);
}

void ViewHandler::setFormReadOnly(bool readOnly) {
    if (m_formPane != nullptr)
        m_formPane->setReadOnly(readOnly);
}

void ViewHandler::jumpToField(bool formMode) {
    m_viewport->jumpToField(formMode, nullptr, false);
}

void ViewHandler::setFormPaneReplaced(bool hideFormProperty, bool hasForm, bool replaced) {
    m_viewport->setFormPaneReplaced(hideFormProperty, hasForm, replaced);
}

bool ViewHandler::isInterviewHidden() const {
    return m_content != nullptr && m_content->isInterviewHidden();
}

void ViewHandler::setHelpLinks(const DataMgmt::DisplayListPtr& links, bool keep) {
    m_helpLinks = links;
    if (!keep && links.isNull() && m_helpLinksPane != nullptr)
        m_helpLinksPane->setVisible(false);
}

bool ViewHandler::getHelpTopicTag(std::string& tag) const {
    if (m_currentTopic.isEmpty())
        return false;
    tag = m_currentTopic.getHelpTopicTagName();
    return true;
}

// What the page hands over for printing: the interview's audit list, else
// the page's report.
void ViewHandler::printPageContent() {
    if (m_auditPrintable && m_errorPane != nullptr && !m_errorPane->getGlyph().isNull()) {
        PrintMgmt::PrintMgr::getInstance()->printReport(m_errorPane->getGlyph(), m_errorPane);
        return;
    }
    ReportViewport* pane = reportPane();
    if (m_reportPrintable && pane != nullptr && !pane->getGlyph().isNull())
        PrintMgmt::PrintMgr::getInstance()->printReport(pane->getGlyph(), pane);
}

ReportViewport* ViewHandler::reportPane() const {
    return dynamic_cast<ReportViewport*>(m_viewport->getReportViewport());
}

// The report a page has of its own: a display list (a chart) shown in the
// report pane over the page, or markup kept in the pane for printing.
void ViewHandler::onSpecialFormatReport(MvcMgmt::MvcMessage& message) {
    auto* report = dynamic_cast<CmdMgmt::OpenSpecialFormatReportCmd*>(&message);
    if (report == nullptr)
        return;
    ReportViewport* pane = reportPane();
    switch (report->getReportType()) {
    case CmdMgmt::OpenSpecialFormatReportCmd::kDisplayListReport:
        showReportPane(true);
        if (pane != nullptr)
            pane->showDisplayList(report->getDLContent(), getCurrentReturn());
        break;
    case CmdMgmt::OpenSpecialFormatReportCmd::kMarkupReport:
        if (pane != nullptr)
            pane->showTextReport(CmdMgmt::OpenSpecialFormatReportCmd::kMarkupReport,
                                 report->getStringContent(), dataStore());
        setPrintableReport(true);
        break;
    default:
        break;
    }
    m_reportLoaded = true;
}

// The filing checklist of a File page: kept in the report pane, unseen, for
// the page's printing.
void ViewHandler::onFilingChecklist(MvcMgmt::MvcMessage& message) {
    auto* checklist = dynamic_cast<CmdMgmt::OpenFilingChecklistCmd*>(&message);
    if (checklist == nullptr)
        return;
    if (ReportViewport* pane = reportPane())
        pane->showParagraphReport(CmdMgmt::OpenFilingChecklistCmd::kId, checklist->getReportParagraphs());
    setPrintableReport(true);
    m_reportLoaded = true;
}

// The interview's own audit (Check for Savings): the federal return's savings
// messages in the error pane over the page, printable with it.
void ViewHandler::onAudit(MvcMgmt::MvcMessage& message) {
    auto* audit = dynamic_cast<CmdMgmt::AuditCmd*>(&message);
    m_auditLoaded = false;
    if (audit == nullptr || !audit->wasInvokedFromInterview())
        return;
    AuditMgmt::AuditMessageIter messages;
    int count = 0;
    for (AuditMgmt::AuditReportIter reports = audit->getAuditReports(); !reports.atEOL(); reports.next()) {
        const AuditMgmt::AuditReportPtr report = reports.getAuditReport();
        if (report->getAuditType() == AuditMgmt::kAuditSavingsReport &&
            report->getTaxReturnType() == DataMgmt::kFederalReturn) {
            messages = report->getMessages();
            count = report->getNumAuditMsgs();
        }
    }
    if (messages.atEOL() || m_errorPane == nullptr)
        return;
    m_errorPane->removeObserver(this, messageOf(kMsg_ErrorSelected));
    DataMgmt::TaxDataStoreHandle store = dataStore();
    m_errorPane->showAuditList(AuditMgmt::AuditMessageIter(), 0, AuditMgmt::AuditMessageIter(), 0, messages,
                               count, store.getTaxReturn(DataMgmt::kFederalReturn), false);
    setFormPaneVisible(false, false);
    setPrintableAuditList(true);
    // The list is there to be read as well as printed: it floats over the page.
    if (m_content != nullptr)
        m_content->setErrorPaneVisible(true);
    m_errorPane->addObserver(this, messageOf(kMsg_ErrorSelected));
    m_auditLoaded = true;
}

// A message picked in the error pane: its form alone, at its line.
void ViewHandler::onErrorSelected() {
    if (m_errorPane == nullptr)
        return;
    const GlyphMgmt::FormAuditSyncInfoPtr selected = m_errorPane->getFormAuditSyncInfo();
    if (selected.isNull() || !selected->getFormId().isValid())
        return;
    const GlyphMgmt::FormSyncInfoPtr sync(new GlyphMgmt::FormSyncInfo(
        selected->getTaxReturn(), selected->getFormId(), selected->getFormCopy(), selected->getFieldId()));
    const int copy = sync->getFormCopy();
    showFormCopy(sync->getFormId(), copy);
    setFormCopy(static_cast<short>(copy));
    if (m_formPane != nullptr)
        m_formPane->showFormSync(sync);
    setPrintableAuditList(false);
    setFormPaneVisible(true, true);
    if (m_content != nullptr)
        m_content->setInterviewHidden(true);
    if (m_model != nullptr)
        m_model->showFormPane();
}

void ViewHandler::showURL(std::string address) {
    if (m_model != nullptr)
        m_model->showURL(address);
}

void ViewHandler::rebuildRefundMeter() {
    m_viewport->updateMeterReturns();
}

int ViewHandler::selectRefundMeterReturn(int returnType) {
    return m_viewport->selectMeterReturnType(returnType);
}

void ViewHandler::setPrintableAuditList(bool printable) {
    if (m_content != nullptr)
        m_content->setErrorPaneVisible(false);
    m_auditPrintable = printable;
}

void ViewHandler::showReportPane(bool shown) {
    if (m_content != nullptr)
        m_content->setReportPaneVisible(shown);
    m_reportPrintable = shown;
}

void ViewHandler::refocusEditedField() {
    m_editor->refocus();
}

DataMgmt::FormFieldHandle ViewHandler::getEditedField() const {
    return m_editor->getEditedField();
}

void ViewHandler::watchFieldProperties(bool watch) {
    if (watch == m_watching)
        return;
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    for (short id : {kMsg_FieldProperties, kMsg_CopyDeleted}) {
        if (watch)
            dataTier.attach(this, messageOf(id));
        else
            dataTier.detach(this, messageOf(id));
    }
    m_watching = watch;
}

void ViewHandler::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    MvcMgmt::MvcMessage* received = message.get();
    if (received == nullptr)
        return;
    switch (static_cast<unsigned short>(received->getId())) {
    case kMsg_OtherStoreShown:
        m_reselect = true;
        break;
    case kMsg_Edit:
        onEdit(*received);
        break;
    case kMsg_CopyDeleted:
    case kMsg_FieldProperties:
        m_topicReset = true;
        break;
    case kMsg_TaskButton:
        onButtonRack(*received, true);
        break;
    case kMsg_ButtonRack:
        onButtonRack(*received, false);
        break;
    case kMsg_FormsCentralOpened:
    case kMsg_ErrorCheckOpened:
        watchFieldProperties(true);
        break;
    case kMsg_SaveAs:
        rebindPage();
        break;
    case kMsg_DataImported:
        // An import may have added copies (a W-2 to the wages page's list)
        // and changed what the page shows.
        if (!m_currentTopic.isEmpty())
            m_currentTopic.resetTopicsIfNecessary(true);
        refreshPage();
        break;
    case kMsg_FormsCentralClosed:
        if (m_topicReset) {
            if (!m_currentTopic.isEmpty())
                m_currentTopic.resetTopicsIfNecessary(true);
            m_topicReset = false;
        }
        watchFieldProperties(false);
        refreshPage();
        break;
    case kMsg_ErrorCheckClosed: {
        DataMgmt::TaxReturnHandle federal = getUSTaxReturn();
        bool refresh = false;
        if (!federal.isEmpty() && federal.getMVInt8Property("ui_prop_error_check_invoked") == 0) {
            // The interview begins its page again, which shows it anew.
            DataMgmt::TaxDataMgrHandle::getInstance().changeInterviewState(dataStore(),
                                                                           TopicMgmt::kUserEvent_BEGIN);
        } else {
            if (!federal.isEmpty())
                federal.setMVInt8Property("ui_prop_error_check_invoked", 0);
            if (!m_currentTopic.isEmpty() && m_topicReset)
                m_currentTopic.resetTopicsIfNecessary(true);
            refresh = true;
        }
        m_topicReset = false;
        watchFieldProperties(false);
        if (refresh)
            refreshPage();
        break;
    }
    case kMsg_NewPage:
        onNewPage(*received);
        break;
    case kMsg_SpecialReport:
        onSpecialFormatReport(*received);
        break;
    case kMsg_FilingChecklist:
        onFilingChecklist(*received);
        break;
    case kMsg_Audit:
        onAudit(*received);
        break;
    case kMsg_ErrorSelected:
        onErrorSelected();
        break;
    case kMsg_PrintPage:
        navigateReportBrowser("MVPrintContent.htm");
        break;
    case kMsg_PrintReport:
        navigateReportBrowser("MVPrintReport.htm");
        break;
    case kMsg_PrintReturn:
        // The pages that ask for it are about mailing the return: the
        // dialog opens on the return to send.
        if (m_model != nullptr)
            m_model->printReturnToSend();
        break;
    default:
        break;
    }
}

void ViewHandler::navigateReportBrowser(const char* name) {
    if (m_reportBrowser == nullptr)
        return;
    const IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getInterviewFile(name);
    if (!file.isNull())
        m_reportBrowser->navigate(file->getURLName());
}

void ViewHandler::onButtonRack(MvcMgmt::MvcMessage& message, bool task) {
    auto* command = dynamic_cast<UIRetailCmdMgmt::ButtonCmd*>(&message);
    if (command == nullptr)
        return;
    if (!m_form.isEmpty() && m_formPane != nullptr && !m_formPane->endFieldEdit(2, true))
        return;
    if (task)
        handleTaskButtonRackCommand(command->getButtonId());
    else
        handleButtonRackCommand(command->getButtonId());
}

int ViewHandler::pageCopy() const {
    const int copy = m_currentTopic.isEmpty() ? 0 : m_currentTopic.getFormCopyNumber();
    return copy == 0 ? 1 : copy;
}

void ViewHandler::keepReportSources() {
    m_reportSources.clear();
    if (m_document->isNull())
        return;
    for (HTMLMgmt::HtmlElementIterPtr divs = (*m_document)->getElementsByTagName("div");
         !divs.isNull() && !divs->atEOL(); divs->next()) {
        HTMLMgmt::HtmlElementPtr div = divs->getHtmlElement();
        if (!div.isNull() && HTMLMgmt::lowerCased(div->getAttribute("class")) == "report")
            m_reportSources.emplace_back(div, div->getInnerHTML());
    }
}

void ViewHandler::rebindPage() {
    if (m_document->isNull())
        return;
    // A report replaces its placeholder's parameters: they are put back for
    // the report to be made again with them.
    for (auto& [placeholder, source] : m_reportSources)
        placeholder->setInnerHTML(source);
    DataMgmt::TaxDataStoreHandle store = dataStore();
    DataMgmt::TaxReturnHandle taxReturn = getCurrentReturn();
    HTMLMgmt::HtmlPageBinder binder(*m_document, store, taxReturn, pageCopy());
    binder.bindPage(false);
    // The binding made the page's lists anew; the buttons act on these.
    m_fileSelect = binder.getMultiFileSelect();
    m_instanceSelect = binder.getMultiInstanceSelect();
}

void ViewHandler::refreshPage() {
    if (m_currentTopic.isEmpty() || m_document->isNull())
        return;
    if (showPageAgainForMovedCopy())
        return;
    const bool typed = m_editor->hasUncommittedEntry();
    rebindPage();
    // The field being edited shows what the return holds now, which is no
    // entry of the person's: the editor takes the field up again with it.
    const HTMLMgmt::MVFormFieldElementPtr edited = m_editor->getElement();
    if (!typed && !edited.isNull() && m_editor->hasUncommittedEntry())
        m_editor->beginEdit(getCurrentReturn(), edited, copyForElement(edited), false);
}

bool ViewHandler::isInstancePage() const {
    for (TopicMgmt::TopicHandleIter instances = DataMgmt::TaxDataMgrHandle::getInstance().getTopicInstances(
             dataStore(), m_currentTopic.getTopicId());
         !instances.atEOL(); instances.next())
        if (instances.getTopicHandle().isInstanceOfSameTopic(m_currentTopic))
            return true;
    return false;
}

bool ViewHandler::showPageAgainForMovedCopy() {
    if (m_currentTopic.isEmpty())
        return false;
    const DataMgmt::TaxFormHandle own = m_currentTopic.getFormCopy();
    if (own == DataMgmt::TaxFormHandle())
        return false;
    const bool deleted = own.isEmpty();
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    if (!isInstancePage()) {
        if (!deleted)
            return false;
        // The field being edited may be one of the copy that went.
        m_editor->reset();
        // The copy the page shows with it is gone: the interview shows the
        // page anew, with the copy that is first now.
        dataTier.changeInterviewState(dataStore(), TopicMgmt::kUserEvent_BEGIN);
        return true;
    }
    int copy = 0, line = 0;
    m_currentTopic.mapInstanceToFormCopyAndLine(m_currentTopic.getInstanceNumber(), copy, line);
    if (!deleted && own.getCopy() == copy)
        return false;
    // The page's field editor lets go of the field of the page left.
    m_editor->reset();
    if (deleted) {
        // The page would find no copy to bind, or the copy that took its
        // number: the interview goes back to the list, as after a delete
        // there, and makes no copy.
        dataTier.changeInterviewState(dataStore(), TopicMgmt::kUserEvent_NEXT);
        return true;
    }
    // A copy before it went: the same copy is shown, under its new number.
    for (TopicMgmt::TopicHandleIter instances =
             dataTier.getTopicInstances(dataStore(), m_currentTopic.getTopicId());
         !instances.atEOL(); instances.next()) {
        TopicMgmt::TopicHandle instance = instances.getTopicHandle();
        if (!instance.isPlaceHolder() && instance.isInstanceOfSameTopic(m_currentTopic) &&
            instance.getFormCopy() == own) {
            setInterviewTopic(instance);
            return true;
        }
    }
    dataTier.changeInterviewState(dataStore(), TopicMgmt::kUserEvent_NEXT);
    return true;
}

// After an accepted change the page shows the new values; after Tab or
// Enter the focus goes to the next input the binding chose.
void ViewHandler::onEdit(MvcMgmt::MvcMessage& message) {
    auto* edit = dynamic_cast<CmdMgmt::EditCmd*>(&message);
    if (edit == nullptr || edit->getEditStatus() != 0 || m_document->isNull())
        return;
    if (textOf(edit->getFormFieldHandle().getData(false)) == edit->getOldValue())
        return;
    DataMgmt::TaxDataStoreHandle store = dataStore();
    DataMgmt::TaxReturnHandle taxReturn = getCurrentReturn();
    HTMLMgmt::HtmlPageBinder binder(*m_document, store, taxReturn, pageCopy());
    binder.setRebinding(true);
    const HTMLMgmt::MVFormFieldElementPtr next = binder.bindPage(m_editor->lastKeyWasTab());
    if (binder.hasTabOrderChanged())
        m_editor->setFocusElement(next);
    if (m_watching)
        m_topicReset = true;
}

// A new page of the interview: the tabs and steps, the form under it and the
// return's record of where the user is, then the page itself.
void ViewHandler::onNewPage(MvcMgmt::MvcMessage& message) {
    auto* change = dynamic_cast<CmdMgmt::ChangeTopicStateCmd*>(&message);
    if (change == nullptr)
        return;
    if (m_skipNextPage) {
        m_skipNextPage = false;
        return;
    }
    const InterviewPlaceWrites place(dataStore());
    if (m_formPane != nullptr)
        m_formPane->discardInvalidEntry();
    TopicMgmt::TopicHandle topic = change->getTopicHandle();
    m_viewport->setNavigationVisible(!isInterviewHidden() && topic.showNavigationItems());
    if (m_content != nullptr)
        m_content->setTopicState(topic.getTitle() == "Prepare State Tax Return"
                                     ? 13
                                     : change->getTopicPathHandle().getTopicStateType());

    short temporaryCopy = 0;
    // The window is built after the return's first page was announced: the
    // announcement it hears first is its first page, whether or not the
    // interview moved since.
    if (m_reselect || change->wasTopicPathModified() || m_currentTopic.isEmpty()) {
        setHideButtonSuppressed(false);
        if (change->wasTopicHierarchyModified()) {
            m_currentTopic = topic;
            refreshTopicNavigator();
        } else {
            if (!m_currentTopic.isEmpty())
                showTopic(topic);
            m_currentTopic = topic;
        }
        // The data tier announces a page's own report after the page: the
        // report pane of the page before never stays over this one.
        if (m_reportLoaded) {
            m_reportLoaded = false;
            if (m_content != nullptr)
                m_content->setReportPaneVisible(false);
        } else {
            setPrintableReport(false);
        }
        // The interview's audit list belongs to the page that asked for it.
        if (m_auditLoaded) {
            m_auditLoaded = false;
            if (m_content != nullptr)
                m_content->setErrorPaneVisible(false);
        } else {
            setPrintableAuditList(false);
        }

        if (m_model != nullptr)
            m_model->setCurrentReturn(topic.getTaxReturn());
        DataMgmt::TaxReturnHandle current = getCurrentReturn();
        DataMgmt::TaxReturnHandle federal = getUSTaxReturn();
        const DataMgmt::TaxFormHandle form = topic.getFormCopy();
        const bool showHideForm = !federal.isEmpty() &&
                                  federal.propertyExists("ui_prop_show_hide_interview_form") &&
                                  federal.getMVInt8Property("ui_prop_show_hide_interview_form") != 0;
        if (!form.isEmpty()) {
            showForm(form);
            if (current.propertyExists("ui_prop_temp_form_copy_available"))
                temporaryCopy = current.getMVInt16Property("ui_prop_temp_form_copy_available");
            if (temporaryCopy == 1)
                current.setMVInt16Property("ui_prop_temp_form_copy_available", 0);
            else
                current.setMVInt16Property("ui_prop_form_copy", static_cast<std::int16_t>(form.getCopy()));
            setFormCopy(current.getMVInt16Property("ui_prop_form_copy"));
            if (!isInterviewHidden()) {
                if (topic.isFormOnly()) {
                    setHideButtonSuppressed(true);
                    setFormPaneVisible(true, false);
                } else if (showHideForm) {
                    setFormPaneVisible(false, true);
                } else {
                    setFormPaneVisible(true, false);
                }
            }
        } else {
            showForm(DataMgmt::TaxFormHandle());
            current.setMVInt16Property("ui_prop_form_copy", 1);
            if (!isInterviewHidden())
                setFormPaneVisible(false, false);
        }

        m_viewport->selectTopicTab(topic, m_reselect);
        m_viewport->selectStepTopicButton(topic.getIndexedTopicId());

        if (!federal.isEmpty()) {
            federal.setMVInt16Property("ui_prop_last_state_tab_return_type",
                                       static_cast<std::int16_t>(current.getType()));
            federal.setMVInt16Property("ui_prop_interview_status_form_id",
                                       static_cast<std::int16_t>(topic.getRelatedFormId().getImmutableID()));
        }
        if (temporaryCopy == 0)
            current.setMVInt16Property("ui_prop_interview_instance",
                                       static_cast<std::int16_t>(topic.getInstanceNumber()));

        std::string url;
        DataMgmt::TaxDataMgrHandle::getInstance().getTopicPageURL(dataStore(), change->getTopicPathHandle(),
                                                                  topic, url);
        if (m_interviewBrowser != nullptr)
            m_interviewBrowser->navigate(url);
        setReportPaneInset(topic.isReportTall());
        setFormPaneReplaced(showHideForm, !form.isEmpty(), topic.isFullScreenTopic());
    } else {
        m_currentTopic = topic;
    }

    const Primitives::MVImmutableIdentifier& event = change->getEventToSend();
    if (event.isValid()) {
        if (event == TopicMgmt::kUserEvent_CREATE_NEW_RETURN)
            DataMgmt::TaxDataMgrHandle::getInstance().newTaxDataStore(dataStore());
        else
            DataMgmt::TaxDataMgrHandle::getInstance().changeInterviewState(dataStore(), event);
    }
    topic.topicStateChanged();
    if (change->wasStateAdded())
        rebuildRefundMeter();
    m_reselect = false;
}

} // namespace UIMgmt
