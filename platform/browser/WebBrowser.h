#pragma once

// The web browser control as the HTML view sees it: the IWebBrowser2
// interface, its constants, and the notifications it sends its host.

#include "platform/com/Unknown.h"

extern const IID IID_IWebBrowser2;

// Navigation flags.
constexpr LONG navOpenInNewWindow = 1;
constexpr LONG navNoHistory = 2;
constexpr LONG navNoReadFromCache = 4;
constexpr LONG navNoWriteToCache = 8;

enum OLECMDID {
    OLECMDID_PRINT = 6,
};

enum OLECMDEXECOPT {
    OLECMDEXECOPT_DODEFAULT = 0,
    OLECMDEXECOPT_PROMPTUSER = 1,
    OLECMDEXECOPT_DONTPROMPTUSER = 2,
};

constexpr HRESULT OLECMDERR_E_NOTSUPPORTED = static_cast<HRESULT>(0x80040100);

class IWebBrowser2 : public IDispatch {
public:
    // Move in the history of top-level pages; E_FAIL when there is no entry.
    virtual HRESULT GoBack() = 0;
    virtual HRESULT GoForward() = 0;
    // URL as BSTR; the other arguments as for Navigate2.
    virtual HRESULT Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                             VARIANT* headers) = 0;
    // Reloads the current address and announces the document as complete again.
    virtual HRESULT Refresh() = 0;
    // The top document (an IHTMLDocument2), with a reference; NULL before the
    // first navigation.
    virtual HRESULT get_Document(IDispatch** document) = 0;
    // url is VT_BSTR; flags VT_I4 (navNoHistory ...) or empty; targetFrameName
    // VT_BSTR or empty. BeforeNavigate2 is raised before this returns (a
    // cancel stops the navigation); the page is then read and parsed, and
    // NavigateComplete2 and DocumentComplete are posted, so they arrive after
    // the caller's code that follows.
    virtual HRESULT Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                              VARIANT* headers) = 0;
    // OLECMDID_PRINT: prints the document of the frame that has the focus,
    // else the top document. in may hold a SAFEARRAY of two VT_BSTR, the page
    // header and footer (VT_ARRAY, or VT_ARRAY | VT_BYREF).
    virtual HRESULT ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) = 0;

protected:
    ~IWebBrowser2() = default;
};

// What the control tells its host, in the order the real control does.
// pDisp is the control itself for the top document and the frame's
// IHTMLWindow2 for a frame. The arguments are the control's: the host must
// not keep them past the call.
class WebBrowserEvents2 {
public:
    // URL, TargetFrameName and Headers are VT_BSTR; Flags VT_I4; PostData
    // empty or as given to Navigate2. Setting *Cancel to VARIANT_TRUE stops
    // the navigation.
    virtual void BeforeNavigate2(IDispatch* pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                                 VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel) = 0;
    virtual void NavigateComplete2(IDispatch* pDisp, VARIANT* URL) = 0;
    // For each frame's document, then last for the top document.
    virtual void DocumentComplete(IDispatch* pDisp, VARIANT* URL) = 0;

protected:
    ~WebBrowserEvents2() = default;
};
