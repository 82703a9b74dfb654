#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/PrinterTypes.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/SpoolInternal.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace win32::spool {

namespace {

struct Store {
    std::vector<PrinterSettings> printers;
    std::string defaultName;
    bool setByTest = false;
    bool loaded = false;
    unsigned generation = 0; // of the settings the store was read from
};

Store& store() {
    static Store current;
    return current;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> names;
    size_t at = 0;
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        if (std::string name = trimmed(std::string_view(list).substr(at, comma - at)); !name.empty())
            names.push_back(std::move(name));
        at = comma + 1;
    }
    return names;
}

// A positive whole number of the printer's section; `fallback` when the
// entry is missing or not a number above 0 (or at least 0 for offsets).
int number(const std::string& section, const char* key, int fallback, int minimum = 1) {
    const std::optional<std::string> text = win32::settings::value(section, key);
    if (!text)
        return fallback;
    const std::string value = trimmed(*text);
    int parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error != std::errc() || end != value.data() + value.size() || parsed < minimum)
        return fallback;
    return parsed;
}

PrinterSettings fromSettings(const std::string& name) {
    PrinterSettings p;
    p.name = name;
    const std::string section = "Printer:" + name;
    if (auto driver = win32::settings::value(section, "Driver"))
        p.driver = *driver;
    if (auto port = win32::settings::value(section, "Port"))
        p.port = *port;
    const int dpi = number(section, "Resolution", p.dpiX);
    p.dpiX = number(section, "ResolutionX", dpi);
    p.dpiY = number(section, "ResolutionY", dpi);
    p.paperWidth = number(section, "PaperWidth", p.paperWidth);
    p.paperHeight = number(section, "PaperHeight", p.paperHeight);
    p.offsetX = number(section, "OffsetX", p.offsetX, 0);
    p.offsetY = number(section, "OffsetY", p.offsetY, 0);
    if (auto orientation = win32::settings::value(section, "Orientation"))
        p.landscape = equalsNoCase(trimmed(*orientation), "Landscape");
    if (auto output = win32::settings::value(section, "Output"); output && !trimmed(*output).empty()) {
        const std::string folder = trimmed(*output);
        p.outputFolder = folder.front() == '/' ? folder : win32::settings::folder() + "/" + folder;
    }
    return p;
}

void loadFromSettings(Store& s) {
    s.printers.clear();
    s.defaultName.clear();
    const std::optional<std::string> names = win32::settings::value("Printers", "Names");
    if (!names) {
        PrinterSettings standard;
        standard.name = "Mavlet Printer";
        s.printers.push_back(standard);
    } else {
        for (const std::string& name : splitNames(*names))
            if (std::none_of(s.printers.begin(), s.printers.end(),
                             [&name](const PrinterSettings& p) { return equalsNoCase(p.name, name); }))
                s.printers.push_back(fromSettings(name));
    }
    if (auto name = win32::settings::value("Printers", "Default"))
        s.defaultName = trimmed(*name);
    s.loaded = true;
    s.generation = win32::settings::generation();
}

// The store, read again when the settings were reloaded.
Store& current() {
    Store& s = store();
    if (!s.setByTest && (!s.loaded || s.generation != win32::settings::generation()))
        loadFromSettings(s);
    return s;
}

const PrinterSettings* find(const Store& s, std::string_view name) {
    for (const PrinterSettings& p : s.printers)
        if (equalsNoCase(p.name, name))
            return &p;
    return nullptr;
}

void copyName(BYTE (&field)[CCHDEVICENAME], const std::string& name) {
    const size_t n = std::min(name.size(), sizeof field - 1);
    std::memcpy(field, name.data(), n);
    field[n] = 0;
}

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&fold](char x, char y) { return fold(x) == fold(y); });
}

void resetPrinterStore() {
    store() = Store{};
}

const std::vector<PrinterSettings>& printers() {
    return current().printers;
}

void setPrinters(std::vector<PrinterSettings> list) {
    Store& s = store();
    s.printers = std::move(list);
    s.defaultName.clear();
    s.setByTest = true;
    s.loaded = true;
}

bool setDefaultPrinter(std::string_view name) {
    Store& s = current();
    const PrinterSettings* printer = find(s, name);
    if (!printer)
        return false;
    s.defaultName = printer->name;
    return true;
}

const PrinterSettings* defaultPrinter() {
    const Store& s = current();
    if (const PrinterSettings* named = s.defaultName.empty() ? nullptr : find(s, s.defaultName))
        return named;
    return s.printers.empty() ? nullptr : &s.printers.front();
}

const PrinterSettings* findPrinter(std::string_view name) {
    return find(current(), name);
}

HGLOBAL makeDevMode(const PrinterSettings& printer) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEA));
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
    if (!mode)
        return nullptr;
    copyName(mode->dmDeviceName, printer.name);
    mode->dmSpecVersion = 0x0401;
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmDriverExtra = 0;
    mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    mode->dmOrientation = printer.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode->dmPaperSize = DMPAPER_LETTER;
    mode->dmCopies = 1;
    GlobalUnlock(block);
    return block;
}

HGLOBAL makeDevNames(const PrinterSettings& printer) {
    static constexpr char driver[] = "winspool";
    const size_t header = sizeof(DEVNAMES);
    const size_t size = header + sizeof driver + printer.name.size() + 1 + printer.port.size() + 1;
    if (size > 0xFFFF)
        return nullptr; // the offsets are 16-bit
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    if (!names)
        return nullptr;
    char* text = reinterpret_cast<char*>(names);
    size_t at = header;
    const auto put = [&](const char* s, size_t n) {
        std::memcpy(text + at, s, n);
        text[at + n] = 0;
        const WORD offset = static_cast<WORD>(at);
        at += n + 1;
        return offset;
    };
    names->wDriverOffset = put(driver, sizeof driver - 1);
    names->wDeviceOffset = put(printer.name.c_str(), printer.name.size());
    names->wOutputOffset = put(printer.port.c_str(), printer.port.size());
    const PrinterSettings* standard = defaultPrinter();
    names->wDefault = standard && equalsNoCase(standard->name, printer.name) ? DN_DEFAULTPRN : 0;
    GlobalUnlock(block);
    return block;
}

std::string deviceNameOf(HGLOBAL devNames) {
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    if (!names)
        return {};
    const size_t size = GlobalSize(devNames);
    std::string device;
    if (names->wDeviceOffset >= sizeof(DEVNAMES) && names->wDeviceOffset < size) {
        const char* text = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        device.assign(text, strnlen(text, size - names->wDeviceOffset));
    }
    GlobalUnlock(devNames);
    return device;
}

} // namespace win32::spool
