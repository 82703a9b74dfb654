// Text selection on a page and the clipboard: the selection operations of
// the document, and cut, copy and paste of the focused text field. Every
// operation takes the document's selection anew and gives back every range
// before it returns; the clipboard is open only within one operation.

#include "datatier/base/StringUtils.h"
#include "html/win/ComValues.h"
#include "html/win/WinHtmlDocumentImp.h"
#include "html/win/WinHtmlElementImp.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace InternetExplorerIntegration {

using namespace HTMLMgmt;

namespace {

std::string lowerCase(std::string text) {
    return Utils::MVStringUtils::toLowerCase(text);
}

std::string selectionType(IHTMLSelectionObject* selection) {
    OwnedBstr type;
    selection->get_type(type.put());
    return type.text();
}

// The range of the selection (a new text range), or NULL.
IHTMLTxtRange* rangeOf(IHTMLSelectionObject* selection) {
    Held<IDispatch> made;
    // createRange gives only a dispatch pointer, and for a selection of controls the object behind
    // it is no text range, so the query below can fail.
    if (FAILED(selection->createRange(made.put())) || !made)
        return nullptr;
    IHTMLTxtRange* range = nullptr;
    if (FAILED(made.get()->QueryInterface(IID_IHTMLTxtRange, reinterpret_cast<void**>(&range))))
        return nullptr;
    return range;
}

using MoveEnd = HRESULT (IHTMLTxtRange::*)(BSTR, LONG, LONG*);

// How many characters one end of the range can move back: it is moved back
// one character at a time until it stays where it is.
int countBack(IHTMLTxtRange* range, MoveEnd move) {
    // The unit tells the browser what to count. moved receives the steps really taken, and 0 means
    // that the end has reached the beginning of the text.
    OwnedBstr unit("character");
    LONG moved = 0;
    if (FAILED((range->*move)(unit.get(), -1, &moved)))
        return 0;
    int offset = 0;
    while (moved != 0) {
        ++offset;
        // A failure midway ends the count with the steps made so far instead of discarding them.
        if (FAILED((range->*move)(unit.get(), -1, &moved)))
            break;
    }
    return offset;
}

} // namespace

// ---------------------------------------------------------------- the document's selection

HRESULT WinHtmlDocumentImp::textRange(IHTMLTxtRange** range) {
    *range = nullptr;
    Held<IHTMLSelectionObject> selection;
    const HRESULT hr = m_document->get_selection(selection.put());
    if (FAILED(hr))
        return hr;
    if (!selection)
        return E_FAIL;
    const std::string type = lowerCase(selectionType(selection.get()));
    // "none" is a mere caret, which still yields an empty range that text can be put into. Other
    // types, such as a selection of controls, have no text to work on and are not treated as an
    // error.
    if (type != "text" && type != "none")
        return S_OK;
    *range = rangeOf(selection.get());
    return *range != nullptr ? S_OK : E_FAIL;
}

int WinHtmlDocumentImp::getSelectionRange(int& start, int& end) {
    start = -1;
    end = -1;
    Held<IHTMLTxtRange> range;
    const HRESULT hr = textRange(range.put());
    // The status can be S_OK here although no range was given. start and end are then still -1, so
    // callers have to look at them as well as at the status.
    if (!range)
        return hr;
    Held<IHTMLTxtRange> copy;
    if (FAILED(range.get()->duplicate(copy.put())) || !copy)
        return E_FAIL;
    // The start is counted first. For a selection from 3 to 5 it takes three steps back, which
    // leaves the copy reaching from 0 to 5, and the end then takes five. In the other order the
    // end would meet the start before it was fully counted.
    start = countBack(copy.get(), &IHTMLTxtRange::moveStart);
    end = countBack(copy.get(), &IHTMLTxtRange::moveEnd);
    return S_OK;
}

int WinHtmlDocumentImp::setSelectionRange(int start, int end) {
    Held<IHTMLTxtRange> range;
    const HRESULT hr = textRange(range.put());
    if (!range)
        return hr;
    int currentStart = -1;
    int currentEnd = -1;
    // Reads the offsets through a second range made from the same selection, so the range to be
    // moved below is still where the selection is.
    getSelectionRange(currentStart, currentEnd);
    // An end of -1 asks for a caret at start.
    const int newEnd = end == -1 ? start : end;
    OwnedBstr unit("character");
    LONG moved = 0;
    // The browser moves range ends by a distance, not to a position. Going from 3 and 5 to 1 and 4
    // means moving by -2 and -1. The page shows the change only when select() is called.
    range.get()->moveStart(unit.get(), start - currentStart, &moved);
    range.get()->moveEnd(unit.get(), newEnd - currentEnd, &moved);
    return range.get()->select();
}

int WinHtmlDocumentImp::replaceSelection(const std::string& text) {
    Held<IHTMLTxtRange> range;
    const HRESULT hr = textRange(range.put());
    if (!range)
        return hr;
    OwnedBstr value(text);
    return range.get()->put_text(value.get());
}

// ---------------------------------------------------------------- an element's text

bool WinHtmlElementImp::isTextEdit() {
    VARIANT_BOOL textEdit = VARIANT_FALSE;
    return m_element != nullptr && SUCCEEDED(m_element->get_isTextEdit(&textEdit)) &&
           textEdit == VARIANT_TRUE;
}

bool WinHtmlElementImp::isActiveElement() {
    HtmlDocumentPtr document = getDocument();
    if (document.isNull())
        return false;
    HtmlElementPtr active = document->getActiveElement();
    // The active element comes in a wrapper of its own, so comparing pointers would not do; the
    // position in the document identifies the element.
    return !active.isNull() && active->getSourceIndex() == getSourceIndex();
}

namespace {

// The selection of the element's document, whatever its type, or NULL.
IHTMLSelectionObject* selectionOf(IHTMLElement* element, HRESULT& status) {
    Held<IDispatch> holder;
    status = element->get_document(holder.put());
    if (FAILED(status) || !holder)
        return nullptr;
    Held<IHTMLDocument2> document;
    status = holder.get()->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(document.put()));
    if (FAILED(status))
        return nullptr;
    IHTMLSelectionObject* selection = nullptr;
    status = document.get()->get_selection(&selection);
    // The selection's reference passes to the caller. The result can be NULL with a successful
    // status, when the document has no selection object.
    return SUCCEEDED(status) ? selection : nullptr;
}

} // namespace

int WinHtmlElementImp::getSelectedTextRange(IHTMLTxtRange** range) {
    *range = nullptr;
    // The selection belongs to the whole document, so it concerns this element only while the
    // element is the active one.
    if (m_element == nullptr || !isActiveElement())
        return -1;
    HRESULT status = S_OK;
    Held<IHTMLSelectionObject> selection;
    *selection.put() = selectionOf(m_element, status);
    if (!selection)
        return status;
    const std::string type = selectionType(selection.get());
    if (Utils::MVStringUtils::stricmp(type, "text") != 0 && Utils::MVStringUtils::stricmp(type, "none") != 0)
        return S_OK;
    *range = rangeOf(selection.get());
    return S_OK;
}

bool WinHtmlElementImp::hasSelection() {
    if (m_element == nullptr || !isActiveElement())
        return false;
    HRESULT status = S_OK;
    Held<IHTMLSelectionObject> selection;
    *selection.put() = selectionOf(m_element, status);
    // Only "text" counts here, not the caret that getSelectedTextRange also accepts, because a
    // caret leaves nothing to cut.
    return selection && Utils::MVStringUtils::stricmp(selectionType(selection.get()), "text") == 0;
}

bool WinHtmlElementImp::canCut() {
    return isTextEdit() && hasSelection();
}

bool WinHtmlElementImp::canPaste() {
    return isTextEdit() && IsClipboardFormatAvailable(CF_TEXT);
}

int WinHtmlElementImp::copyToClipboard(IHTMLTxtRange* range, bool deleteText) {
    if (!OpenClipboard(nullptr))
        return 0;
    EmptyClipboard();
    OwnedBstr text;
    range->get_text(text.put());
    const std::string bytes = text.text();
    // CF_TEXT ends at a zero byte, hence the extra one: "abc" takes 4 bytes. The clipboard
    // requires a movable block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (block == nullptr) {
        CloseClipboard();
        return 0;
    }
    std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(block);
    // After a successful call the block belongs to the system, so it is not freed here.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    if (deleteText) {
        OwnedBstr empty("");
        range->put_text(empty.get());
    }
    return 0;
}

int WinHtmlElementImp::cut() {
    Held<IHTMLTxtRange> range;
    const int status = getSelectedTextRange(range.put());
    if (!range)
        return status;
    return copyToClipboard(range.get(), true);
}

int WinHtmlElementImp::copy() {
    Held<IHTMLTxtRange> range;
    const int status = getSelectedTextRange(range.put());
    if (!range)
        return status;
    return copyToClipboard(range.get(), false);
}

int WinHtmlElementImp::paste() {
    if (!canPaste())
        return 0;
    if (!OpenClipboard(nullptr))
        return 0;
    // The block stays the clipboard's property: it may be read only while the clipboard is open,
    // and it is unlocked but never freed.
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* clipboardText = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (clipboardText == nullptr) {
        CloseClipboard();
        return 0;
    }
    // The block holds the text up to its first zero byte, which a block from
    // outside may lack.
    const std::size_t blockSize = GlobalSize(data);
    // Copies the text out, so that the work on the page below uses memory of its own.
    const std::string pasted(clipboardText, strnlen(clipboardText, blockSize));

    Held<IHTMLTxtRange> range;
    const int status = getSelectedTextRange(range.put());
    if (range) {
        std::size_t count = pasted.size();
        if (lowerCase(getTagName()) == "textarea") {
            // A text area does not grow beyond its "maxlength"; without one (or
            // with 0) it takes the whole text.
            const long limit = std::atol(getAttribute("maxlength").c_str());
            if (limit > 0) {
                const long current = static_cast<long>(getInnerText().size());
                OwnedBstr selected;
                range.get()->get_text(selected.put());
                const long replaced = static_cast<long>(selected.text().size());
                // The text about to be replaced makes room again. With a limit of 10, a current
                // length of 8 and 3 selected, room is 5, so 7 pasted bytes are cut to 5. A field
                // already over its limit gives 0 rather than a negative number.
                const long room = std::max(0L, limit - current + replaced);
                count = std::min(count, static_cast<std::size_t>(room));
            }
        }
        OwnedBstr text(pasted.substr(0, count));
        range.get()->put_text(text.get());
    }
    // Both paths, with and without a range, come through here, so the clipboard is closed even
    // when the element was not active.
    GlobalUnlock(data);
    CloseClipboard();
    return range ? S_OK : status;
}

void WinHtmlElementImp::beep() {
    MessageBeep(MB_OK);
}

} // namespace InternetExplorerIntegration
