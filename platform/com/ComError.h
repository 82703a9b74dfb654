#pragma once

// The exception that wraps a failed HRESULT.

#include "platform/com/ComTypes.h"

#include <string>

class _com_error {
public:
    explicit _com_error(HRESULT hr) : m_hr(hr) {}

    HRESULT Error() const { return m_hr; }
    // An English description of the result.
    const char* ErrorMessage() const;

private:
    HRESULT m_hr;
    mutable std::string m_message;
};
