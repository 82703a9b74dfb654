#pragma once

// A page's document: the tree of nodes (which it owns), where it came from,
// its frames, the active element and the selection, and the dispatch of
// element events. Element, window and style references are the document's
// own, so any of them keeps the document alive.

#include "platform/browser/Dispatch.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/UserInput.h"
#include "platform/browser/Window.h"
#include "platform/com/PersistStreamInit.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace browser {

class Element;
class EventObject;
class Node;
class WebBrowserControl;

class Document final : public IHTMLDocument2,
                       public IHTMLDocument3,
                       public IHTMLDocument4,
                       public IPersistStreamInit {
public:
    enum class SelectionType { None, Text, Control };

    struct StyleSheetRecord {
        std::u16string href;
        LONG index;
    };

    // An empty document (html, head and body) at location; one reference for
    // the caller.
    static Document* create(std::u16string location);
    // The document behind an interface pointer of this browser, or nullptr.
    static Document* from(IUnknown* object);

    // The tree.
    Element* root() const { return m_root; }
    Element* body() const;
    void setRoot(Element* root);
    Element* makeElement(std::u16string tag);
    Node* makeText(std::u16string text);
    Node* makeComment(std::u16string text);
    void treeChanged() { ++m_version; }
    // A change inside `where` (nullptr: anywhere) that needs a new layout,
    // and a change of what an element shows of its state: both are told to
    // whoever draws the page.
    void contentChanged(Element* where);
    void stateChanged(Element* element);
    // Changes with every change of the tree.
    unsigned version() const { return m_version; }
    const std::vector<Element*>& elementsInOrder();
    // -1 for an element outside the tree.
    LONG sourceIndexOf(const Element* element);
    // A node went out of the tree: the focus and the selection must not stay in it.
    void nodeLeftTree(Node* node);
    // Replaces the content by the page (bytes up to the first zero byte);
    // the old content is unloaded first.
    void load(std::string_view bytes);

    // Where the document is shown.
    const std::u16string& location() const { return m_location; }
    void setLocation(std::u16string location) { m_location = std::move(location); }
    const std::u16string& frameName() const { return m_frameName; }
    void setFrameName(std::u16string name) { m_frameName = std::move(name); }
    Document* parentDocument() const { return m_parent; }
    void setParentDocument(Document* parent) { m_parent = parent; }
    WebBrowserControl* control() const { return m_control; }
    void setControl(WebBrowserControl* control) { m_control = control; }
    // For a video file shown as a player: the file's Windows path (else empty).
    const std::string& videoFile() const { return m_videoFile; }
    void setVideoFile(std::string windowsPath) { m_videoFile = std::move(windowsPath); }
    Window& window() { return m_window; }
    // The frame and iframe elements that show a document, in source order.
    std::vector<Element*> frameElements();
    // The page goes away: every sink of it and of its frames is released and
    // the control forgotten, so nothing reaches the host any more.
    void unload();

    // Focus and selection.
    Element* activeElement() const { return m_active; }
    // Moves the focus from the active element to element (onbeforedeactivate,
    // which may refuse; onfocusout); a text field gets the caret at its end,
    // or all of its text selected. False when the move was refused.
    bool moveFocus(Element* element, bool selectAll);
    // onfocusout without a receiving element; the active element stays.
    void loseWindowFocus();
    SelectionType selectionType() const;
    LONG selectionStart() const { return m_selectionStart; }
    LONG selectionEnd() const { return m_selectionEnd; }
    // The end of the selection that moves when it is extended (the caret).
    LONG selectionCaret() const { return m_selectionCaret; }
    // Characters [start, end) of the active element's text, clamped; the
    // caret at the end.
    void setSelection(LONG start, LONG end);
    // The characters between a fixed end and the caret, in either order.
    void extendSelection(LONG anchor, LONG caret);
    void setControlSelection(Element* element);

    // Delivers the event to the sinks of source and of every element above
    // it. False when a sink cancelled it (result or return value false).
    bool fireEvent(Element* source, DISPID event, EventObject& eventObject);

    // A user's actions (see UserInput.h). A pointer press gives the focus
    // (what userClick does first unless the press has done it).
    bool userPress(Element* element);
    bool userClick(Element* element, const MouseInfo& where, bool focusFirst = true);
    bool userContextMenu(Element* element, const MouseInfo& where);
    void userKey(LONG keyCode, KeyModifiers modifiers, char16_t character);
    bool userSelectText(Element* element, LONG start, LONG end);
    bool userSelectControl(Element* element);
    bool userChooseOption(Element* select, LONG index);

    const std::vector<StyleSheetRecord>& styleSheets() const { return m_styleSheets; }
    DWORD nextCookie() { return ++m_cookies; }

    // IUnknown
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    // IDispatch (one for the three document interfaces)
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;
    // IHTMLDocument2
    HRESULT get_all(IHTMLElementCollection** all) override;
    HRESULT get_activeElement(IHTMLElement** element) override;
    HRESULT get_title(BSTR* title) override;
    HRESULT get_selection(IHTMLSelectionObject** selection) override;
    HRESULT get_frames(IHTMLFramesCollection2** frames) override;
    HRESULT createElement(BSTR tag, IHTMLElement** element) override;
    HRESULT createStyleSheet(BSTR href, LONG index, IHTMLStyleSheet** sheet) override;
    // IHTMLDocument3
    HRESULT recalc(VARIANT_BOOL force) override;
    // IHTMLDocument4
    HRESULT focus() override;
    // IPersistStreamInit
    HRESULT Load(IStream* stream) override;
    HRESULT InitNew() override;

private:
    explicit Document(std::u16string location);
    ~Document();
    template <class T> friend ULONG browser::dropReference(T* self, ULONG& refs);

    void releaseContent();
    void moveByTab(bool backwards);
    void editActiveText(LONG keyCode, KeyModifiers modifiers, char16_t character);
    // Keys on a focused select, check box, radio button, link or button.
    bool keyOnControl(LONG keyCode, KeyModifiers modifiers, char16_t character);

    ULONG m_refs = 1;
    std::vector<std::unique_ptr<Node>> m_nodes;
    Element* m_root = nullptr;
    unsigned m_version = 0;
    unsigned m_orderVersion = 0;
    bool m_orderValid = false;
    unsigned m_focusMoves = 0;
    Element* m_focusTarget = nullptr;
    std::vector<Element*> m_order;
    std::u16string m_location;
    std::u16string m_frameName;
    std::string m_videoFile;
    Document* m_parent = nullptr;
    WebBrowserControl* m_control = nullptr;
    Window m_window{*this};
    Element* m_active = nullptr;
    bool m_windowFocus = false;
    LONG m_selectionStart = 0;
    LONG m_selectionEnd = 0;
    LONG m_selectionCaret = 0;
    // While a page is read in, its changes are told once at the end.
    bool m_loading = false;
    Element* m_controlSelection = nullptr;
    std::vector<StyleSheetRecord> m_styleSheets;
    DWORD m_cookies = 0;
};

} // namespace browser
