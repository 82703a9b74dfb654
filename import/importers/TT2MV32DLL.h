#pragma once

#include <string>

#include "platform/win32/base/WinTypes.h"

namespace ImportMgmt {

// The binding of the prior-year conversion library, "TT2MV32.DLL" in the
// installation folder, with its one entry point "TTaxToMavlet". It is
// loaded for each conversion and freed right after.
class TT2MV32DLL {
public:
    TT2MV32DLL() = default;
    virtual ~TT2MV32DLL();
    TT2MV32DLL(const TT2MV32DLL&) = delete;
    TT2MV32DLL& operator=(const TT2MV32DLL&) = delete;

    // True when the library and its entry point were found.
    bool load();
    // Runs the conversion of source into output (Windows paths; the library
    // gets them as file-system paths). kNotAvailable when the library is
    // not loaded or a path lies outside the path space.
    int convert(const char* source, const char* output, const char* password, const char* fixed);
    void unload();

    static constexpr int kNotAvailable = -1;
    // The code of a conversion that could not start because the library (or
    // its entry point) is not installed: no code the library answers.
    static constexpr int kNotInstalled = -1000;

private:
    using EntryPoint = int (*)(const char*, const char*, const char*, const char*);

    HMODULE m_module = nullptr;
    EntryPoint m_entry = nullptr;
};

} // namespace ImportMgmt
