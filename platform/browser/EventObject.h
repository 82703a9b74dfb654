#pragma once

// The object an element event carries to the sinks: where it came from,
// the key and pointer data, and the return value through which a listener
// cancels the default action.

#include "platform/browser/Dispatch.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/UserInput.h"

namespace browser {

class Element;

class EventObject final : public IHTMLEventObj {
public:
    // One reference for the caller.
    static EventObject* create(Element* source, Element* to = nullptr);

    LONG keyCode = 0;
    KeyModifiers modifiers;
    MouseInfo mouse;

    // Whether a listener set the return value to false.
    bool returnedFalse() const;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT get_srcElement(IHTMLElement** element) override;
    HRESULT get_altKey(VARIANT_BOOL* down) override;
    HRESULT get_ctrlKey(VARIANT_BOOL* down) override;
    HRESULT get_shiftKey(VARIANT_BOOL* down) override;
    HRESULT put_returnValue(VARIANT value) override;
    HRESULT get_toElement(IHTMLElement** element) override;
    HRESULT put_keyCode(LONG code) override;
    HRESULT get_keyCode(LONG* code) override;
    HRESULT get_x(LONG* x) override;
    HRESULT get_y(LONG* y) override;
    HRESULT get_clientX(LONG* x) override;
    HRESULT get_clientY(LONG* y) override;
    HRESULT get_offsetX(LONG* x) override;
    HRESULT get_offsetY(LONG* y) override;
    HRESULT get_screenX(LONG* x) override;
    HRESULT get_screenY(LONG* y) override;

private:
    EventObject(Element* source, Element* to);
    ~EventObject();
    template <class T> friend ULONG browser::dropReference(T* self, ULONG& refs);

    ULONG m_refs = 1;
    Element* m_source;
    Element* m_to;
    VARIANT m_returnValue;
};

} // namespace browser
