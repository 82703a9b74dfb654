#pragma once

// Small owners for the COM values the browser layer passes around: an
// interface pointer, a BSTR and a VARIANT that free themselves, and a call
// through IDispatch::Invoke.

#include "platform/com/Variant.h"

#include <string>

namespace InternetExplorerIntegration {

// Releases what it holds when it goes.
template <class T> class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (m_object != nullptr)
            m_object->Release();
    }
    T* get() const { return m_object; }
    T* release() {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    T** put() { return &m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

class OwnedBstr {
public:
    // The text converted by toBSTR.
    explicit OwnedBstr(const std::string& text);
    OwnedBstr() = default;
    OwnedBstr(const OwnedBstr&) = delete;
    OwnedBstr& operator=(const OwnedBstr&) = delete;
    ~OwnedBstr();

    BSTR get() const { return m_text; }
    // For out-parameters: frees the current text first.
    BSTR* put();
    // The text converted by fromBSTR.
    std::string text() const;

private:
    BSTR m_text = nullptr;
};

class OwnedVariant {
public:
    OwnedVariant() { VariantInit(&m_value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
    ~OwnedVariant() { VariantClear(&m_value); }

    static void setText(VARIANT& value, const std::string& text);
    static void setInt(VARIANT& value, LONG number);
    static void setBool(VARIANT& value, bool flag);

    VARIANT& get() { return m_value; }

private:
    VARIANT m_value;
};

// IDispatch::Invoke with the user's locale and the arguments in the order
// the member takes them (reversed for the call, as Invoke wants them).
HRESULT invokeMember(IDispatch* object, DISPID member, WORD flags, VARIANT* arguments = nullptr,
                     UINT argumentCount = 0, VARIANT* result = nullptr);

} // namespace InternetExplorerIntegration
