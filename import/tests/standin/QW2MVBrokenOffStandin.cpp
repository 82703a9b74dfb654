// A Quicken converter whose output breaks off: it writes the beginning of
// the converted file and answers that it cannot write the rest (code 11),
// as a converter whose writes fail does. The tests put it where the
// program loads its converter. It uses the C library only, so that the
// test build's program and the optimised one load it alike.

#include <cstdint>
#include <cstdio>

namespace {

struct QuickenDate {
    std::uint8_t day;
    std::uint8_t month;
    std::uint16_t year;
};

constexpr int InvalidFileName = 3;
constexpr int CannotCreateOutput = 10;
constexpr int CannotWriteOutput = 11;

const char Header[] = "V042\r\nAMavlet QIF converter\r\nD 02/10/2007\r\n^\r\n";

// Writes the text to the file; false when it cannot be created.
bool write(const char* path, const char* text) {
    std::FILE* out = path == nullptr ? nullptr : std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    std::fputs(text, out);
    std::fclose(out);
    return true;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int Q2TOpen(const char* fileName, int* code, const char*) {
    std::FILE* probe = fileName == nullptr ? nullptr : std::fopen(fileName, "rb");
    if (code != nullptr)
        *code = probe == nullptr ? InvalidFileName : 0;
    if (probe != nullptr)
        std::fclose(probe);
    return 1;
}

__attribute__((visibility("default"))) int Q2TCheckFilePassword(const char*, const char*) {
    return 0;
}

// The first record stops after its type and the start of its number.
__attribute__((visibility("default"))) int Q2TConvert(int, const char* output, QuickenDate*, QuickenDate*) {
    char text[128];
    std::snprintf(text, sizeof text, "%sTS\r\nN", Header);
    return write(output, text) ? CannotWriteOutput : CannotCreateOutput;
}

__attribute__((visibility("default"))) int Q2TCapGainsConvert(int, const char* output, QuickenDate*,
                                                              QuickenDate*) {
    return write(output, Header) ? 0 : CannotCreateOutput;
}

__attribute__((visibility("default"))) int Q2TClose(int) {
    return 0;
}
}
