// How the Error Check window reacts: to the audit result, to a message
// chosen, to the buttons of its rack (walking through the errors and
// warnings one by one and back to the summary), to a return tab, to the
// data tier's request to show a field and to a deleted copy.

#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/cmd/AuditCmd.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/UserEvents.h"
#include "commands/RetailCmds.h"
#include "commands/RetailServices.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "screens/InterviewViewport.h"
#include "screens/errorcheck/ErrorCheckViewport.h"
#include "screens/errorcheck/ErrorContainer.h"
#include "screens/errorcheck/ErrorCheckControllers.h"
#include "formpane/FormPaneServices.h"
#include "formpane/FormViewport.h"
#include "screens/formscentral/CopySelectorItems.h"
#include "screens/help/HelpLinksViewport.h"
#include "glyphcontrols/DIBLabelButtonRack.h"
#include "glyphcontrols/RadioDIBButton.h"

namespace UIMgmt {

namespace {

// Rack pools by style.
constexpr int BackStyle = 1;
constexpr int TaskStyle = 0;
constexpr int NextStyle = 3;
constexpr int SummaryCloseStyle = 4;
constexpr int LastCloseStyle = 5;

// Passes the label as both strings of the button info. handleRackButton later tells the buttons
// apart by comparing text with these same words, not by the event, so a label changed here must be
// changed there as well. The event ID is narrowed to 16 bits.
GlyphMgmt::CompiledButtonInfo button(const std::string& label, const Primitives::MVImmutableIdentifier& event,
                                     int kind, int style) {
    return GlyphMgmt::CompiledButtonInfo(label, label, static_cast<std::int16_t>(event.getImmutableID()), -1, kind,
                                         style);
}

void throwDuplicate(int type, const std::string& what, const char* method) {
    throw Exceptions::MavletException("An key with id " + std::to_string(type) + what, "ErrorCheckNavViewport",
                                      method);
}

} // namespace

// Handles everything the window observes in one place. Messages with other IDs are ignored, and
// the handlers that need a particular command type check it with a cast, so a message that carries
// the right ID but another class has no effect.
void ErrorCheckNavViewport::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    switch (message->getId()) {
    case CmdMgmt::AuditCmd::kId:
        onAudit(message);
        break;
    case ErrorCheckViewport::MessageSelected:
        onMessageSelected();
        break;
    case MsgRackButton:
        // The press carries only a button ID. The rack translates it into the command text that
        // handleRackButton understands, so the answer depends on the buttons set at that moment.
        if (auto* pressed = dynamic_cast<UIRetailCmdMgmt::ErrBtnRackCmd*>(message.get()))
            handleRackButton(m_rack->getButtonCommand(static_cast<short>(pressed->getButtonId())));
        break;
    case CmdMgmt::JumpToFieldCmd::kId:
        onJumpToField(message);
        break;
    case CmdMgmt::DeleteCopyCmd::kId:
        onCopyDeleted(message);
        break;
    case MsgOpenForm:
        showFormView(true);
        break;
    default:
        break;
    }
}

// Replaces the whole set of buttons. The count passed is taken from the vector itself, so the two
// cannot disagree, and the rack is laid out again before its buttons are refreshed.
void ErrorCheckNavViewport::setRackButtons(const std::vector<GlyphMgmt::CompiledButtonInfo>& buttons) {
    m_rack->setButtons(static_cast<unsigned short>(buttons.size()), buttons);
    m_rack->validate();
    m_rack->updateButtons();
}

// Picks the first label from m_errorCount, so that count must be up to date before the call. With
// 0 errors and 3 warnings the button reads "Review Warnings"; with 1 error and 3 warnings it reads
// "Fix Errors".
void ErrorCheckNavViewport::setSummaryButtons() {
    setRackButtons({button(m_errorCount > 0 ? "Fix Errors" : "Review Warnings", TopicMgmt::kUserEvent_NEXT, 2,
                           NextStyle),
                    button("Close Error Check", TopicMgmt::kUserEvent_NEXT, 2, SummaryCloseStyle)});
}

void ErrorCheckNavViewport::setCongratulationsButtons() {
    setRackButtons({button("Close Error Check", TopicMgmt::kUserEvent_NEXT, 2, LastCloseStyle)});
}

// Files the reports of all returns by return type, but feeds the panes only from those of
// m_currentReturnType. The maps are kept because getCurrentAuditReport looks up single reports in
// them while the user walks through the messages.
void ErrorCheckNavViewport::onAudit(const MvcMgmt::MvcMessagePtr& message) {
    auto* audit = dynamic_cast<CmdMgmt::AuditCmd*>(message.get());
    if (audit == nullptr)
        return;
    // The maps must be empty before the loop: emplace refuses a key that is already there, and the
    // code below answers that with an exception, so a second audit would otherwise fail on its
    // first report.
    m_errorReports.clear();
    m_warningReports.clear();
    m_errorCounts.clear();
    m_warningCounts.clear();
    // These keep their default state, and the two numbers stay 0, when the audit brings no report
    // for the current return. The tips are never filled here and are passed on as they are.
    AuditMgmt::AuditMessageIter errors;
    AuditMgmt::AuditMessageIter warnings;
    const AuditMgmt::AuditMessageIter tips;
    int errorNumber = 0;
    int warningNumber = 0;
    for (AuditMgmt::AuditReportIter reports = audit->getAuditReports(); !reports.atEOL(); reports.next()) {
        const AuditMgmt::AuditReportPtr report = reports.getAuditReport();
        const int type = report->getTaxReturnType();
        const bool current = type == m_currentReturnType;
        if (report->getAuditType() == AuditMgmt::kAuditErrorReport) {
            if (current) {
                errors = report->getMessages();
                errorNumber = report->getNumAuditMsgs();
                // While e-filing, the error count goes to the e-file property. Otherwise it is
                // stored only if the current return is also the one the window was opened for, so
                // looking at another return does not overwrite the figure.
                if (m_inEfiling)
                    m_pageReturn.setMVInt16Property("ui_prop_file_efile_error_msgs",
                                                    static_cast<std::int16_t>(errorNumber));
                else if (m_openedReturnType == m_currentReturnType)
                    m_pageReturn.setMVInt16Property("ui_prop_error_check_errors",
                                                    static_cast<std::int16_t>(errorNumber));
            }
            // A return type may appear once per kind of report. A second one throws in the middle
            // of the loop, before any pane has been touched, and leaves the maps partly filled.
            if (!m_errorReports.emplace(type, report).second)
                throwDuplicate(type, " already exists.", "update, CMD_AUDIT, kAuditBusterRBID");
            if (!m_errorCounts.emplace(type, report->getNumAuditMsgs()).second)
                throwDuplicate(type, " for number of buster msgs already exists.",
                               "update, CMD_AUDIT, kAuditBusterRBID");
        } else if (report->getAuditType() == AuditMgmt::kAuditWarningReport) {
            if (current) {
                warnings = report->getMessages();
                warningNumber = report->getNumAuditMsgs();
                if (m_inEfiling)
                    m_pageReturn.setMVInt16Property("ui_prop_file_efile_warning_msgs",
                                                    static_cast<std::int16_t>(warningNumber));
            }
            if (!m_warningReports.emplace(type, report).second)
                throwDuplicate(type, " already exists.", "update, CMD_AUDIT, kAuditWarningsRBID");
            if (!m_warningCounts.emplace(type, report->getNumAuditMsgs()).second)
                throwDuplicate(type, " for number of warning msgs already exists.",
                               "update, CMD_AUDIT, kAuditWarningsRBID");
        }
    }
    DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
    const DataMgmt::TaxReturnHandle currentReturn = store.getTaxReturn(m_currentReturnType);

    // Having nothing to show is judged by the iterators of the current return, not by the counts.
    // Messages that belong to other returns therefore do not prevent the congratulations page.
    if (errors.atEOL() && warnings.atEOL()) {
        for (int key : {ErrorCheckKey_ViewForm, ErrorCheckKey_ShowList})
            show(key, false);
        m_formPane->setVisible(false);
        m_messagePane->setVisible(false);
        m_countsPane->setVisible(false);
        m_hasMessages = false;
        m_statusPane->setVisible(true);
        // These have to be cleared before the early return, because refreshAudit and
        // restoreSummary read them straight after runAudit to decide which panes to show.
        m_errorCount = 0;
        m_warningCount = 0;
        m_atSummary = false;
        m_errorContainer->setTitle("Error Check Summary");
        GlyphMgmt::Glyph* page = buildCongratulationsPage();
        m_statusPane->setPageGlyph(page, m_pageHotSpots);
        GlyphMgmt::Glyph* help = buildHelpPage(false);
        m_helpLinks->setPageGlyph(help, m_pageHotSpots, currentReturn);
        m_helpLinks->repaint(nullptr);
        setCongratulationsButtons();
        m_errorContainer->invalidate();
        m_errorContainer->validate();
        return;
    }

    // The callers set m_atSummary before they start the audit, and that flag decides here whether
    // the pane gets the full list with its numbers or the audit summary.
    if (m_atSummary) {
        m_messagePane->showAuditList(errors, errorNumber, warnings, warningNumber, tips, 0, currentReturn,
                                     m_inEfiling);
        m_countsPane->showCounts(m_messagePane->getErrorCount(), m_messagePane->getWarningCount(), currentReturn);
    } else {
        m_messagePane->showAuditSummary(errors, warnings, tips, currentReturn, m_inEfiling);
    }
    // Must be set before setSummaryButtons, which chooses its label by the error count. The walk
    // in handleRackButton also uses both numbers as its upper limits.
    m_errorCount = errorNumber;
    m_warningCount = warningNumber;
    GlyphMgmt::Glyph* page = buildStatusPage();
    m_statusPane->setPageGlyph(page, m_pageHotSpots);
    setSummaryButtons();
    GlyphMgmt::Glyph* help = buildHelpPage(true);
    m_helpLinks->setPageGlyph(help, m_pageHotSpots, currentReturn);
    m_helpLinks->repaint(nullptr);
    show(ErrorCheckKey_ViewForm, false);
    m_formPane->setVisible(false);
    // Follows the user's last choice to show or hide the list, so a new audit does not reopen a
    // list that was hidden.
    m_messagePane->setVisible(m_listVisible);
    m_countsPane->setVisible(true);
    m_hasMessages = true;
    m_errorContainer->setTitle("Error Check Summary");
}

// Leaves the summary for the page of one message. It is reached when a message is chosen and also
// from the first forward button of the summary, which posts the same message; in both cases the
// message pane says which entry is meant.
void ErrorCheckNavViewport::onMessageSelected() {
    show(ErrorCheckKey_PrintList, false);
    m_currentMessage = m_messagePane->getFormAuditSyncInfo();
    if (m_currentMessage.isNull())
        return;
    const GlyphMgmt::FormAuditSyncInfo& message = *m_currentMessage;
    // Both IDs must be valid before a form can be shown beside the message. If either is missing,
    // the message stands alone and the rack has no "Delete Form" button.
    const bool withField = message.getFormId().isValid() && message.getFieldId().isValid();
    m_atSummary = false;
    m_errorContainer->setTitle(" ");
    if (message.isErrorMessage()) {
        // Errors and warnings each have their own position, and m_walkingErrors tells which of the
        // two the Next and Back buttons move. Choosing a message in the middle of the list thus
        // makes the walk continue from there.
        m_errorIndex = message.getMessageIndex();
        m_walkingErrors = true;
    } else {
        m_warningIndex = message.getMessageIndex();
        m_walkingErrors = false;
    }
    m_messagePane->showAuditMessagePage(m_currentMessage, message.getTaxReturn(), m_inEfiling);
    m_messagePane->setVisible(true);
    m_countsPane->setVisible(false);
    m_statusPane->setVisible(false);
    if (withField) {
        show(ErrorCheckKey_ViewForm, true);
        m_formPane->setVisible(true);
        setRackButtons({button("Next", TopicMgmt::kUserEvent_NEXT, 2, NextStyle),
                        button("Delete Form", TopicMgmt::kUserEvent_DELETE, 0, TaskStyle),
                        button("Back", TopicMgmt::kUserEvent_BACK, 1, BackStyle)});
        m_errorContainer->invalidate();
        m_errorContainer->validate();
        m_formPane->showAuditField(m_currentMessage);
        // Asked for only after showAuditField, since the subtitle should name the copy now in the
        // pane. If the pane has no form, the subtitle is left alone.
        const DataMgmt::TaxFormHandle shown = m_formPane->getForm();
        if (!shown.isEmpty())
            m_errorContainer->setSubtitle(shown.getCopyTitle());
    } else {
        show(ErrorCheckKey_ViewForm, false);
        m_formPane->setVisible(false);
        setRackButtons({button("Next", TopicMgmt::kUserEvent_NEXT, 2, NextStyle),
                        button("Back", TopicMgmt::kUserEvent_BACK, 1, BackStyle)});
        m_errorContainer->invalidate();
        m_errorContainer->validate();
        repaint(nullptr);
    }
}

// Finds the selected tab by its position, which is the same in m_tabIds and m_tabReturnTypes, so
// both vectors must be filled in step. A known tab without a report of the wanted kind throws; an
// unknown tab gives a null report.
AuditMgmt::AuditReportPtr ErrorCheckNavViewport::getCurrentAuditReport(bool errors) {
    for (std::size_t i = 0; i < m_tabIds.size(); ++i) {
        if (m_tabIds[i] != m_selectedTabId)
            continue;
        // A lookup that also changes state: the current return type is brought in line with the
        // tab, and showMessageAt relies on this when it fetches the tax return.
        m_currentReturnType = m_tabReturnTypes[i];
        const std::map<int, AuditMgmt::AuditReportPtr>& reports = errors ? m_errorReports : m_warningReports;
        const auto found = reports.find(m_currentReturnType);
        if (found == reports.end())
            throw Exceptions::MavletException(
                "An key with id " + std::to_string(m_currentReturnType) + " does not exist.",
                "ErrorCheckNavViewport",
                errors ? "getCurrentAuditReport, auditBusterMsgs" : "getCurrentAuditReport, auditWarningMsgs");
        return found->second;
    }
    return AuditMgmt::AuditReportPtr();
}

// Fetches the report first, because that call also settles m_currentReturnType, used below. Valid
// positions run from 0 to the number of messages less one; with any other, or with no report, the
// pane keeps what it shows.
void ErrorCheckNavViewport::showMessageAt(int index, bool isError) {
    const AuditMgmt::AuditReportPtr report = getCurrentAuditReport(isError);
    if (report.isNull() || index < 0 || index >= report->getNumAuditMsgs())
        return;
    DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
    m_messagePane->showAuditMessage(report->getMessageAt(index), store.getTaxReturn(m_currentReturnType), index,
                                    isError);
}

// The keys for showing and hiding the list exclude each other, and printing is offered only while
// the list is open. Without messages only the two panes are hidden; the keys are not touched.
void ErrorCheckNavViewport::showMessagePanesForCounts(bool anyMessage) {
    if (anyMessage) {
        m_messagePane->setVisible(m_listVisible);
        m_countsPane->setVisible(true);
        show(ErrorCheckKey_ShowList, !m_listVisible);
        show(ErrorCheckKey_HideList, m_listVisible);
        show(ErrorCheckKey_PrintList, m_listVisible);
    } else {
        m_messagePane->setVisible(false);
        m_countsPane->setVisible(false);
    }
}

// Ends a walk by running the audit again, so corrections made on the way are counted. m_atSummary
// must be set first because onAudit reads it, and the counts may be read only afterwards.
void ErrorCheckNavViewport::restoreSummary() {
    m_atSummary = true;
    m_firstAudit = false;
    runAudit();
    // Warnings left after the audit keep their panes, also where only the
    // errors were being walked.
    showMessagePanesForCounts(m_errorCount != 0 || m_warningCount != 0);
    m_statusPane->setVisible(true);
    m_errorContainer->setFormPaneVisible(false);
    m_errorContainer->invalidate();
    m_errorContainer->validate();
}

// Treats the messages as one sequence, all errors first and then all warnings, with the summary
// before the first and after the last. Labels are compared without regard to case, and an unknown
// label does nothing beyond hiding the print key.
void ErrorCheckNavViewport::handleRackButton(const std::string& label) {
    show(ErrorCheckKey_PrintList, false);
    const auto is = [&label](const char* text) { return Utils::MVStringUtils::stricmp(label, text) == 0; };
    if (is("Back")) {
        m_atSummary = false;
        // A field edit that cannot be committed cancels the step before any index moves, so the
        // user stays on the same message with the entry still open. The forward buttons do the
        // same.
        if (!m_formPane->commitPendingEdit())
            return;
        if (m_walkingErrors) {
            if (m_errorIndex == 0)
                restoreSummary();
            else
                showMessageAt(--m_errorIndex, true);
        } else if (m_warningIndex > 0) {
            showMessageAt(--m_warningIndex, false);
        } else if (m_errorCount > 0) {
            // Going back from the first warning leads to the last error. With 3 errors that is
            // index 2; with none, the summary comes next.
            m_errorIndex = m_errorCount - 1;
            showMessageAt(m_errorIndex, true);
        } else {
            restoreSummary();
        }
        return;
    }
    if (is("Fix Errors") || is("Review Warnings") || is("Next")) {
        // From the summary no index is moved. The posted message brings control to
        // onMessageSelected, which opens the entry the message pane holds and sets the starting
        // position for later steps.
        if (m_atSummary) {
            postNotify(MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(ErrorCheckViewport::MessageSelected)));
            return;
        }
        m_atSummary = false;
        if (!m_formPane->commitPendingEdit())
            return;
        if (m_walkingErrors) {
            // Indexes start at 0, so with 3 errors the last one is index 2 and 2 + 1 equals the
            // count. The walk then goes on to warning 0, or returns to the summary if there are no
            // warnings.
            if (m_errorIndex + 1 == m_errorCount) {
                if (m_warningCount == 0) {
                    m_errorIndex = 0;
                    restoreSummary();
                } else {
                    m_warningIndex = 0;
                    showMessageAt(0, false);
                }
            } else {
                showMessageAt(++m_errorIndex, true);
            }
        } else if (m_warningIndex + 1 == m_warningCount) {
            m_warningIndex = 0;
            restoreSummary();
        } else {
            showMessageAt(++m_warningIndex, false);
        }
        return;
    }
    // The model asks for confirmation before it deletes. The window itself is brought up to date
    // in onCopyDeleted, when the data tier reports the deletion.
    if (is("Delete Form")) {
        const DataMgmt::TaxFormHandle shown = m_formPane->getForm();
        if (!shown.isEmpty())
            model()->deleteFormCopy(shown.getCopy());
    }
}

// Makes a tab current and audits its return. While e-filing, a call without force is ignored,
// which covers the tab presses coming from selectReturn; onCopyDeleted forces the refresh.
void ErrorCheckNavViewport::refreshAudit(short tabId, bool force) {
    if (m_inEfiling && !force)
        return;
    m_returnTabs->selectButton(tabId);
    m_selectedTabId = tabId;
    // The return type has to be switched before runAudit, because onAudit picks the reports to
    // display by it. The model's form context and the forms list move along with it.
    for (std::size_t i = 0; i < m_tabIds.size(); ++i) {
        if (m_tabIds[i] != tabId)
            continue;
        m_currentReturnType = m_tabReturnTypes[i];
        model()->setFormContext(m_currentReturnType);
        FormPaneServices::getInstance().refreshFormsListDialog();
        // Type 1 is the only one not treated as a state return here: 1 passes false, any other
        // value true.
        m_errorContainer->setStateReturn(m_currentReturnType != 1);
    }
    m_atSummary = true;
    m_firstAudit = false;
    runAudit();
    if (m_errorCount != 0 || m_warningCount != 0) {
        m_messagePane->setVisible(m_listVisible);
        show(ErrorCheckKey_ShowList, !m_listVisible);
        show(ErrorCheckKey_HideList, m_listVisible);
        show(ErrorCheckKey_PrintList, m_listVisible);
        setSummaryButtons();
    } else {
        m_messagePane->setVisible(false);
    }
    m_statusPane->setVisible(true);
    m_errorContainer->setFormPaneVisible(false);
    // A single tab offers no choice, so the row appears from two tabs on, but while e-filing it is
    // shown regardless of the number.
    m_returnTabs->setVisible(m_tabIds.size() > 1 || m_inEfiling);
    invalidate();
    validate();
    repaint(nullptr);
}

// Brings up the form that owns the requested field, in the requested copy. The copy selector is
// rebuilt on the way, in one of three forms that depend on how many copies the return allows.
void ErrorCheckNavViewport::onJumpToField(const MvcMgmt::MvcMessagePtr& message) {
    auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(message.get());
    if (jump == nullptr)
        return;
    if (!isFormMode())
        showFormView(true);
    // The branches below only append items, so the entries of the form shown before must go first.
    clearCopySelector();
    DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
    store.recalc(false, false);
    const int copy = jump->getCopyNumber();
    const DataMgmt::FormFieldHandle field =
        DataMgmt::TaxDataMgrHandle::getInstance().getFormFieldOrCreate(store, jump->jumpToFieldDesc(), copy);
    const DataMgmt::TaxFormHandle form = field.getTaxFormHandle();
    const DataMgmt::TaxFormDescHandle desc = form.getDescriptorHandle();
    DataMgmt::TaxReturnHandle owner = form.getTaxReturnHandle();
    const Primitives::MVImmutableFormIdentifier id = form.getID();
    const int maximum = owner.getMaxCopies(id);
    // A form kept once for each spouse lists exactly two copies, and a missing one is created so
    // that both rows lead to a form. No further copy is possible, hence no key for a new one.
    // Other forms with a maximum of 2 take the general branch.
    if (maximum == 2 && owner.isSelfSpouseForm(id)) {
        addCopyItem(*m_copySelector, "Self", owner.getOrCreateForm(id, 1));
        addCopyItem(*m_copySelector, "Spouse", owner.getOrCreateForm(id, 2));
        m_copySelector->setCurSel(static_cast<short>(copy - 1));
        m_copySelector->setVisible(true);
        show(ErrorCheckKey_NewCopy, false);
        setCopyRow(true);
    } else if (maximum < 2) {
        m_copySelector->setVisible(false);
        show(ErrorCheckKey_NewCopy, false);
        setCopyRow(false);
    } else {
        int count = 0;
        for (DataMgmt::TaxFormHandleIter copies = owner.getFormCopies(id); !copies.atEOL(); copies.next())
            addCopyItem(*m_copySelector, copyLabel(++count), copies.getTaxFormHandle());
        // Copy numbers start at 1 and rows at 0, so copy 3 selects row 2. This holds as long as
        // the copies are listed in number order without gaps.
        m_copySelector->setCurSel(static_cast<short>(copy - 1));
        m_copySelector->setVisible(true);
        setCopyRow(true);
        // count now holds the number of copies listed. With a maximum of 5 and 3 copies the key is
        // offered; at 5 it disappears.
        show(ErrorCheckKey_NewCopy, desc.getMaxCopies() != count);
    }
    m_formPane->showForm(form, true);
    m_formPane->showField(&field);
    m_errorContainer->setSubtitle(formTitle(desc.getMenuName()));
    m_helpLinks->showDisplayList(desc.getVHLDisplayList(), store.getTaxReturn(m_currentReturnType), false);
    invalidate();
    validate();
    repaint(nullptr);
}

// Returns to the summary after a deletion. The form view is closed and the return recalculated
// before the audit, so that the new messages rest on figures without the deleted copy.
void ErrorCheckNavViewport::onCopyDeleted(const MvcMgmt::MvcMessagePtr& message) {
    auto* deleted = dynamic_cast<CmdMgmt::DeleteCopyCmd*>(message.get());
    if (deleted == nullptr)
        return;
    m_atSummary = true;
    if (deleted->getTaxReturnHandle().getFormCount(deleted->getTaxFormDescHandle().getID()) != 0) {
        clearCopySelector();
        m_copySelector->setVisible(false);
        setCopyRow(false);
    }
    model()->closeFormView();
    DataMgmt::TaxDataStoreHandle store = model()->getTaxDataStore();
    store.recalc(false, true);
    // Forced, because an ordinary refresh does nothing while e-filing and would leave the messages
    // of the deleted copy on display.
    refreshAudit(m_selectedTabId, true);
}

} // namespace UIMgmt
