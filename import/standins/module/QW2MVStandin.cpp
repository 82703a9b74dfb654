// The Quicken conversion library of this installation: it reads the QIF
// file a personal-finance program exported and writes the totals of its
// tax-related categories as TXF files, through the entry points the
// program binds by name.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#include "import/standins/QifConverter.h"

namespace {

struct QuickenDate {
    std::uint8_t day;
    std::uint8_t month;
    std::uint16_t year;
};

constexpr int InvalidParameter = 2;
constexpr int InvalidFileName = 3;
constexpr int CannotCreateOutput = 10;

std::mutex openFilesLock;
std::map<int, std::string> openFiles;
int nextHandle = 1;

qif::Date dateOf(const QuickenDate* date) {
    return {date->day, date->month, date->year};
}

qif::Date today() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return {parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900};
}

std::string pathOf(int handle) {
    std::lock_guard<std::mutex> guard(openFilesLock);
    const auto found = openFiles.find(handle);
    return found == openFiles.end() ? std::string() : found->second;
}

int convertTo(int handle, const char* output, const QuickenDate* first, const QuickenDate* last,
              bool capitalGains) {
    const std::string source = pathOf(handle);
    if (source.empty() || output == nullptr || first == nullptr || last == nullptr)
        return InvalidParameter;
    qif::Conversion conversion;
    if (!capitalGains) {
        std::ifstream in(source, std::ios::binary);
        if (!in)
            return InvalidFileName;
        const qif::Result read = qif::readTotals(in, dateOf(first), dateOf(last), conversion);
        if (read != qif::Ok)
            return read;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out)
        return CannotCreateOutput;
    // Sales of securities are not read from QIF: the capital-gains file
    // carries the header only (what the investment accounts hold is named
    // in the transactions file's notes).
    return qif::writeTxf(out, conversion, today()) ? 0 : qif::WriteFailed;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int Q2TOpen(const char* fileName, int* code,
                                                   const char* /*password*/) {
    if (code == nullptr)
        return 0;
    if (fileName == nullptr || *fileName == '\0') {
        *code = InvalidFileName;
        return 0;
    }
    std::ifstream probe(fileName, std::ios::binary);
    if (!probe) {
        *code = InvalidFileName;
        return 0;
    }
    // A file past any finance program's export is not read at all.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(fileName, sizeError);
    if (!sizeError && size > qif::kMaxFile) {
        *code = qif::FileTooLarge;
        return 0;
    }
    std::lock_guard<std::mutex> guard(openFilesLock);
    const int handle = nextHandle++;
    openFiles[handle] = fileName;
    *code = 0;
    return handle;
}

// QIF files carry no password.
__attribute__((visibility("default"))) int Q2TCheckFilePassword(const char*, const char*) {
    return 0;
}

__attribute__((visibility("default"))) int Q2TConvert(int handle, const char* output, QuickenDate* first,
                                                      QuickenDate* last) {
    return convertTo(handle, output, first, last, false);
}

__attribute__((visibility("default"))) int Q2TCapGainsConvert(int handle, const char* output,
                                                              QuickenDate* first, QuickenDate* last) {
    return convertTo(handle, output, first, last, true);
}

__attribute__((visibility("default"))) int Q2TClose(int handle) {
    std::lock_guard<std::mutex> guard(openFilesLock);
    openFiles.erase(handle);
    return 0;
}
}
