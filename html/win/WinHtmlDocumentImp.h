#pragma once

// A page's document over the browser's document object model.

#include "html/HtmlHandles.h"
#include "platform/com/Unknown.h"

class IHTMLDocument2;
class IHTMLDocument3;
class IHTMLDocument4;
class IHTMLSelectionObject;
class IHTMLTxtRange;

namespace InternetExplorerIntegration {

class WinHtmlDocumentImp : public HTMLMgmt::HtmlDocumentImp {
public:
    // Takes over the caller's reference to document.
    explicit WinHtmlDocumentImp(IHTMLDocument2* document);
    ~WinHtmlDocumentImp() override;
    WinHtmlDocumentImp(const WinHtmlDocumentImp&) = delete;
    WinHtmlDocumentImp& operator=(const WinHtmlDocumentImp&) = delete;

    HTMLMgmt::HtmlElementPtr createElement(const std::string& tag) override;
    HTMLMgmt::HtmlElementIterPtr getInputElements() override;
    HTMLMgmt::HtmlElementPtr getFirstElementByTagName(const std::string& tag) override;
    HTMLMgmt::HtmlSelectElementIterPtr getSelectElements() override;
    HTMLMgmt::HtmlElementIterPtr getElementsByTagName(const std::string& tag) override;
    HTMLMgmt::HtmlElementPtr getActiveElement() override;
    void focus() override;
    void recalc(bool force) override;
    int getSelectionRange(int& start, int& end) override;
    int setSelectionRange(int start, int end) override;
    int replaceSelection(const std::string& text) override;

private:
    // The collection of every element with the tag, with a reference; NULL
    // when the document gives none.
    IDispatch* taggedElements(const std::string& tag);
    // The selection's text range when its type allows text operations
    // (*range stays NULL otherwise, with S_OK); the status of a failing call.
    HRESULT textRange(IHTMLTxtRange** range);

    IHTMLDocument2* m_document;
    IHTMLDocument3* m_document3 = nullptr;
    IHTMLDocument4* m_document4 = nullptr;
};

} // namespace InternetExplorerIntegration
