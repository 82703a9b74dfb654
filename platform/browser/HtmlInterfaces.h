#pragma once

// The document object model of the browser control, as COM interfaces:
// documents, elements, nodes, select elements, collections, styles,
// selection and text ranges, frames and windows, and the event object of
// element events. Only the members the program calls exist; within each
// interface they keep the relative order of the real vtable. Every object is
// reference counted and answers IDispatch::Invoke for the dispatch ids below.

#include "platform/com/Unknown.h"

class IHTMLElement;
class IHTMLElementCollection;
class IHTMLSelectionObject;
class IHTMLFramesCollection2;
class IHTMLWindow2;
class IHTMLStyle;
class IHTMLStyleSheet;
class IHTMLTxtRange;
class IHTMLDOMNode;

extern const IID IID_IHTMLDocument2;
extern const IID IID_IHTMLDocument3;
extern const IID IID_IHTMLDocument4;
extern const IID IID_IHTMLElement;
extern const IID IID_IHTMLElement2;
extern const IID IID_IHTMLElement3;
extern const IID IID_IHTMLDOMNode;
extern const IID IID_IHTMLSelectElement;
extern const IID IID_IHTMLElementCollection;
extern const IID IID_IHTMLStyle;
extern const IID IID_IHTMLStyleSheet;
extern const IID IID_IHTMLSelectionObject;
extern const IID IID_IHTMLTxtRange;
extern const IID IID_IHTMLFramesCollection2;
extern const IID IID_IHTMLWindow2;
extern const IID IID_IHTMLEventObj;
// The event interface a sink is advised for on an element.
extern const IID DIID_HTMLElementEvents2;

// Members reached through IDispatch::Invoke.
constexpr DISPID DISPID_IHTMLDOCUMENT3_RECALC = 1073;
constexpr DISPID DISPID_IHTMLDOCUMENT4_FOCUS = 1089;
constexpr DISPID DISPID_IHTMLELEMENT2_FOCUS = static_cast<DISPID>(0x800107D0);
constexpr DISPID DISPID_IHTMLELEMENT2_TABINDEX = static_cast<DISPID>(0x8001000F);
constexpr DISPID DISPID_IHTMLELEMENT3_SETACTIVE = static_cast<DISPID>(0x8001044D);
constexpr DISPID DISPID_IHTMLDOMNODE_REMOVECHILD = static_cast<DISPID>(0x8001041C);
constexpr DISPID DISPID_IHTMLDOMNODE_APPENDCHILD = static_cast<DISPID>(0x80010431);

// Element events, delivered to an advised sink's Invoke with one argument,
// the event object (VT_DISPATCH).
constexpr DISPID DISPID_HTMLELEMENTEVENTS2_ONCLICK = -600;
constexpr DISPID DISPID_HTMLELEMENTEVENTS2_ONKEYDOWN = -602;
constexpr DISPID DISPID_HTMLELEMENTEVENTS2_ONKEYUP = -604;
constexpr DISPID DISPID_HTMLELEMENTEVENTS2_ONCONTEXTMENU = 1023;
constexpr DISPID DISPID_HTMLELEMENTEVENTS2_ONBEFOREDEACTIVATE = 1034;
constexpr DISPID DISPID_HTMLELEMENTEVENTS2_ONFOCUSOUT = 1049;

class IHTMLDocument2 : public IDispatch {
public:
    // Every element in document order.
    virtual HRESULT get_all(IHTMLElementCollection** all) = 0;
    // The element with the focus; S_OK and NULL when there is none.
    virtual HRESULT get_activeElement(IHTMLElement** element) = 0;
    virtual HRESULT get_title(BSTR* title) = 0;
    virtual HRESULT get_selection(IHTMLSelectionObject** selection) = 0;
    // The document's window, which lists its frames.
    virtual HRESULT get_frames(IHTMLFramesCollection2** frames) = 0;
    // A new element, not yet in the tree.
    virtual HRESULT createElement(BSTR tag, IHTMLElement** element) = 0;
    // Recorded (there is no style engine) and answered with a style-sheet object.
    virtual HRESULT createStyleSheet(BSTR href, LONG index, IHTMLStyleSheet** sheet) = 0;

protected:
    ~IHTMLDocument2() = default;
};

class IHTMLDocument3 : public IDispatch {
public:
    // No effect: there is no layout to recalculate.
    virtual HRESULT recalc(VARIANT_BOOL force) = 0;

protected:
    ~IHTMLDocument3() = default;
};

class IHTMLDocument4 : public IDispatch {
public:
    // Gives the document's window the focus.
    virtual HRESULT focus() = 0;

protected:
    ~IHTMLDocument4() = default;
};

class IHTMLStyleSheet : public IDispatch {
protected:
    ~IHTMLStyleSheet() = default;
};

class IHTMLElement : public IDispatch {
public:
    // Names compare without regard to case; value rules follow the real
    // control (boolean and numeric attributes, live values).
    virtual HRESULT setAttribute(BSTR name, VARIANT value, LONG flags) = 0;
    virtual HRESULT getAttribute(BSTR name, LONG flags, VARIANT* value) = 0;
    virtual HRESULT removeAttribute(BSTR name, LONG flags, VARIANT_BOOL* removed) = 0;
    virtual HRESULT get_className(BSTR* className) = 0;
    // In upper case.
    virtual HRESULT get_tagName(BSTR* tag) = 0;
    virtual HRESULT get_parentElement(IHTMLElement** parent) = 0;
    virtual HRESULT get_style(IHTMLStyle** style) = 0;
    // The IHTMLDocument2 holding the element.
    virtual HRESULT get_document(IDispatch** document) = 0;
    // Position among all elements in document order; -1 outside the tree.
    virtual HRESULT get_sourceIndex(LONG* index) = 0;
    // Parses the text as an HTML fragment.
    virtual HRESULT put_innerHTML(BSTR html) = 0;
    virtual HRESULT get_innerHTML(BSTR* html) = 0;
    // Inserts the text as text: nothing in it is read as markup.
    virtual HRESULT put_innerText(BSTR text) = 0;
    virtual HRESULT get_innerText(BSTR* text) = 0;
    virtual HRESULT get_isTextEdit(VARIANT_BOOL* isTextEdit) = 0;
    // The direct child elements (an IHTMLElementCollection).
    virtual HRESULT get_children(IDispatch** children) = 0;

protected:
    ~IHTMLElement() = default;
};

class IHTMLElement2 : public IDispatch {
public:
    virtual HRESULT get_tabIndex(SHORT* index) = 0;
    virtual HRESULT focus() = 0;

protected:
    ~IHTMLElement2() = default;
};

class IHTMLElement3 : public IDispatch {
public:
    virtual HRESULT setActive() = 0;

protected:
    ~IHTMLElement3() = default;
};

class IHTMLDOMNode : public IDispatch {
public:
    virtual HRESULT removeChild(IHTMLDOMNode* child, IHTMLDOMNode** removed) = 0;
    virtual HRESULT appendChild(IHTMLDOMNode* child, IHTMLDOMNode** appended) = 0;

protected:
    ~IHTMLDOMNode() = default;
};

class IHTMLSelectElement : public IDispatch {
public:
    // -1 selects nothing.
    virtual HRESULT put_selectedIndex(LONG index) = 0;
    // -1 when no option is selected.
    virtual HRESULT get_selectedIndex(LONG* index) = 0;

protected:
    ~IHTMLSelectElement() = default;
};

class IHTMLElementCollection : public IDispatch {
public:
    virtual HRESULT get_length(LONG* length) = 0;
    // By position (VT_I4 or VT_I2 in name) or by id or name (VT_BSTR); S_OK
    // and NULL when nothing is there.
    virtual HRESULT item(VARIANT name, VARIANT index, IDispatch** element) = 0;
    // The members whose tag is the given one (VT_BSTR), without regard to case.
    virtual HRESULT tags(VARIANT tag, IDispatch** collection) = 0;

protected:
    ~IHTMLElementCollection() = default;
};

// Colours set as VT_I4 numbers (0xRRGGBB) are answered as those numbers;
// colours written in the page's style attribute are answered as text.
class IHTMLStyle : public IDispatch {
public:
    virtual HRESULT put_color(VARIANT color) = 0;
    virtual HRESULT get_color(VARIANT* color) = 0;
    virtual HRESULT put_backgroundColor(VARIANT color) = 0;
    virtual HRESULT get_backgroundColor(VARIANT* color) = 0;

protected:
    ~IHTMLStyle() = default;
};

class IHTMLSelectionObject : public IDispatch {
public:
    // An IHTMLTxtRange for the types "None" and "Text".
    virtual HRESULT createRange(IDispatch** range) = 0;
    // "None" (a caret), "Text" or "Control".
    virtual HRESULT get_type(BSTR* type) = 0;

protected:
    ~IHTMLSelectionObject() = default;
};

// A range of characters in the text of one element.
class IHTMLTxtRange : public IDispatch {
public:
    virtual HRESULT put_text(BSTR text) = 0;
    virtual HRESULT get_text(BSTR* text) = 0;
    virtual HRESULT duplicate(IHTMLTxtRange** copy) = 0;
    // Only the unit "character"; *moved tells how far the end really moved.
    virtual HRESULT moveStart(BSTR unit, LONG count, LONG* moved) = 0;
    virtual HRESULT moveEnd(BSTR unit, LONG count, LONG* moved) = 0;
    // Makes the range the document's selection.
    virtual HRESULT select() = 0;

protected:
    ~IHTMLTxtRange() = default;
};

class IHTMLFramesCollection2 : public IDispatch {
public:
    // By position (VT_I4) or name (VT_BSTR); the window comes as VT_DISPATCH.
    virtual HRESULT item(VARIANT* index, VARIANT* window) = 0;
    virtual HRESULT get_length(LONG* length) = 0;

protected:
    ~IHTMLFramesCollection2() = default;
};

class IHTMLWindow2 : public IHTMLFramesCollection2 {
public:
    virtual HRESULT get_frames(IHTMLFramesCollection2** frames) = 0;
    // The name of the frame that shows the window ("" for the top window).
    virtual HRESULT get_name(BSTR* name) = 0;
    virtual HRESULT get_document(IHTMLDocument2** document) = 0;
    virtual HRESULT focus() = 0;

protected:
    ~IHTMLWindow2() = default;
};

class IHTMLEventObj : public IDispatch {
public:
    virtual HRESULT get_srcElement(IHTMLElement** element) = 0;
    virtual HRESULT get_altKey(VARIANT_BOOL* down) = 0;
    virtual HRESULT get_ctrlKey(VARIANT_BOOL* down) = 0;
    virtual HRESULT get_shiftKey(VARIANT_BOOL* down) = 0;
    // VT_BOOL VARIANT_FALSE cancels the event's default action.
    virtual HRESULT put_returnValue(VARIANT value) = 0;
    // The element receiving the focus (focus out); NULL when the focus leaves the page.
    virtual HRESULT get_toElement(IHTMLElement** element) = 0;
    // A changed key code is what the key's default action uses.
    virtual HRESULT put_keyCode(LONG code) = 0;
    virtual HRESULT get_keyCode(LONG* code) = 0;
    virtual HRESULT get_x(LONG* x) = 0;
    virtual HRESULT get_y(LONG* y) = 0;
    virtual HRESULT get_clientX(LONG* x) = 0;
    virtual HRESULT get_clientY(LONG* y) = 0;
    virtual HRESULT get_offsetX(LONG* x) = 0;
    virtual HRESULT get_offsetY(LONG* y) = 0;
    virtual HRESULT get_screenX(LONG* x) = 0;
    virtual HRESULT get_screenY(LONG* y) = 0;

protected:
    ~IHTMLEventObj() = default;
};
