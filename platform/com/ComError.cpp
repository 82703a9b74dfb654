/*
 * Turns an HRESULT into English text, from a table of common results or as a hexadecimal number.
 */
#include "platform/com/ComError.h"

#include <cstdio>

namespace {

struct KnownResult {
    HRESULT hr;
    const char* text;
};

constexpr KnownResult KnownResults[] = {
    {S_OK, "The operation completed successfully."},
    {E_NOTIMPL, "Not implemented."},
    {E_NOINTERFACE, "No such interface supported."},
    {E_POINTER, "Invalid pointer."},
    {E_ABORT, "Operation aborted."},
    {E_FAIL, "Unspecified error."},
    {E_UNEXPECTED, "Catastrophic failure."},
    {E_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)."},
    {REGDB_E_CLASSNOTREG, "Class not registered."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_UNKNOWNNAME, "Unknown name."},
};

} // namespace

const char* _com_error::ErrorMessage() const {
    // The text is built on the first call and kept in the object, so the returned pointer must not
    // be used after the exception is gone.
    if (m_message.empty()) {
        for (const KnownResult& known : KnownResults) {
            if (known.hr == m_hr)
                m_message = known.text;
        }
        if (m_message.empty()) {
            char text[48];
            // A result outside the table, such as 0x80040111, reads "Unknown error 0x80040111".
            std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned>(m_hr));
            m_message = text;
        }
    }
    return m_message.c_str();
}
