#pragma once

// Elements and nodes of a page over the browser's document object model.
// An element is also a node: its node part holds the element's node
// interface, through which children are removed and appended.

#include "html/HtmlHandles.h"
#include "platform/com/Unknown.h"

class IHTMLDOMNode;
class IHTMLElement;
class IHTMLElement2;
class IHTMLElement3;
class IHTMLSelectElement;
class IHTMLTxtRange;

namespace InternetExplorerIntegration {

class WinHtmlNodeImp : public HTMLMgmt::HtmlNodeImp {
public:
    WinHtmlNodeImp() = default;
    ~WinHtmlNodeImp() override;
    WinHtmlNodeImp(const WinHtmlNodeImp&) = delete;
    WinHtmlNodeImp& operator=(const WinHtmlNodeImp&) = delete;

    // child must be a node of this layer; the answer is a plain node over
    // what the browser gives back, empty when it refused.
    HTMLMgmt::HtmlNodeImpPtr removeChild(HTMLMgmt::HtmlNodeImp& child) override;
    HTMLMgmt::HtmlNodeImpPtr appendChild(HTMLMgmt::HtmlNodeImp& child) override;
    // Takes over the caller's reference (and releases one held before).
    virtual void setNode(IHTMLDOMNode* node);

    IHTMLDOMNode* node() const { return m_node; }

protected:
    HTMLMgmt::HtmlNodeImpPtr invokeOnChild(DISPID member, HTMLMgmt::HtmlNodeImp& child);

private:
    IHTMLDOMNode* m_node = nullptr;
};

class WinHtmlElementImp : public HTMLMgmt::HtmlElementImp, public WinHtmlNodeImp {
public:
    // Takes over the caller's reference to element.
    explicit WinHtmlElementImp(IHTMLElement* element);
    ~WinHtmlElementImp() override;

    HTMLMgmt::HtmlNodeImpPtr removeChild(HTMLMgmt::HtmlNodeImp& child) override;
    HTMLMgmt::HtmlNodeImpPtr appendChild(HTMLMgmt::HtmlNodeImp& child) override;
    std::string getTagName() override;
    std::string getAttribute(const std::string& name) override;
    void setBoolAttribute(bool value, const std::string& name) override;
    void setAttribute(const std::string& name, const std::string& value) override;
    bool removeAttribute(const std::string& name) override;
    void focus() override;
    void setInnerText(const std::string& text) override;
    std::string getInnerText() override;
    void setInnerHTML(const std::string& html) override;
    std::string getInnerHTML() override;
    HTMLMgmt::HtmlDocumentPtr getDocument() override;
    HTMLMgmt::HtmlElementIterPtr getChildren() override;
    HTMLMgmt::HtmlStylePtr getStyle() override;
    void setActive() override;
    void addFileOptions(std::vector<std::string> paths, std::string& folder,
                        std::vector<std::string>& names) override;
    HTMLMgmt::HtmlElementIterPtr getElementsByTagName(const std::string& tag) override;
    int getSourceIndex() override;
    short getTabIndex() override;
    const HTMLMgmt::HtmlElementPtr& getParentElement() override;
    bool canCut() override;
    bool hasSelection() override;
    bool canPaste() override;
    bool isTextEdit() override;
    int cut() override;
    int copy() override;
    int paste() override;
    void beep() override;
    virtual WinHtmlNodeImp* getNode();

protected:
    IHTMLElement* element() const { return m_element; }

private:
    // The document's selection as a text range (*range NULL when there is
    // none to offer); -1 when this element is not the active element, else
    // the status of the failing call.
    int getSelectedTextRange(IHTMLTxtRange** range);
    // Whether this element is the document's active element.
    bool isActiveElement();
    // Puts the range's text on the clipboard as CF_TEXT (then the only thing
    // there) and, when asked, deletes it from the page. Nothing is deleted
    // when the clipboard cannot be opened or the memory cannot be had.
    int copyToClipboard(IHTMLTxtRange* range, bool deleteText);

    IHTMLElement* m_element;
    IHTMLElement2* m_element2 = nullptr;
    IHTMLElement3* m_element3 = nullptr;
    WinHtmlNodeImp* m_nodePart;
};

// A select element: the element operations of WinHtmlElementImp, the
// selected index, and the file listing of addFileOptions. Text editing keeps
// the defaults of HtmlElementImp (nothing to cut, copy or paste).
class WinHtmlSelectElementImp : public WinHtmlElementImp, public HTMLMgmt::HtmlSelectElementImp {
public:
    // Takes over the caller's reference to element.
    explicit WinHtmlSelectElementImp(IHTMLElement* element);
    ~WinHtmlSelectElementImp() override;

    HTMLMgmt::HtmlNodeImpPtr removeChild(HTMLMgmt::HtmlNodeImp& child) override;
    HTMLMgmt::HtmlNodeImpPtr appendChild(HTMLMgmt::HtmlNodeImp& child) override;
    std::string getTagName() override;
    std::string getAttribute(const std::string& name) override;
    void setBoolAttribute(bool value, const std::string& name) override;
    void setAttribute(const std::string& name, const std::string& value) override;
    bool removeAttribute(const std::string& name) override;
    void focus() override;
    void setInnerText(const std::string& text) override;
    std::string getInnerText() override;
    void setInnerHTML(const std::string& html) override;
    std::string getInnerHTML() override;
    HTMLMgmt::HtmlDocumentPtr getDocument() override;
    HTMLMgmt::HtmlElementIterPtr getChildren() override;
    HTMLMgmt::HtmlStylePtr getStyle() override;
    void setActive() override;
    void addFileOptions(std::vector<std::string> paths, std::string& folder,
                        std::vector<std::string>& names) override;
    HTMLMgmt::HtmlElementIterPtr getElementsByTagName(const std::string& tag) override;
    int getSourceIndex() override;
    short getTabIndex() override;
    const HTMLMgmt::HtmlElementPtr& getParentElement() override;
    int getSelectedIndex() override;
    void setSelectedIndex(int index) override;

    // The bare names of the files in folder that match the patterns of
    // patternList ("|" between them; "*" and "." in front optional), one
    // entry per pattern that finds a file; directories are left out.
    static int collectMatchingFiles(const std::string& folder, std::string patternList,
                                    std::vector<std::string>& names);

private:
    IHTMLSelectElement* m_select = nullptr;
};

} // namespace InternetExplorerIntegration
