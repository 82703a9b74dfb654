// The interview page's events: the page loaded, a button, link or field
// clicked, the focus moving between fields, keys, and the print page.

#include "datatier/callbacks/UserInterface.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/UserEvents.h"
#include "formpane/FormViewport.h"
#include "glyphs/tree/FormSyncInfo.h"
#include "html/binder/HtmlPageBinder.h"
#include "html/elements/FormFieldElementFactory.h"
#include "mainwindow/InterviewFieldEditor.h"
#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "navigation/ViewHandler.h"
#include "toolkit/controls/WebBrowser.h"

namespace UIMgmt {

namespace {

// Works on its own copy, so the caller's string stays as it was. The cast to unsigned char is
// needed because std::tolower is undefined for a negative char, which a byte above 127 can be.
std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The inner HTML of the first div whose attribute, lower-cased, is the name.
std::string divHtml(const HTMLMgmt::HtmlDocumentPtr& document, const char* attribute,
                    const std::string& name) {
    // A null document gives the same empty text as a page without a matching div, so a caller
    // cannot tell the two apart.
    if (document.isNull())
        return "";
    for (HTMLMgmt::HtmlElementIterPtr divs = document->getElementsByTagName("div");
         !divs.isNull() && !divs->atEOL(); divs->next()) {
        HTMLMgmt::HtmlElementPtr div = divs->getHtmlElement();
        // The whole attribute has to match, without regard to case: "Report" matches "report",
        // while a class list such as "report wide" does not.
        if (!div.isNull() && lowered(div->getAttribute(attribute)) == lowered(name))
            return div->getInnerHTML();
    }
    return "";
}

} // namespace

// Works out which copy of its form a page field edits. The current topic's copy number counts
// unless the topic has a form and the field belongs to a different one, and 0 becomes 1. With the
// topic on copy 3 of a form, a field of that form gives 3 and a field of another form gives 1.
short ViewHandler::copyForElement(const HTMLMgmt::MVFormFieldElementPtr& element) const {
    int copy = m_currentTopic.isEmpty() ? 0 : m_currentTopic.getFormCopyNumber();
    if (!m_currentTopic.isEmpty()) {
        const DataMgmt::TaxFormHandle form = m_currentTopic.getFormCopy();
        if (!form.isEmpty() && form.getID().getImmutableID() != element->getFormId())
            copy = 1;
    }
    return static_cast<short>(copy == 0 ? 1 : copy);
}

// Looks the field up in the current return by form, copy and field id and has the form pane show
// it. Without a pane, or when the return lacks that copy of the form, the pane is left as it is.
void ViewHandler::showFieldInFormPane(const HTMLMgmt::MVFormFieldElementPtr& element, short copy) {
    if (m_formPane == nullptr)
        return;
    const DataMgmt::TaxFormHandle form = getCurrentReturn().getTaxForm(
        Primitives::MVImmutableFormIdentifier(element->getFormId(), false), copy);
    if (form.isEmpty())
        return;
    const DataMgmt::FormFieldHandle field =
        form.getFormField(Primitives::MVImmutableIdentifier(element->getFieldId()));
    m_formPane->showField(&field);
}

// Binds a freshly loaded document to the current return and starts editing its focus field. Any
// document is bound, but only one with a div of id "content" counts as the interview page and
// replaces the stored document, the editor's state and the selection lists that buttonClicked
// relies on.
void ViewHandler::interviewPageLoaded(const HTMLMgmt::HtmlDocumentPtr& document) {
    if (document.isNull())
        return;
    bool interviewPage = false;
    for (HTMLMgmt::HtmlElementIterPtr divs = document->getElementsByTagName("div");
         !divs.isNull() && !divs->atEOL(); divs->next()) {
        HTMLMgmt::HtmlElementPtr div = divs->getHtmlElement();
        if (!div.isNull() && lowered(div->getAttribute("id")) == "content") {
            *m_document = document;
            interviewPage = true;
            // The editor is reset before the binding, so that no field of the previous page is
            // still being edited when the new focus field is taken up below.
            m_editor->reset();
            keepReportSources();
            break;
        }
    }

    DataMgmt::TaxDataStoreHandle store = dataStore();
    DataMgmt::TaxReturnHandle taxReturn = getCurrentReturn();
    HTMLMgmt::HtmlPageBinder binder(document, store, taxReturn, pageCopy());
    const HTMLMgmt::MVFormFieldElementPtr focus = binder.bindPage(false);
    // Assigned even when the binder has no such list, so a list from the previous page cannot
    // steer this page's buttons. A document that is not the interview page leaves both as they
    // were.
    if (interviewPage) {
        m_fileSelect = binder.getMultiFileSelect();
        m_instanceSelect = binder.getMultiInstanceSelect();
    }
    // The sync comes before the focus field because it can switch the form copy on show; the focus
    // field then has the last word on what the form pane displays.
    if (!binder.getFormSyncInfo().isNull())
        goToSyncField(binder.getFormSyncInfo());
    if (focus.isNull())
        return;
    focus->getElement()->focus();
    const short copy = copyForElement(focus);
    m_editor->beginEdit(taxReturn, focus, copy, true);
    showFieldInFormPane(focus, copy);
}

// Brings the form pane to the form, copy and field named by the sync. The copy is the sync's own
// or, when it is marked as coming from the return, the property ui_prop_form_copy, with
// ui_prop_interview_instance as the fallback. Nothing happens while no form is set.
void ViewHandler::goToSyncField(const GlyphMgmt::FormSyncInfoPtr& sync) {
    if (m_form.isEmpty())
        return;
    if (sync.isNull()) {
        m_viewport->repaint(nullptr);
        return;
    }
    DataMgmt::TaxReturnHandle taxReturn = sync->getTaxReturn();
    const Primitives::MVImmutableFormIdentifier formId = sync->getFormId();
    int copy = sync->getFormCopy();
    if (sync->isCopyFromReturn())
        copy = taxReturn.propertyExists("ui_prop_form_copy")
                   ? taxReturn.getMVInt16Property("ui_prop_form_copy")
                   : taxReturn.getMVInt16Property("ui_prop_interview_instance");
    GlyphMgmt::FormSyncInfoPtr target = sync;
    // A copy number above the form's maximum falls back to the number of copies the return has,
    // and to 1 when it has none. Asked for copy 5 with a maximum of 3 and two copies present, the
    // pane goes to copy 2.
    if (taxReturn.getMaxCopies(formId) < copy) {
        copy = taxReturn.getFormCount(formId);
        if (copy == 0)
            copy = 1;
        // The sync passed in is left untouched; a new one carries the corrected copy with the same
        // form and field, so that the pane and showFormCopy agree on the number.
        target = GlyphMgmt::FormSyncInfoPtr(
            new GlyphMgmt::FormSyncInfo(taxReturn, formId, copy, sync->getFieldId()));
    } else if (sync->isCopyFromReturn()) {
        target = GlyphMgmt::FormSyncInfoPtr(
            new GlyphMgmt::FormSyncInfo(taxReturn, formId, copy, sync->getFieldId()));
    }
    showFormCopy(formId, copy);
    if (m_formPane != nullptr)
        m_formPane->showFormSync(target);
    m_viewport->repaint(nullptr);
}

// Carries out a page button in a fixed order: pending edits must be settled first, then an
// instance list takes the event, then a file list takes its two special events, and whatever is
// left changes the interview state. An id of -1 is ignored.
void ViewHandler::buttonClicked(int buttonId) {
    if (buttonId == -1)
        return;
    // An entry that was refused blocks the button: the focus returns to the field, and the
    // interview does not move on past the bad value.
    if (!m_editor->lastCommitSucceeded()) {
        m_editor->refocus();
        return;
    }
    // The form pane can hold an edit of its own; when it will not end that edit, the button does
    // nothing.
    if (!m_form.isEmpty() && m_formPane != nullptr && !m_formPane->endFieldEdit(2, true))
        return;
    const Primitives::MVImmutableIdentifier event(buttonId);
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::TaxDataStoreHandle store = dataStore();
    // On a page with an instance list every event goes out together with the selected instance, so
    // the file branches below are not reached.
    if (!m_instanceSelect.isNull()) {
        const TopicMgmt::TopicHandle instance = m_instanceSelect->getSelectedInstance(event);
        dataTier.changeInstanceState(store, event, instance);
        return;
    }
    if (!m_fileSelect.isNull() && event == TopicMgmt::kUserEvent_EDIT) {
        const IOMgmt::FileNamePtr file = m_fileSelect->getSelectedFile();
        if (file.isNull() || file->getDisplayName(-1).empty())
            return;
        dataTier.openTaxDataStore(store, file->getDisplayName(-1));
        // The store is fetched again after the opening, here and below, instead of using the
        // handle taken before it.
        dataTier.refreshInterview(dataStore());
        DataMgmt::TaxDataStoreHandle opened = dataStore();
        for (DataMgmt::TaxReturnHandleIter returns = opened.getTaxReturns(); !returns.atEOL();
             returns.next()) {
            DataMgmt::TaxReturnHandle taxReturn = returns.getTaxReturnHandle();
            // Done after the refresh, so that marks set by the opening or the refresh do not leave
            // a return that was only just opened counted as changed.
            taxReturn.setPropertyIsChanged(false);
        }
        return;
    }
    if (!m_fileSelect.isNull() && event == TopicMgmt::kUserEvent_IMPORT_LAST_YEAR_S_DATA) {
        const IOMgmt::FileNamePtr file = m_fileSelect->getSelectedFile();
        const std::string name = file.isNull() ? std::string() : file->getDisplayName(-1);
        // With a name, the import is left to the model and the page is not refreshed here. Without
        // one the page is refreshed, and the message appears only if no file was selected at all.
        if (!name.empty()) {
            if (m_model != nullptr)
                m_model->loadLastYear(name);
            return;
        }
        if (file.isNull()) {
            if (UIBridgeMgmt::UserInterface* ui = dataTier.getUserInterface()) {
                unsigned char answer = 0;
                ui->displayMessage("Please select a return to import.", 0, 0, answer, 0, "");
            }
        }
        dataTier.refreshInterview(store);
        return;
    }
    // The remaining events on a page with a file list store the selection first, so that it is
    // saved before the interview changes state.
    if (!m_fileSelect.isNull())
        m_fileSelect->saveSelectedFile();
    dataTier.changeInterviewState(store, event);
}

// Sorts a link by its text, the first match deciding: web addresses go to showURL, video links
// open the installed file, and everything else is followed as a help link in the current return.
void ViewHandler::anchorClicked(const HTMLMgmt::MVAnchorElementPtr& anchor) {
    if (anchor.isNull() || m_model == nullptr)
        return;
    const std::string href = anchor->getHref();
    if (contains(href, "http://") || contains(href, "www.")) {
        m_model->showURL(href);
        return;
    }
    if (contains(href, "mv:VIDEO") || contains(href, "MV:VIDEO")) {
        // The key is whatever follows the first equals sign: "mv:VIDEO=intro" gives "intro", and a
        // link without the sign gives an empty key.
        const std::size_t equals = href.find('=');
        const std::string key = equals == std::string::npos ? std::string() : href.substr(equals + 1);
        IOMgmt::FileNamePtr video;
        try {
            video =
                FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getMediaFile(key);
        } catch (const Exceptions::MavletException&) {
            // A key that is no plain file name names no installed video.
            return;
        }
        // A video that is not on the disk makes the click do nothing; the link is not tried as a
        // help link.
        if (!video.isNull() && video->fileExist())
            m_model->openPopupExplanation(video->getURLName());
        return;
    }
    m_model->followHelpLink(getCurrentReturn(), href);
}

// The first field clicked on a page takes the focus from no element, so no
// focus move reports it: the editor takes it up here, or the click would
// commit nothing (a check box would show a tick the return never got).
void ViewHandler::fieldClicked(const HTMLMgmt::MVFormFieldElementPtr& element) {
    if (!element.isNull() && m_editor->getElement().isNull()) {
        // Taking it up shows the return's value; what the click made of it
        // stands.
        const Primitives::StringPtr clicked = element->getValue();
        const short copy = copyForElement(element);
        if (m_editor->beginEdit(getCurrentReturn(), element, copy, false)) {
            element->setValue(clicked);
            showFieldInFormPane(element, copy);
        }
    }
    // Runs for every click, even with a null element, since the editor commits the field it holds
    // and not the one passed in.
    m_editor->commitCheckable();
}

// Hands the newly focused field to the editor. The element losing the focus is not used, because
// the editor knows which field it holds. If the target is no form field, the held field is taken
// up again; if there is none, the editor is just reset.
void ViewHandler::focusMoved(const HTMLMgmt::HtmlElementPtr&, const HTMLMgmt::HtmlElementPtr& target) {
    HTMLMgmt::MVFormFieldElementPtr element;
    if (!target.isNull())
        element = HTMLMgmt::FormFieldElementFactory::getInstance().createFormFieldElement(target);
    if (element.isNull()) {
        if (m_editor->getElement().isNull()) {
            m_editor->reset();
            return;
        }
        element = m_editor->getElement();
    }
    const short copy = copyForElement(element);
    if (m_editor->beginEdit(getCurrentReturn(), element, copy, false))
        showFieldInFormPane(element, copy);
}

// Commits the edited field when it is the very one about to lose the focus, and returns true only
// if the commit was refused. Any other element, or no edit at all, gives false without touching
// the editor.
bool ViewHandler::beforeDeactivate(const HTMLMgmt::HtmlElementPtr& element) {
    if (element.isNull() || m_editor->getElement().isNull())
        return false;
    HTMLMgmt::MVFormFieldElementPtr field =
        HTMLMgmt::FormFieldElementFactory::getInstance().createFormFieldElement(element);
    if (field.isNull() || !field->isSameField(*m_editor->getElement()))
        return false;
    return !m_editor->commitEdit();
}

// A field is stored when the focus leaves it within the page. The tabs, the
// step buttons, the menus and other windows take the focus away from the
// page without that, so the window stores the entry itself before they act.
bool ViewHandler::commitEditedField() {
    if (!m_editor->hasUncommittedEntry())
        return true;
    // Storing writes the field's text again, which puts the caret at its
    // end; what the person had selected in it stays selected.
    HTMLMgmt::HtmlDocumentPtr document = m_editor->getElement()->getElement()->getDocument();
    int start = 0, end = 0;
    // A bare caret, where start equals end, does not count as a selection and is not restored.
    const bool selection = !document.isNull() && document->getSelectionRange(start, end) >= 0 && start != end;
    if (m_editor->commitEdit()) {
        // Restored only while the page's element is still active, as the focus may have gone
        // elsewhere by now.
        if (selection && isInterviewElementActive())
            document->setSelectionRange(start, end);
        return true;
    }
    // The keys go back to the page, into the refused field.
    if (m_interviewBrowser != nullptr)
        m_interviewBrowser->requestFocus();
    m_editor->refocus();
    return false;
}

bool ViewHandler::keyPressed(MvcMgmt::MvcKeyEvent& event) {
    m_editor->keyPressed(event);
    // The answer is false whatever the editor did with the key.
    return false;
}

void ViewHandler::keyReleased(MvcMgmt::MvcKeyEvent& event) {
    m_editor->keyReleased(event);
}

// The print page takes the interview page's divs of the same ids, its
// content the page's report when it has one.
void ViewHandler::printPageLoaded(const HTMLMgmt::HtmlDocumentPtr& document) {
    if (document.isNull())
        return;
    // Read once before the loop, since it does not depend on the div being filled.
    const std::string reportHtml = divHtml(*m_document, "class", "report");
    for (HTMLMgmt::HtmlElementIterPtr divs = document->getElementsByTagName("div");
         !divs.isNull() && !divs->atEOL(); divs->next()) {
        HTMLMgmt::HtmlElementPtr div = divs->getHtmlElement();
        if (div.isNull())
            continue;
        const std::string id = lowered(div->getAttribute("id"));
        // A div whose id has no counterpart on the interview page gets empty text, which clears
        // what the print page held there.
        std::string html = divHtml(*m_document, "id", id);
        if (id == "content" && !reportHtml.empty())
            html = reportHtml;
        div->setInnerHTML(html);
    }
}

} // namespace UIMgmt
