#pragma once

// What a browser must offer the page-access handles: one abstract interface
// per handle. The handles forward every operation here; the browser layer
// implements them. Nothing here throws: what is missing comes back as "",
// false, an empty pointer or a negative status.

#include "html/HtmlPtrs.h"

#include <string>
#include <vector>

namespace HTMLMgmt {

class HtmlNodeImp {
public:
    virtual ~HtmlNodeImp() {}
    // child is the implementation of an element of the same page. The answer
    // is the node removed or appended, empty when the browser refused.
    virtual HtmlNodeImpPtr removeChild(HtmlNodeImp& child) = 0;
    virtual HtmlNodeImpPtr appendChild(HtmlNodeImp& child) = 0;
};

class HtmlElementImp : public HtmlNodeImp {
public:
    virtual std::string getTagName() = 0;
    virtual std::string getAttribute(const std::string& name) = 0;
    virtual void setBoolAttribute(bool value, const std::string& name) = 0;
    virtual void setAttribute(const std::string& name, const std::string& value) = 0;
    virtual bool removeAttribute(const std::string& name) = 0;
    virtual void focus() = 0;
    virtual void setInnerText(const std::string& text) = 0;
    virtual std::string getInnerText() = 0;
    virtual void setInnerHTML(const std::string& html) = 0;
    virtual std::string getInnerHTML() = 0;
    virtual HtmlDocumentPtr getDocument() = 0;
    virtual HtmlElementIterPtr getChildren() = 0;
    virtual HtmlStylePtr getStyle() = 0;
    virtual void setActive() = 0;
    virtual void addFileOptions(std::vector<std::string> paths, std::string& folder,
                                std::vector<std::string>& names) = 0;
    virtual HtmlElementIterPtr getElementsByTagName(const std::string& tag) = 0;
    virtual int getSourceIndex() = 0;
    virtual short getTabIndex() = 0;
    // A reference to the element pointer of the layer's temporary storage.
    virtual const HtmlElementPtr& getParentElement() = 0;

    // Text editing: by default an element takes no part in it.
    virtual bool canCut() { return false; }
    virtual bool hasSelection() { return false; }
    virtual bool canPaste() { return false; }
    virtual bool isTextEdit() { return false; }
    // Statuses: negative when no selection of the element could be had.
    virtual int cut() { return 0; }
    virtual int copy() { return 0; }
    virtual int paste() { return 0; }
    // Tells the person that the element refused a key (the system's beep).
    virtual void beep() {}
};

class HtmlSelectElementImp : public HtmlElementImp {
public:
    // The index of the selected option; -1 when none is.
    virtual int getSelectedIndex() = 0;
    virtual void setSelectedIndex(int index) = 0;
};

class HtmlDocumentImp {
public:
    virtual ~HtmlDocumentImp() {}
    virtual HtmlElementPtr createElement(const std::string& tag) = 0;
    virtual HtmlElementIterPtr getInputElements() = 0;
    virtual HtmlElementPtr getFirstElementByTagName(const std::string& tag) = 0;
    virtual HtmlSelectElementIterPtr getSelectElements() = 0;
    virtual HtmlElementIterPtr getElementsByTagName(const std::string& tag) = 0;
    virtual HtmlElementPtr getActiveElement() = 0;
    virtual void focus() = 0;
    virtual void recalc(bool force) = 0;
    // Character offsets of the selection in the text that holds it.
    virtual int getSelectionRange(int& start, int& end) = 0;
    // end -1 puts a caret at start.
    virtual int setSelectionRange(int start, int end) = 0;
    virtual int replaceSelection(const std::string& text) = 0;
};

class HtmlElementIterImp {
public:
    virtual ~HtmlElementIterImp() {}
    virtual bool atEOL() = 0;
    // Answers what atEOL answered before the move.
    virtual bool next() = 0;
    virtual HtmlElementPtr getHtmlElement() = 0;
};

class HtmlSelectElementIterImp {
public:
    virtual ~HtmlSelectElementIterImp() {}
    virtual bool atEOL() = 0;
    virtual bool next() = 0;
    virtual HtmlSelectElementPtr getHtmlElement() = 0;
};

// Colours are 32-bit numbers, 0xRRGGBB.
class HtmlStyleImp {
public:
    virtual ~HtmlStyleImp() {}
    virtual void setColor(int color) = 0;
    virtual int getColor() = 0;
    virtual void setBackgroundColor(int color) = 0;
    virtual int getBackgroundColor() = 0;
};

} // namespace HTMLMgmt
