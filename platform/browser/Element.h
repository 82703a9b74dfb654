#pragma once

// An element of a page: its tag, attributes and live state (what the user
// typed, checked or selected), its sinks, and for a frame its document. The
// element is a COM object whose references are its document's: holding an
// element keeps the whole document alive.

#include "platform/browser/Dispatch.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Node.h"
#include "platform/com/ConnectionPoint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace browser {

class Element final : public Node,
                      public IHTMLElement,
                      public IHTMLElement2,
                      public IHTMLElement3,
                      public IHTMLDOMNode,
                      public IHTMLSelectElement,
                      public IConnectionPointContainer {
public:
    struct Attribute {
        std::u16string name;
        std::u16string value;
    };

    // tag in lower case.
    Element(Document& document, std::u16string tag);
    ~Element() override;

    // The element behind an interface pointer of this browser, or nullptr.
    // No reference is kept.
    static Element* from(IUnknown* object);
    IHTMLElement* html() { return this; }

    const std::u16string& tag() const { return m_tag; }
    bool is(std::u16string_view lowerTag) const { return m_tag == lowerTag; }
    // The lower-case "type" of an input ("text" when missing).
    std::u16string inputType() const;

    // Raw attributes, names compared without regard to case.
    const std::vector<Attribute>& attributes() const { return m_attributes; }
    const std::u16string* findAttribute(std::u16string_view name) const;
    // Keeps the spelling of an existing name.
    void putAttribute(std::u16string_view name, std::u16string value);
    bool dropAttribute(std::u16string_view name);
    // Takes the live state from the attributes and content, as a freshly
    // parsed element has it.
    void initLiveState();

    // Live state.
    const std::u16string& liveValue() const { return m_value; }
    // What "value" reads as: the live value of inputs and text areas, an
    // option's value (its text when it has none), a select's selected value.
    std::u16string formValue() const;
    void setFormValue(std::u16string value);
    bool isChecked() const { return m_checked; }
    // Checking a radio button unchecks the others of its group.
    void setChecked(bool checked);
    // Only this element's state, to put back what a cancelled click changed.
    void setCheckedOnly(bool checked);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isDisabled() const { return findAttribute(u"disabled") != nullptr; }
    bool isReadOnly() const { return findAttribute(u"readonly") != nullptr; }
    bool isTextEditElement() const;
    // A text input or a text area: what typing edits.
    bool isTextField() const;
    // The characters a caret and text ranges move in: a text field's value,
    // "" for other elements.
    std::u16string editText() const;
    void setEditText(std::u16string text);
    bool isFocusable() const;
    SHORT tabIndexValue() const;
    bool hasTabIndexAttribute() const { return findAttribute(u"tabindex") != nullptr; }
    // Options of a select, in order.
    std::vector<Element*> options() const;
    LONG selectedOptionIndex() const;
    void selectOptionIndex(LONG index);

    // The document a frame shows (one reference held), or nullptr.
    Document* frameDocument() const { return m_frameDocument; }
    void setFrameDocument(Document* document);

    // Sinks advised on this element, each with a reference for the caller.
    std::vector<IDispatch*> takeSinkReferences() const;
    void releaseSinks();

    // Inline style colours set as numbers.
    std::optional<LONG> styleNumber(bool background) const;
    void setStyleColor(bool background, const VARIANT& color);

    // Inner text and HTML, as the getters and setters answer them.
    std::u16string innerText() const;
    void setInnerText(std::u16string_view text);
    std::u16string innerHtml() const;
    void setInnerHtml(std::u16string_view html);

    // IUnknown
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // IDispatch
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;
    // IHTMLElement
    HRESULT setAttribute(BSTR name, VARIANT value, LONG flags) override;
    HRESULT getAttribute(BSTR name, LONG flags, VARIANT* value) override;
    HRESULT removeAttribute(BSTR name, LONG flags, VARIANT_BOOL* removed) override;
    HRESULT get_className(BSTR* className) override;
    HRESULT get_tagName(BSTR* tag) override;
    HRESULT get_parentElement(IHTMLElement** parent) override;
    HRESULT get_style(IHTMLStyle** style) override;
    HRESULT get_document(IDispatch** document) override;
    HRESULT get_sourceIndex(LONG* index) override;
    HRESULT put_innerHTML(BSTR html) override;
    HRESULT get_innerHTML(BSTR* html) override;
    HRESULT put_innerText(BSTR text) override;
    HRESULT get_innerText(BSTR* text) override;
    HRESULT get_isTextEdit(VARIANT_BOOL* isTextEdit) override;
    HRESULT get_children(IDispatch** children) override;
    // IHTMLElement2
    HRESULT get_tabIndex(SHORT* index) override;
    HRESULT focus() override;
    // IHTMLElement3
    HRESULT setActive() override;
    // IHTMLDOMNode
    HRESULT removeChild(IHTMLDOMNode* child, IHTMLDOMNode** removed) override;
    HRESULT appendChild(IHTMLDOMNode* child, IHTMLDOMNode** appended) override;
    // IHTMLSelectElement (answered by select elements only)
    HRESULT put_selectedIndex(LONG index) override;
    HRESULT get_selectedIndex(LONG* index) override;
    // IConnectionPointContainer
    HRESULT FindConnectionPoint(REFIID eventInterface, IConnectionPoint** point) override;

private:
    class Style final : public IHTMLStyle {
    public:
        explicit Style(Element& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override { return m_owner.AddRef(); }
        ULONG Release() override { return m_owner.Release(); }
        BROWSER_DISPATCH_WITHOUT_NAMES
        HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
            return DISP_E_MEMBERNOTFOUND;
        }
        HRESULT put_color(VARIANT color) override;
        HRESULT get_color(VARIANT* color) override;
        HRESULT put_backgroundColor(VARIANT color) override;
        HRESULT get_backgroundColor(VARIANT* color) override;

    private:
        Element& m_owner;
    };

    class EventsPoint final : public IConnectionPoint {
    public:
        explicit EventsPoint(Element& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override { return m_owner.AddRef(); }
        ULONG Release() override { return m_owner.Release(); }
        HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
        HRESULT Unadvise(DWORD cookie) override;

    private:
        Element& m_owner;
    };

    struct Sink {
        DWORD cookie;
        IDispatch* sink;
    };

    HRESULT getStyleColor(bool background, VARIANT* color) const;
    void uncheckRadioGroup();

    std::u16string m_tag;
    std::vector<Attribute> m_attributes;
    std::u16string m_value;
    bool m_checked = false;
    bool m_selected = false;
    std::optional<LONG> m_color;
    std::optional<LONG> m_backgroundColor;
    Document* m_frameDocument = nullptr;
    std::vector<Sink> m_sinks;
    Style m_style{*this};
    EventsPoint m_eventsPoint{*this};
};

} // namespace browser
