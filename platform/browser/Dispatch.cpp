/*
 * Holds the COM plumbing that the browser's scriptable objects share: answering QueryInterface,
 * reading an object argument and writing an object result. It also supplies a stand-alone object
 * that has an identity and a reference count but no members.
 */
#include "platform/browser/Dispatch.h"

#include "platform/browser/HtmlInterfaces.h"

namespace browser {

namespace {

class Memberless final : public IHTMLStyleSheet {
public:
    explicit Memberless(REFIID offered) : m_offered(offered) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return answerQuery(this, iid, m_offered, object);
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return dropReference(this, m_refs); }
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    virtual ~Memberless() = default;
    template <class T> friend ULONG browser::dropReference(T* self, ULONG& refs);

    ULONG m_refs = 1;
    // A copy, because REFIID is a reference and may not outlive the constructor call.
    IID m_offered;
};

} // namespace

IHTMLStyleSheet* createMemberlessObject(REFIID offered) {
    return new Memberless(offered);
}

HRESULT answerQuery(IDispatch* self, REFIID iid, REFIID offered, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // One pointer serves all three ids, so this suits only objects whose offered interface derives
    // singly from IDispatch.
    if (!(iid == IID_IUnknown || iid == IID_IDispatch || iid == offered))
        return E_NOINTERFACE;
    *object = self;
    self->AddRef();
    return S_OK;
}

IDispatch* dispatchArgument(const DISPPARAMS* params) {
    if (params == nullptr || params->cArgs != 1 || params->rgvarg == nullptr)
        return nullptr;
    const VARIANT& argument = params->rgvarg[0];
    if (argument.vt == VT_DISPATCH)
        return argument.pdispVal;
    // Callers may pass the pointer itself or the address of a variable holding it. Either way the
    // result is borrowed, without a new reference.
    if (argument.vt == (VT_DISPATCH | VT_BYREF) && argument.byref != nullptr)
        return *static_cast<IDispatch**>(argument.byref);
    return nullptr;
}

void returnDispatch(VARIANT* result, IDispatch* object) {
    if (result == nullptr)
        return;
    // Overwrites result without releasing what it held, so it must not own anything on entry.
    VariantInit(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    if (object != nullptr)
        object->AddRef();
}

} // namespace browser
