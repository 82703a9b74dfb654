#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/kernel/DynamicLibrary.h"

namespace ImportMgmt {

// The date the Quicken converter takes.
struct QuickenDate {
    std::uint8_t day;
    std::uint8_t month;
    std::uint16_t year;
};

// Binds the Quicken conversion library ("QW2MV.DLL" of the installation),
// which writes the tax data of a Quicken file as TXF files, and names its
// result codes.
class QW2MVDLL {
public:
    QW2MVDLL();
    virtual ~QW2MVDLL();
    QW2MVDLL(const QW2MVDLL&) = delete;
    QW2MVDLL& operator=(const QW2MVDLL&) = delete;

    // The handle of the opened file; code 0 when it opened.
    int open(const char* fileName, int& code, const char* password);
    int convert(int handle, const char* outputPath, QuickenDate* first, QuickenDate* last);
    int convertCapitalGains(int handle, const char* outputPath, QuickenDate* first, QuickenDate* last);
    void close(int handle);

    static std::string getErrorMessage(int code);
    bool isLoaded() const { return m_module != nullptr; }

private:
    using OpenEntry = int (*)(const char*, int*, const char*);
    using CheckPasswordEntry = int (*)(const char*, const char*);
    using ConvertEntry = int (*)(int, const char*, QuickenDate*, QuickenDate*);
    using CloseEntry = int (*)(int);

    HMODULE m_module = nullptr;
    OpenEntry m_open = nullptr;
    CheckPasswordEntry m_checkPassword = nullptr;
    ConvertEntry m_convert = nullptr;
    ConvertEntry m_convertCapitalGains = nullptr;
    CloseEntry m_close = nullptr;
};

} // namespace ImportMgmt
