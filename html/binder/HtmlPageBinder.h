#pragma once

// Fills a loaded interview or help page from the return: every input,
// select list, text area and read-only span that names a form field shows
// that field (read-only when the field takes no entry, marked when it was
// overridden or imported), page macros are put into spans and link
// targets, report placeholders receive their reports, page buttons the
// interview does not offer are disabled, and the page's file and instance
// lists are filled. Made on the stack for one binding; the caller then
// reads what it found.

#include "glyphs/tree/FormSyncInfo.h"
#include "html/HtmlHandles.h"
#include "html/elements/MVFormFieldElement.h"
#include "html/elements/MVMultiFileSelect.h"
#include "html/elements/MVMultiInstanceSelect.h"

namespace DataMgmt {
class FormFieldHandle;
class TaxDataStoreHandle;
class TaxReturnHandle;
} // namespace DataMgmt

namespace HTMLMgmt {

class PageMacroMap;

class HtmlPageBinder {
public:
    // formCopy: the copy of the forms the page is about.
    HtmlPageBinder(const HtmlDocumentPtr& document, DataMgmt::TaxDataStoreHandle& dataStore,
                   DataMgmt::TaxReturnHandle& taxReturn, int formCopy);
    virtual ~HtmlPageBinder();

    // Set when the page is bound again after an edit: report placeholders
    // keep what the first binding put there.
    void setRebinding(bool rebinding) { m_rebinding = rebinding; }

    // Binds the page and answers the form-field element to focus (maybe
    // empty): with advanceFocus, the first editable input after the one that
    // had the focus; otherwise the first editable input of the page (or an
    // earlier select list or text area). The reference lives until the next
    // store into the page-access layer's holder.
    const MVFormFieldElementPtr& bindPage(bool advanceFocus);

    // Whether an input's tab stop changed because its field's editability did.
    bool hasTabOrderChanged() const { return m_tabOrderChanged; }
    MVMultiInstanceSelectPtr getMultiInstanceSelect() const { return m_multiInstanceSelect; }
    MVMultiFileSelectPtr getMultiFileSelect() const { return m_multiFileSelect; }
    // The field the form pane is to show for the page; may be empty.
    GlyphMgmt::FormSyncInfoPtr getFormSyncInfo() const { return m_formSync; }

private:
    void rememberActiveElement();
    void insertReports();
    void expandReportMacroParams(const HtmlElementPtr& div, PageMacroMap& map);
    void bindInputs();
    void bindSelectLists();
    void bindTextAreas();
    void processSpans();
    void bindAnchors();
    DataMgmt::FormFieldHandle bindFormField(const MVFormFieldElementPtr& fieldElement, bool& editable);
    void mapFieldToCopy(const Primitives::MVImmutableFormIdentifier& form, int& copy, int& field);
    void setTabOrder(bool editable, const HtmlElementPtr& element, const MVFormFieldElementPtr& fieldElement);
    // A select list or text area bound to a field is the focus when it comes
    // before the candidate so far.
    void considerForFocus(const MVFormFieldElementPtr& fieldElement);
    void disableUnavailableButton(const HtmlElementPtr& element);
    std::string macroText(int number);
    const MVFormFieldElementPtr& answer(const MVFormFieldElementPtr& element);

    HtmlDocumentPtr m_document;
    DataMgmt::TaxDataStoreHandle& m_dataStore;
    DataMgmt::TaxReturnHandle& m_taxReturn;
    int m_formCopy;
    MVMultiInstanceSelectPtr m_multiInstanceSelect;
    MVMultiFileSelectPtr m_multiFileSelect;
    GlyphMgmt::FormSyncInfoPtr m_formSync;
    int m_activeSourceIndex = -1;
    bool m_tabOrderChanged = false;
    HtmlElementPtr m_nextElement;
    MVFormFieldElementPtr m_focusElement;
    bool m_rebinding = false;
    // Holds the answer when the program keeps no holder for it.
    MVFormFieldElementPtr m_answer;
};

} // namespace HTMLMgmt
