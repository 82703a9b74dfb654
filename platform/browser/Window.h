#pragma once

// The window of a document: its name (the name of the frame that shows it)
// and its frames. A window is part of its document and shares its references.

#include "platform/browser/Dispatch.h"
#include "platform/browser/HtmlInterfaces.h"

namespace browser {

class Document;

class Window final : public IHTMLWindow2 {
public:
    explicit Window(Document& document) : m_document(document) {}

    Document& document() const { return m_document; }

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT item(VARIANT* index, VARIANT* window) override;
    HRESULT get_length(LONG* length) override;
    HRESULT get_frames(IHTMLFramesCollection2** frames) override;
    HRESULT get_name(BSTR* name) override;
    HRESULT get_document(IHTMLDocument2** document) override;
    HRESULT focus() override;

private:
    Document& m_document;
};

} // namespace browser
