#pragma once

// A live list of elements: every element of a document, or the child
// elements of one element, optionally only those with one tag. It follows
// the tree as it changes.

#include "platform/browser/Dispatch.h"
#include "platform/browser/HtmlInterfaces.h"

#include <string>
#include <vector>

namespace browser {

class Document;
class Element;

class ElementCollection final : public IHTMLElementCollection {
public:
    // parent nullptr: the whole document. tag "" takes every element. One
    // reference for the caller.
    static ElementCollection* create(Document& document, Element* parent, std::u16string tag);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT get_length(LONG* length) override;
    HRESULT item(VARIANT name, VARIANT index, IDispatch** element) override;
    HRESULT tags(VARIANT tag, IDispatch** collection) override;

private:
    ElementCollection(Document& document, Element* parent, std::u16string tag);
    ~ElementCollection();
    template <class T> friend ULONG browser::dropReference(T* self, ULONG& refs);
    const std::vector<Element*>& members();

    ULONG m_refs = 1;
    Document& m_document;
    Element* m_parent;
    std::u16string m_tag;
    std::vector<Element*> m_members;
    unsigned m_membersVersion = 0;
    bool m_membersValid = false;
};

} // namespace browser
