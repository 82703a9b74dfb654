/*
 * Gives scripts a selection object and text ranges over the live state of a Document.
 * SelectionObject reads the selection type and offsets from the document, and createRange pairs
 * them with the active element in a new TextRange. The range keeps only offsets, so its methods
 * fit them to the current text before using them; put_text and select write back to the element
 * and the document. Both classes hold a reference to the document for as long as they live.
 */
#include "platform/browser/Selection.h"

#include "platform/browser/Dispatch.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/Strings.h"

#include <algorithm>

// The document's selection and text ranges: a range is characters
// [start, end) of one element's text (a text field's value).

namespace browser {

namespace {

class TextRange final : public IHTMLTxtRange {
public:
    TextRange(Document& document, Element* element, LONG start, LONG end)
        : m_document(document), m_element(element), m_start(start), m_end(end) {
        m_document.AddRef();
    }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return answerQuery(this, iid, IID_IHTMLTxtRange, object);
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return dropReference(this, m_refs); }
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    // Outside a text field this changes nothing and still reports success. Otherwise [start, end)
    // is replaced and the range collapses behind the new text: "hello" with range [1, 3) and "XYZ"
    // becomes "hXYZlo", both ends at 4. A null text counts as "" and so deletes the range.
    HRESULT put_text(BSTR text) override {
        if (m_element == nullptr || !m_element->isTextField())
            return S_OK;
        clamp();
        const std::u16string inserted = fromBstr(text);
        std::u16string value = m_element->editText();
        value.replace(static_cast<std::size_t>(m_start), static_cast<std::size_t>(m_end - m_start), inserted);
        m_element->setEditText(std::move(value));
        m_end = m_start + static_cast<LONG>(inserted.size());
        m_start = m_end;
        // Text put into the focused field leaves the caret after it.
        if (m_document.activeElement() == m_element)
            m_document.setSelection(m_end, m_end);
        return S_OK;
    }

    HRESULT get_text(BSTR* text) override {
        if (text == nullptr)
            return E_POINTER;
        // substr throws when the start lies beyond the end of the string, so the offsets must be
        // fitted first. Without an element both become 0 and the result is "".
        clamp();
        const std::u16string value = m_element != nullptr ? m_element->editText() : std::u16string();
        *text = toBstr(std::u16string_view(value).substr(static_cast<std::size_t>(m_start),
                                                         static_cast<std::size_t>(m_end - m_start)));
        return S_OK;
    }

    HRESULT duplicate(IHTMLTxtRange** copy) override {
        if (copy == nullptr)
            return E_POINTER;
        *copy = new TextRange(m_document, m_element, m_start, m_end);
        return S_OK;
    }

    HRESULT moveStart(BSTR unit, LONG count, LONG* moved) override { return move(unit, count, moved, true); }
    HRESULT moveEnd(BSTR unit, LONG count, LONG* moved) override { return move(unit, count, moved, false); }

    HRESULT select() override {
        clamp();
        // Focus moves first because the document's selection offsets belong to its active element,
        // as createRange reads them. If the focus cannot move, the selection stays as it is and
        // the call still succeeds.
        if (m_element != nullptr && m_document.activeElement() != m_element &&
            !m_document.moveFocus(m_element, false))
            return S_OK;
        m_document.setSelection(m_start, m_end);
        return S_OK;
    }

private:
    // Gives back the reference taken in the constructor. Being private, it keeps outside code from
    // deleting a range directly; dropReference is a friend so that it can reach it.
    virtual ~TextRange() { m_document.Release(); }
    template <class T> friend ULONG browser::dropReference(T* self, ULONG& refs);

    LONG length() const { return m_element != nullptr ? static_cast<LONG>(m_element->editText().size()) : 0; }

    // The text may have changed since the range was made.
    void clamp() {
        // The order matters: the new start is the lower bound for the end, which keeps start <=
        // end <= length. A range [4, 9) over text now 3 long becomes [3, 3).
        m_start = std::clamp<LONG>(m_start, 0, length());
        m_end = std::clamp<LONG>(m_end, m_start, length());
    }

    HRESULT move(BSTR unit, LONG count, LONG* moved, bool start) {
        if (!equalsNoCase(fromBstr(unit), u"character"))
            return E_INVALIDARG;
        clamp();
        // A reference, so writing it moves the chosen end; the old position has to be copied
        // before that to work out the distance.
        LONG& end = start ? m_start : m_end;
        const LONG from = end;
        // The sum is made in 64 bits so that a huge count cannot overflow before it is clamped.
        // With the end at 5 in a text of 8, a count of 10 stops at 8 and reports 3 moved.
        const long long target = static_cast<long long>(from) + count;
        end = static_cast<LONG>(std::clamp<long long>(target, 0, length()));
        // An end moved past the other end takes it along.
        if (start && m_start > m_end)
            m_end = m_start;
        if (!start && m_end < m_start)
            m_start = m_end;
        if (moved != nullptr)
            *moved = end - from;
        return S_OK;
    }

    // Starts at 1: the creator owns the first reference, so createRange and duplicate hand out a
    // new range without AddRef.
    ULONG m_refs = 1;
    Document& m_document;
    Element* m_element;
    LONG m_start;
    LONG m_end;
};

class SelectionObject final : public IHTMLSelectionObject {
public:
    explicit SelectionObject(Document& document) : m_document(document) { m_document.AddRef(); }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return answerQuery(this, iid, IID_IHTMLSelectionObject, object);
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return dropReference(this, m_refs); }
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    // The range is a snapshot: later changes of the selection do not move it.
    HRESULT createRange(IDispatch** range) override {
        if (range == nullptr)
            return E_POINTER;
        if (m_document.selectionType() == Document::SelectionType::Control)
            *range = createMemberlessObject(IID_IDispatch); // a control range, which is no text range
        else
            *range = new TextRange(m_document, m_document.activeElement(), m_document.selectionStart(),
                                   m_document.selectionEnd());
        return S_OK;
    }

    HRESULT get_type(BSTR* type) override {
        if (type == nullptr)
            return E_POINTER;
        switch (m_document.selectionType()) {
        case Document::SelectionType::Control:
            *type = toBstr(u"Control");
            break;
        case Document::SelectionType::Text:
            *type = toBstr(u"Text");
            break;
        case Document::SelectionType::None:
            *type = toBstr(u"None");
            break;
        }
        return S_OK;
    }

private:
    virtual ~SelectionObject() { m_document.Release(); }
    template <class T> friend ULONG browser::dropReference(T* self, ULONG& refs);

    ULONG m_refs = 1;
    Document& m_document;
};

} // namespace

IHTMLSelectionObject* createSelectionObject(Document& document) {
    return new SelectionObject(document);
}

} // namespace browser
