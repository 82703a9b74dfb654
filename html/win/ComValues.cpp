/*
 * Fills and frees the BSTR and VARIANT values passed to the browser, converting text through
 * toBSTR and fromBSTR, and makes late-bound calls through Invoke.
 */
#include "html/win/ComValues.h"

#include "html/win/BstrConversion.h"
#include "platform/com/Bstr.h"

#include <algorithm>
#include <vector>

namespace InternetExplorerIntegration {

OwnedBstr::OwnedBstr(const std::string& text) : m_text(toBSTR(text)) {}

OwnedBstr::~OwnedBstr() {
    SysFreeString(m_text);
}

BSTR* OwnedBstr::put() {
    // The callee overwrites the pointer without looking at it, so an old text would leak;
    // SysFreeString accepts null.
    SysFreeString(m_text);
    m_text = nullptr;
    return &m_text;
}

std::string OwnedBstr::text() const {
    return fromBSTR(m_text);
}

void OwnedVariant::setText(VARIANT& value, const std::string& text) {
    // Frees an earlier text or object, so the variant must already be initialised.
    VariantClear(&value);
    value.vt = VT_BSTR;
    value.bstrVal = toBSTR(text);
}

void OwnedVariant::setInt(VARIANT& value, LONG number) {
    VariantClear(&value);
    value.vt = VT_I4;
    value.lVal = number;
}

void OwnedVariant::setBool(VARIANT& value, bool flag) {
    VariantClear(&value);
    value.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the flag cannot simply be assigned.
    value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

HRESULT invokeMember(IDispatch* object, DISPID member, WORD flags, VARIANT* arguments, UINT argumentCount,
                     VARIANT* result) {
    if (object == nullptr)
        return E_POINTER;
    // These copies are shallow: the caller's variants keep their contents and are not cleared
    // here.
    std::vector<VARIANT> reversed(arguments, arguments + argumentCount);
    std::reverse(reversed.begin(), reversed.end());
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, argumentCount, 0};
    return object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
}

} // namespace InternetExplorerIntegration
