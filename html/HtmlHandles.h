#pragma once

// The portable access to the document of a page shown in an embedded
// browser: documents, elements, select elements, iterators over elements and
// inline styles. Each handle holds a counted pointer to its implementation
// and forwards to it; only the browser layer makes handles (with page-loaded
// and element events, and from queries), and every query makes new ones, so
// two handles of one element are compared by getSourceIndex.
//
// The handles are inline. Element and document handles are the toolkit's page
// objects, which its browser events carry; elementOf and documentOf turn what
// an event carries back into handles.

#include "datatier/base/StringUtils.h"
#include "html/HtmlImp.h"
#include "toolkit/mvc/MvcPageObjects.h"

#include <string>
#include <vector>

namespace HTMLMgmt {

// A node of the page's tree. A node made by removeChild or appendChild is a
// plain node; elements are HtmlElement.
class HtmlNode {
public:
    explicit HtmlNode(const HtmlNodeImpPtr& imp) : m_imp(imp), m_node(imp.get()) {}
    virtual ~HtmlNode() {}

    // child is an element of the same page; the answer is a plain node over
    // what the browser gives back (empty inside when it refused).
    virtual HtmlNodePtr removeChild(const HtmlElementPtr& child);
    virtual HtmlNodePtr appendChild(const HtmlElementPtr& child);

    // The implementation, which a handle never lacks once a browser made it.
    HtmlNodeImp* getNodeImp() const { return m_node; }

protected:
    // For handles whose own part holds the implementation.
    explicit HtmlNode(HtmlNodeImp* imp) : m_node(imp) {}

private:
    HtmlNodeImpPtr m_imp;
    HtmlNodeImp* m_node;
};

class HtmlElement : public HtmlNode, public MvcMgmt::MvcPageElement {
public:
    // Only browser layers and tests make handles; one made without an
    // implementation must not be used.
    explicit HtmlElement(const HtmlElementImpPtr& imp = HtmlElementImpPtr())
        : HtmlNode(static_cast<HtmlNodeImp*>(imp.get())), m_imp(imp), m_element(imp.get()) {}
    ~HtmlElement() override {}

    // "" when absent; booleans read "true" or "false", numbers in decimal.
    virtual std::string getAttribute(const std::string& name) { return m_element->getAttribute(name); }
    virtual void setBoolAttribute(bool value, const std::string& name) {
        m_element->setBoolAttribute(value, name);
    }
    virtual void setAttribute(const std::string& name, const std::string& value) {
        m_element->setAttribute(name, value);
    }
    // Whether the attribute reads as value, without regard to case.
    virtual bool hasAttributeValue(const std::string& name, const std::string& value) {
        return Utils::MVStringUtils::stricmp(getAttribute(name), value) == 0;
    }
    virtual bool removeAttribute(const std::string& name) { return m_element->removeAttribute(name); }
    virtual void focus() { m_element->focus(); }
    virtual HtmlDocumentPtr getDocument() { return m_element->getDocument(); }
    // The direct child elements.
    virtual HtmlElementIterPtr getChildren() { return m_element->getChildren(); }
    // The inline style.
    virtual HtmlStylePtr getStyle() { return m_element->getStyle(); }
    // Makes the element the document's active element.
    virtual void setActive() { m_element->setActive(); }
    // Lists files for a select element (the paths are tried in turn); nothing
    // for any other element.
    virtual void addFileOptions(std::vector<std::string> paths, std::string& folder,
                                std::vector<std::string>& names) {
        m_element->addFileOptions(std::move(paths), folder, names);
    }
    virtual bool canCut() { return m_element->canCut(); }
    virtual bool hasSelection() { return m_element->hasSelection(); }
    virtual bool canPaste() { return m_element->canPaste(); }
    virtual bool isTextEdit() { return m_element->isTextEdit(); }
    virtual int cut() { return m_element->cut(); }
    virtual int copy() { return m_element->copy(); }
    virtual int paste() { return m_element->paste(); }
    void beep() { m_element->beep(); }

    // As the browser reports it; callers compare it without regard to case.
    std::string getTagName() { return m_element->getTagName(); }
    // Plain text: nothing in it is read as markup.
    void setInnerText(const std::string& text) { m_element->setInnerText(text); }
    std::string getInnerText() { return m_element->getInnerText(); }
    void setInnerHTML(const std::string& html) { m_element->setInnerHTML(html); }
    std::string getInnerHTML() { return m_element->getInnerHTML(); }
    // Direct children with the tag only.
    HtmlElementIterPtr getElementsByTagName(const std::string& tag) {
        return m_element->getElementsByTagName(tag);
    }
    int getSourceIndex() { return m_element->getSourceIndex(); }
    short getTabIndex() { return m_element->getTabIndex(); }
    // Valid until the next getParentElement; empty for the root element.
    const HtmlElementPtr& getParentElement() { return m_element->getParentElement(); }

protected:
    // For handles whose own part holds the implementation.
    explicit HtmlElement(HtmlElementImp* imp) : HtmlNode(static_cast<HtmlNodeImp*>(imp)), m_element(imp) {}

private:
    HtmlElementImpPtr m_imp;
    HtmlElementImp* m_element;
};

class HtmlSelectElement : public HtmlElement {
public:
    explicit HtmlSelectElement(const HtmlSelectElementImpPtr& imp)
        : HtmlElement(static_cast<HtmlElementImp*>(imp.get())), m_imp(imp) {}
    ~HtmlSelectElement() override {}

    // The same select element in an element pointer, for code that takes
    // any element (and tests for a select element by its class).
    HtmlElementPtr asElement() const { return HtmlElementPtr(new HtmlSelectElement(m_imp)); }

    // -1 when no option is selected.
    int getSelectedIndex() { return m_imp->getSelectedIndex(); }
    void setSelectedIndex(int index) { m_imp->setSelectedIndex(index); }

private:
    HtmlSelectElementImpPtr m_imp;
};

class HtmlDocument : public MvcMgmt::MvcPageDocument {
public:
    explicit HtmlDocument(const HtmlDocumentImpPtr& imp = HtmlDocumentImpPtr()) : m_imp(imp) {}
    virtual ~HtmlDocument() {}

    // A new element, not yet in the page.
    HtmlElementPtr createElement(const std::string& tag) { return m_imp->createElement(tag); }
    HtmlElementIterPtr getInputElements() { return m_imp->getInputElements(); }
    // Empty when the page has no such element.
    HtmlElementPtr getFirstElementByTagName(const std::string& tag) {
        return m_imp->getFirstElementByTagName(tag);
    }
    HtmlSelectElementIterPtr getSelectElements() { return m_imp->getSelectElements(); }
    // Every element with the tag, in document order.
    HtmlElementIterPtr getElementsByTagName(const std::string& tag) {
        return m_imp->getElementsByTagName(tag);
    }
    // The element with the focus, or empty.
    HtmlElementPtr getActiveElement() { return m_imp->getActiveElement(); }
    // Character offsets of the current text selection (-1 when there is none
    // to offer); a negative status when the browser gave no selection.
    int getSelectionRange(int& start, int& end) { return m_imp->getSelectionRange(start, end); }
    // end -1 puts a caret at start.
    int setSelectionRange(int start, int end) { return m_imp->setSelectionRange(start, end); }
    int replaceSelection(const std::string& text) { return m_imp->replaceSelection(text); }

private:
    HtmlDocumentImpPtr m_imp;
};

// Iterators work on the elements as they were when made. The loop is: while
// not atEOL, use getHtmlElement, then next. Past the end getHtmlElement
// answers an empty pointer.
class HtmlElementIter {
public:
    explicit HtmlElementIter(const HtmlElementIterImpPtr& imp) : m_imp(imp) {}
    virtual ~HtmlElementIter() {}

    bool atEOL() { return m_imp->atEOL(); }
    // Advances unless at the end; answers what atEOL answered before.
    bool next() { return m_imp->next(); }
    HtmlElementPtr getHtmlElement() { return m_imp->getHtmlElement(); }

private:
    HtmlElementIterImpPtr m_imp;
};

class HtmlSelectElementIter {
public:
    explicit HtmlSelectElementIter(const HtmlSelectElementIterImpPtr& imp) : m_imp(imp) {}
    virtual ~HtmlSelectElementIter() {}

    bool atEOL() { return m_imp->atEOL(); }
    bool next() { return m_imp->next(); }
    HtmlSelectElementPtr getHtmlElement() { return m_imp->getHtmlElement(); }

private:
    HtmlSelectElementIterImpPtr m_imp;
};

// An element's inline style; colours are 0xRRGGBB numbers.
class HtmlStyle {
public:
    explicit HtmlStyle(const HtmlStyleImpPtr& imp) : m_imp(imp) {}
    virtual ~HtmlStyle() {}

    virtual void setColor(int color) { m_imp->setColor(color); }
    virtual int getColor() { return m_imp->getColor(); }
    virtual void setBackgroundColor(int color) { m_imp->setBackgroundColor(color); }
    virtual int getBackgroundColor() { return m_imp->getBackgroundColor(); }

private:
    HtmlStyleImpPtr m_imp;
};

inline HtmlNodePtr HtmlNode::removeChild(const HtmlElementPtr& child) {
    return HtmlNodePtr(new HtmlNode(m_node->removeChild(*child->getNodeImp())));
}

inline HtmlNodePtr HtmlNode::appendChild(const HtmlElementPtr& child) {
    return HtmlNodePtr(new HtmlNode(m_node->appendChild(*child->getNodeImp())));
}

// The handle of a page object a browser event carries; empty when it carries
// none.
inline HtmlElementPtr elementOf(const MvcMgmt::MvcPageElementPtr& element) {
    return SmartPointers::CountedPtr<HtmlElement>::dynamicCast(element);
}
inline HtmlDocumentPtr documentOf(const MvcMgmt::MvcPageDocumentPtr& document) {
    return SmartPointers::CountedPtr<HtmlDocument>::dynamicCast(document);
}

} // namespace HTMLMgmt
