/*
 * Runs the life of a page: loading and unloading, focus and selection, event delivery, and the COM
 * interfaces through which it is used. m_nodes owns the nodes, while the tree, the active element
 * and the selection refer to them by bare pointer. Tree changes raise m_version, against which
 * elementsInOrder and the element collections check their cached lists. Changes are passed to the
 * control's page watcher, except while a page is loading. Sinks may call back into the document,
 * so methods that fire events or release sinks work under an extra reference.
 */
#include "platform/browser/Document.h"

#include "platform/browser/Collection.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/Element.h"
#include "platform/browser/EventObject.h"
#include "platform/browser/HtmlParser.h"
#include "platform/browser/PrivateIds.h"
#include "platform/browser/Selection.h"
#include "platform/browser/Strings.h"
#include "platform/browser/WebBrowserControl.h"

#include <algorithm>

namespace browser {

namespace {

// Accepts a letter followed by letters or digits: "h1" passes, while "1h", "my-tag" and an empty
// string fail.
bool isTagName(std::u16string_view tag) {
    if (tag.empty())
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const char16_t c = tag[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(i > 0 && digit))
            return false;
    }
    return true;
}

} // namespace

Document::Document(std::u16string location) : m_location(std::move(location)) {
    parsePage(*this, {});
}

// m_nodes is declared before nearly all other members and would be destroyed after them. Clearing
// it here runs the node destructors while the rest of the document still exists.
Document::~Document() {
    // Nodes go in one sweep; their destructors release sinks and frames.
    m_root = nullptr;
    m_nodes.clear();
}

Document* Document::create(std::u16string location) {
    return new Document(std::move(location));
}

// The result is borrowed: ownObject gives back the reference that QueryInterface took, so the
// caller must hold its own while using it.
Document* Document::from(IUnknown* object) {
    return ownObject<Document>(object, IID_BrowserDocument);
}

ULONG Document::Release() {
    return dropReference(this, m_refs);
}

HRESULT Document::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Several bases bring their own IUnknown and IDispatch, so both are answered through
    // IHTMLDocument2; COM requires the same IUnknown pointer every time. The private id gets the
    // plain Document pointer, because ownObject casts the void pointer straight back to Document.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLDocument2)
        *object = static_cast<IHTMLDocument2*>(this);
    else if (iid == IID_IHTMLDocument3)
        *object = static_cast<IHTMLDocument3*>(this);
    else if (iid == IID_IHTMLDocument4)
        *object = static_cast<IHTMLDocument4*>(this);
    else if (iid == IID_IPersistStreamInit)
        *object = static_cast<IPersistStreamInit*>(this);
    else if (iid == IID_BrowserDocument)
        *object = this;
    if (*object == nullptr)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT Document::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    if ((flags & DISPATCH_METHOD) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (member == DISPID_IHTMLDOCUMENT3_RECALC)
        return S_OK;
    if (member == DISPID_IHTMLDOCUMENT4_FOCUS)
        return focus();
    return DISP_E_MEMBERNOTFOUND;
}

Element* Document::body() const {
    if (m_root == nullptr)
        return nullptr;
    for (Node* child : m_root->children()) {
        Element* element = child->asElement();
        if (element != nullptr && element->is(u"body"))
            return element;
    }
    return nullptr;
}

void Document::setRoot(Element* root) {
    m_root = root;
    contentChanged(nullptr);
}

void Document::contentChanged(Element* where) {
    // The version rises even during loading or without a control, since the cached element order
    // depends on it; only the notice to the watcher is held back.
    treeChanged();
    if (m_loading || m_control == nullptr)
        return;
    if (PageWatcher* watcher = m_control->pageWatcher())
        watcher->contentChanged(*this, where);
}

void Document::stateChanged(Element* element) {
    if (m_loading || element == nullptr || m_control == nullptr)
        return;
    if (PageWatcher* watcher = m_control->pageWatcher())
        watcher->stateChanged(*this, *element);
}

Element* Document::makeElement(std::u16string tag) {
    auto element = std::make_unique<Element>(*this, std::move(tag));
    Element* made = element.get();
    // m_nodes owns the element from here on, but it is in no tree until it is attached, so
    // sourceIndexOf gives -1 for it until then.
    m_nodes.push_back(std::move(element));
    return made;
}

Node* Document::makeText(std::u16string text) {
    m_nodes.push_back(std::make_unique<Node>(Node::Kind::Text, *this));
    m_nodes.back()->setText(std::move(text));
    return m_nodes.back().get();
}

Node* Document::makeComment(std::u16string text) {
    m_nodes.push_back(std::make_unique<Node>(Node::Kind::Comment, *this));
    m_nodes.back()->setText(std::move(text));
    return m_nodes.back().get();
}

// Returns the cache itself, which a call after a tree change rebuilds. Code that lets sinks run
// while it iterates must copy the list, as releaseContent does.
const std::vector<Element*>& Document::elementsInOrder() {
    if (m_orderValid && m_orderVersion == m_version)
        return m_order;
    m_order.clear();
    std::vector<Node*> stack;
    if (m_root != nullptr)
        stack.push_back(m_root);
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        Element* element = node->asElement();
        if (element == nullptr)
            continue;
        m_order.push_back(element);
        const auto& children = element->children();
        // Pushed in reverse so that the first child is popped first. For children A and B the
        // stack holds B, then A, and all of A's subtree comes out before B.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    m_orderVersion = m_version;
    m_orderValid = true;
    return m_order;
}

LONG Document::sourceIndexOf(const Element* element) {
    const std::vector<Element*>& order = elementsInOrder();
    const auto found = std::find(order.begin(), order.end(), element);
    return found == order.end() ? -1 : static_cast<LONG>(found - order.begin());
}

// Drops the pointers directly, without firing onbeforedeactivate or onfocusout.
void Document::nodeLeftTree(Node* node) {
    if (m_active != nullptr && node->contains(m_active)) {
        m_active = nullptr;
        m_selectionStart = m_selectionEnd = m_selectionCaret = 0;
    }
    if (m_controlSelection != nullptr && node->contains(m_controlSelection))
        m_controlSelection = nullptr;
}

// The caller must hold a reference on the document, because a sink released here may have held the
// last one.
void Document::releaseContent() {
    // Copy: releasing a sink may call back into the page.
    const std::vector<Element*> elements = elementsInOrder();
    for (Element* element : elements) {
        element->releaseSinks();
        element->setFrameDocument(nullptr);
    }
    m_active = nullptr;
    m_controlSelection = nullptr;
    m_selectionStart = m_selectionEnd = m_selectionCaret = 0;
}

void Document::load(std::string_view bytes) {
    ComRef<IHTMLDocument2> keep(this);
    m_loading = true;
    releaseContent();
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos)
        bytes = bytes.substr(0, zero);
    parsePage(*this, bytes);
    // Must come before contentChanged, which tells the watcher nothing while the flag is set.
    m_loading = false;
    contentChanged(nullptr);
}

std::vector<Element*> Document::frameElements() {
    std::vector<Element*> frames;
    for (Element* element : elementsInOrder()) {
        if ((element->is(u"frame") || element->is(u"iframe")) && element->frameDocument() != nullptr)
            frames.push_back(element);
    }
    return frames;
}

void Document::unload() {
    ComRef<IHTMLDocument2> keep(this);
    releaseContent();
    // The control is told while m_control still points to it; clearing the pointer afterwards
    // keeps later changes from reaching it.
    if (m_control != nullptr)
        m_control->documentUnloaded(this);
    m_control = nullptr;
}

// The old element stays active while its events run; the new one is recorded only afterwards. A
// nested call for the element this move is already heading to succeeds at once, so a listener that
// focuses it again does not start an endless chain.
bool Document::moveFocus(Element* element, bool selectAll) {
    Element* from = m_active;
    if (from == element || (element != nullptr && element == m_focusTarget)) {
        m_windowFocus = true;
        return true;
    }
    ComRef<IHTMLDocument2> keep(this);
    // Numbers the move so that a nested one can be noticed. If this is move 5 and a sink moves the
    // focus elsewhere, m_focusMoves becomes 6 and the nested result is left in place below.
    const unsigned move = ++m_focusMoves;
    Element* outerTarget = m_focusTarget;
    m_focusTarget = element;
    bool moved = true;
    if (from != nullptr) {
        ComRef<EventObject> deactivate = ComRef<EventObject>::adopt(EventObject::create(from));
        moved = fireEvent(from, DISPID_HTMLELEMENTEVENTS2_ONBEFOREDEACTIVATE, *deactivate.get());
        if (moved) {
            ComRef<EventObject> focusOut = ComRef<EventObject>::adopt(EventObject::create(from, element));
            fireEvent(from, DISPID_HTMLELEMENTEVENTS2_ONFOCUSOUT, *focusOut.get());
        }
    }
    // Restores the outer target rather than nullptr, since this call may itself run inside another
    // move's event.
    m_focusTarget = outerTarget;
    if (!moved)
        return false;
    // A listener moved the focus somewhere else meanwhile; that move stands.
    if (move != m_focusMoves)
        return m_active == element;
    // A sink may have taken the element out of the tree, and nodeLeftTree could not clear it then
    // because it was not yet active.
    if (element != nullptr && sourceIndexOf(element) < 0)
        return false;
    m_active = element;
    m_windowFocus = true;
    m_controlSelection = nullptr;
    const LONG length = element != nullptr ? static_cast<LONG>(element->editText().size()) : 0;
    // For the text "abc" the range is 0 to 3 with selectAll and 3 to 3 without, which
    // selectionType reports as None.
    m_selectionStart = selectAll ? 0 : length;
    m_selectionEnd = length;
    m_selectionCaret = length;
    stateChanged(from);
    stateChanged(element);
    return true;
}

void Document::loseWindowFocus() {
    if (!m_windowFocus)
        return;
    // Cleared before the event, so a sink that calls this again does not fire a second onfocusout.
    m_windowFocus = false;
    if (m_active == nullptr)
        return;
    ComRef<IHTMLDocument2> keep(this);
    ComRef<EventObject> focusOut = ComRef<EventObject>::adopt(EventObject::create(m_active, nullptr));
    fireEvent(m_active, DISPID_HTMLELEMENTEVENTS2_ONFOCUSOUT, *focusOut.get());
}

Document::SelectionType Document::selectionType() const {
    if (m_controlSelection != nullptr)
        return SelectionType::Control;
    return m_selectionStart == m_selectionEnd ? SelectionType::None : SelectionType::Text;
}

void Document::setSelection(LONG start, LONG end) {
    const LONG length = m_active != nullptr ? static_cast<LONG>(m_active->editText().size()) : 0;
    m_selectionStart = std::clamp<LONG>(start, 0, length);
    // Clamped against the start already settled, so the end never precedes it: in a text of five
    // characters, (3, 1) gives 3 to 3 and (7, 9) gives 5 to 5.
    m_selectionEnd = std::clamp<LONG>(end, m_selectionStart, length);
    m_selectionCaret = m_selectionEnd;
    m_controlSelection = nullptr;
    stateChanged(m_active);
}

void Document::extendSelection(LONG anchor, LONG caret) {
    const LONG length = m_active != nullptr ? static_cast<LONG>(m_active->editText().size()) : 0;
    anchor = std::clamp<LONG>(anchor, 0, length);
    caret = std::clamp<LONG>(caret, 0, length);
    // Reversed arguments still select the text between them: anchor 4 and caret 1 give the range 1
    // to 4 with the caret at 1.
    m_selectionStart = std::min(anchor, caret);
    m_selectionEnd = std::max(anchor, caret);
    m_selectionCaret = caret;
    m_controlSelection = nullptr;
    stateChanged(m_active);
}

void Document::setControlSelection(Element* element) {
    m_controlSelection = element;
}

// The path is fixed before the first sink runs, so a sink that rearranges the tree does not change
// which elements are visited. Cancelling does not stop delivery: the remaining sinks still run,
// and only the result reports it.
bool Document::fireEvent(Element* source, DISPID event, EventObject& eventObject) {
    ComRef<IHTMLDocument2> keep(this);
    std::vector<Element*> path;
    for (Element* element = source; element != nullptr; element = element->parent())
        path.push_back(element);
    bool cancelled = false;
    for (Element* element : path) {
        for (IDispatch* sink : element->takeSinkReferences()) {
            VARIANT argument;
            VariantInit(&argument);
            argument.vt = VT_DISPATCH;
            // Borrowed without AddRef, so argument is not cleared after the call; VariantClear
            // would release a reference that was never taken.
            argument.pdispVal = &eventObject;
            DISPPARAMS params{&argument, nullptr, 1, 0};
            VARIANT result;
            VariantInit(&result);
            sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                         nullptr);
            if (result.vt == VT_BOOL && result.boolVal == VARIANT_FALSE)
                cancelled = true;
            VariantClear(&result);
            sink->Release();
        }
    }
    return !cancelled && !eventObject.returnedFalse();
}

HRESULT Document::get_all(IHTMLElementCollection** all) {
    if (all == nullptr)
        return E_POINTER;
    *all = ElementCollection::create(*this, nullptr, u"");
    return S_OK;
}

HRESULT Document::get_activeElement(IHTMLElement** element) {
    return giveOut<IHTMLElement>(m_active != nullptr ? m_active->html() : nullptr, element);
}

HRESULT Document::get_title(BSTR* title) {
    if (title == nullptr)
        return E_POINTER;
    std::u16string text;
    for (Element* element : elementsInOrder()) {
        if (!element->is(u"title"))
            continue;
        // Runs of blanks become one, as the title bar shows it.
        bool blank = false;
        for (Node* child : element->children()) {
            if (child->kind() != Node::Kind::Text)
                continue;
            for (char16_t c : child->text()) {
                if (isHtmlSpace(c)) {
                    // A blank is only noted here and written before the next other character, so
                    // leading and trailing ones disappear: "  My   page " becomes "My page".
                    blank = !text.empty();
                    continue;
                }
                if (blank)
                    text += u' ';
                blank = false;
                text += c;
            }
        }
        // Only the first title element counts, even if it is empty.
        break;
    }
    *title = toBstr(text);
    return S_OK;
}

HRESULT Document::get_selection(IHTMLSelectionObject** selection) {
    if (selection == nullptr)
        return E_POINTER;
    *selection = createSelectionObject(*this);
    return S_OK;
}

HRESULT Document::get_frames(IHTMLFramesCollection2** frames) {
    return giveOut<IHTMLFramesCollection2>(&m_window, frames);
}

HRESULT Document::createElement(BSTR tagText, IHTMLElement** element) {
    if (element == nullptr)
        return E_POINTER;
    *element = nullptr;
    const std::u16string tag = std::u16string(trimSpaces(fromBstr(tagText)));
    if (!isTagName(tag))
        return E_INVALIDARG;
    Element* made = makeElement(lowerAscii(tag));
    return giveOut<IHTMLElement>(made->html(), element);
}

HRESULT Document::createStyleSheet(BSTR href, LONG index, IHTMLStyleSheet** sheet) {
    // Recorded even when the caller asks for no sheet object.
    m_styleSheets.push_back({fromBstr(href), index});
    // There is no style engine: the sheet only stands for what was recorded.
    if (sheet != nullptr)
        *sheet = createMemberlessObject(IID_IHTMLStyleSheet);
    return S_OK;
}

HRESULT Document::recalc(VARIANT_BOOL) {
    return S_OK;
}

HRESULT Document::focus() {
    // The active element stays as it is and no element event is fired here.
    m_windowFocus = true;
    if (m_control != nullptr)
        m_control->setFocusDocument(this);
    return S_OK;
}

// Reads everything before touching the page, so a failing Read returns its error and leaves the
// old content in place.
HRESULT Document::Load(IStream* stream) {
    if (stream == nullptr)
        return E_POINTER;
    // Pages are small; a stream that never ends is cut off rather than read forever.
    constexpr std::size_t Limit = 64u << 20;
    std::string bytes;
    char chunk[16384];
    for (;;) {
        ULONG read = 0;
        const HRESULT hr = stream->Read(chunk, sizeof chunk, &read);
        if (FAILED(hr))
            return hr;
        bytes.append(chunk, read);
        // Only the bytes just appended are searched for a zero, as earlier chunks were searched
        // already. The limit is tested after each append: 4096 full chunks of 16384 bytes meet it
        // exactly, and shorter reads can pass it by less than one chunk.
        if (read == 0 || bytes.find('\0', bytes.size() - read) != std::string::npos || bytes.size() >= Limit)
            break;
    }
    // The reference inside load ends when load returns; this one keeps the document alive for the
    // control's notice after it.
    ComRef<IHTMLDocument2> keep(this);
    load(bytes);
    if (m_control != nullptr)
        m_control->contentReplaced(*this);
    return S_OK;
}

HRESULT Document::InitNew() {
    // An empty page takes the same path as a real one, so old sinks are released and focus and
    // selection are reset.
    load({});
    return S_OK;
}

} // namespace browser
