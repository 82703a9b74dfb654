/*
 * Keeps the list of printers in one process-wide Store and packs a printer's settings into device
 * mode and device name blocks. Reads go through current(), which reloads when the settings or the
 * changes file differ from what was last read: first the settings, then the recorded deletions and
 * additions on top. Additions and deletions rewrite the changes file through changeStore and
 * reload at once, unless setPrinters has supplied the list, in which case only memory changes.
 * References and pointers handed out lead into the store's list, so they last only until the next
 * reload or change.
 */
#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/kernel/IniFile.h"
#include "platform/win32/kernel/Profile.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/spool/PrinterTypes.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/SpoolInternal.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace win32::spool {

namespace {

// When a file was last written (all zero while it does not exist).
struct FileStamp {
    // The changes file is replaced by renaming a new one over it, so the inode helps to tell two
    // versions of equal size and close times apart.
    ino_t inode = 0;
    std::int64_t modified = 0; // nanoseconds
    off_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// A missing file gives the zero stamp, so both its first appearance and its removal compare as a
// change. Seconds and nanoseconds are joined in 64 bits: 2 s and 5 ns become 2000000005.
FileStamp stampOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return {};
    return {info.st_ino, std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, info.st_size};
}

struct Store {
    std::vector<PrinterSettings> printers;
    std::string defaultName;
    // While set, current() never reloads, and additions and deletions stay in memory.
    bool setByTest = false;
    bool loaded = false;
    unsigned generation = 0; // of the settings the store was read from
    FileStamp changes;       // of the changes file it was read with
};

// Printers added and deleted (AddPrinterA, DeletePrinter) are kept apart
// from the settings, in "printers.ini" beside them, so that another process
// (the PDF driver's helper) can add one and the program sees it:
//
//   [Printers]  Added=PDF995  Removed=Mavlet Printer
//   [Printer:PDF995]  Driver=PDF995 Printer Driver  Port=PDF995PORT
std::string changesFile() {
    return win32::settings::path("printers.ini");
}

using Lookup = std::function<std::optional<std::string>(std::string_view section, std::string_view key)>;

// The one Store is built on first use, so it does not depend on the order in which static objects
// are initialized.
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

// Blank pieces are dropped, so "Office, ,Draft" gives Office and Draft, and an empty list gives no
// names. After the last piece `comma` is the list's size, which puts `at` one past it and ends the
// loop.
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
int number(const Lookup& lookup, const std::string& section, const char* key, int fallback, int minimum = 1) {
    const std::optional<std::string> text = lookup(section, key);
    if (!text)
        return fallback;
    const std::string value = trimmed(*text);
    int parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The whole text must be a number: "300" is taken, while "300dpi" stops early at the "d" and
    // gives the fallback. An offset of 0 passes only because its callers hand in a minimum of 0.
    if (error != std::errc() || end != value.data() + value.size() || parsed < minimum)
        return fallback;
    return parsed;
}

// Works on any Lookup, so the same reader serves the settings and the changes file. Entries that
// are missing keep the defaults of PrinterSettings.
PrinterSettings readPrinter(const Lookup& lookup, const std::string& name) {
    PrinterSettings p;
    p.name = name;
    const std::string section = "Printer:" + name;
    if (auto driver = lookup(section, "Driver"))
        p.driver = *driver;
    if (auto port = lookup(section, "Port"))
        p.port = *port;
    // Resolution is the fallback for both axes, and each axis can override it. With Resolution=300
    // and ResolutionY=600 the printer gets 300 by 600; with none of the three it keeps the default
    // dpiX for both.
    const int dpi = number(lookup, section, "Resolution", p.dpiX);
    p.dpiX = number(lookup, section, "ResolutionX", dpi);
    p.dpiY = number(lookup, section, "ResolutionY", dpi);
    p.paperWidth = number(lookup, section, "PaperWidth", p.paperWidth);
    p.paperHeight = number(lookup, section, "PaperHeight", p.paperHeight);
    p.offsetX = number(lookup, section, "OffsetX", p.offsetX, 0);
    p.offsetY = number(lookup, section, "OffsetY", p.offsetY, 0);
    // Only "Landscape", in any case, turns the page; any other value means portrait.
    if (auto orientation = lookup(section, "Orientation"))
        p.landscape = equalsNoCase(trimmed(*orientation), "Landscape");
    if (auto output = lookup(section, "Output"); output && !trimmed(*output).empty()) {
        const std::string folder = trimmed(*output);
        // A relative folder such as "printed/office" is placed under the settings folder. The test
        // above has ruled out an empty text, which front() requires.
        p.outputFolder = folder.front() == '/' ? folder : win32::settings::folder() + "/" + folder;
    }
    return p;
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& n) { return equalsNoCase(n, name); });
}

// The printers added and deleted since the settings were written.
void applyChanges(Store& s) {
    win32::IniFile changes;
    // The stamp is taken before the file is read. If another process replaces the file in between,
    // the older stamp no longer matches and the next current() reloads; taken afterwards, it could
    // hide that change.
    s.changes = stampOf(changesFile());
    if (!changes.load(changesFile()))
        return;
    const std::vector<std::string> removed = splitNames(changes.value("Printers", "Removed").value_or(""));
    // Deletions come before additions, so a name found in both lists ends up present.
    std::erase_if(s.printers, [&removed](const PrinterSettings& p) { return listed(removed, p.name); });
    const Lookup lookup = [&changes](std::string_view section, std::string_view key) {
        return changes.value(section, key);
    };
    for (const std::string& name : splitNames(changes.value("Printers", "Added").value_or(""))) {
        // An added printer replaces one of the same name from the settings and moves to the end of
        // the list, which matters when the first printer serves as the default.
        std::erase_if(s.printers, [&name](const PrinterSettings& p) { return equalsNoCase(p.name, name); });
        s.printers.push_back(readPrinter(lookup, name));
    }
}

void loadFromSettings(Store& s) {
    s.printers.clear();
    s.defaultName.clear();
    const Lookup settings = [](std::string_view section, std::string_view key) {
        return win32::settings::value(section, key);
    };
    const std::optional<std::string> names = win32::settings::value("Printers", "Names");
    // A missing Names entry and an empty one differ: the first gives the standard printer, the
    // second no printer from the settings.
    if (!names) {
        PrinterSettings standard;
        standard.name = "Mavlet Printer";
        standard.port = "FILE:";
        s.printers.push_back(standard);
    } else {
        for (const std::string& name : splitNames(*names))
            if (std::none_of(s.printers.begin(), s.printers.end(),
                             [&name](const PrinterSettings& p) { return equalsNoCase(p.name, name); }))
                s.printers.push_back(readPrinter(settings, name));
    }
    // Runs after the list is complete, so a recorded deletion can also take away the standard
    // printer.
    applyChanges(s);
    if (auto name = win32::settings::value("Printers", "Default"))
        s.defaultName = trimmed(*name);
    s.loaded = true;
    s.generation = win32::settings::generation();
}

// The store, read again when the settings were reloaded or another process
// added or deleted a printer.
Store& current() {
    Store& s = store();
    // Each call takes a fresh stamp of the changes file unless an earlier condition already
    // settles the matter. That is how a printer added by another process appears without any
    // notice from it.
    if (!s.setByTest &&
        (!s.loaded || s.generation != win32::settings::generation() || s.changes != stampOf(changesFile())))
        loadFromSettings(s);
    return s;
}

// Rewrites the changes file (through a new file, so that a reader never sees
// half of it) and reads the store again.
bool changeStore(const std::function<void(win32::IniFile&)>& change) {
    win32::IniFile changes;
    changes.load(changesFile());
    change(changes);
    const std::string fresh = changesFile() + ".new";
    std::error_code error;
    std::filesystem::create_directories(win32::settings::folder(), error);
    if (!changes.save(fresh))
        return false;
    // The new file lies in the same folder, so the rename stays within one file system and swaps
    // the old file for the new in one step.
    std::filesystem::rename(fresh, changesFile(), error);
    if (error)
        return false;
    // Reloading now also records the new stamp, so the next current() does not read the same
    // change again.
    loadFromSettings(store());
    return true;
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + name;
    return list;
}

// An empty list removes the key, which namesOf reads back as no names.
void setNames(win32::IniFile& changes, const char* key, std::vector<std::string> names) {
    if (names.empty())
        changes.removeKey("Printers", key);
    else
        changes.setValue("Printers", key, joinNames(names));
}

std::vector<std::string> namesOf(const win32::IniFile& changes, const char* key) {
    return splitNames(changes.value("Printers", key).value_or(""));
}

const PrinterSettings* find(const Store& s, std::string_view name) {
    for (const PrinterSettings& p : s.printers)
        if (equalsNoCase(p.name, name))
            return &p;
    return nullptr;
}

// The profile's "devices" section is the store: "<printer>=winspool,<port>".
[[maybe_unused]] const bool devicesSectionInstalled = [] {
    // Registered while static objects are initialized, before anything needs to call into this
    // code. The provider goes through current() at each query, so its answers follow later changes
    // to the store.
    win32::setProfileSectionProvider("devices", [](const std::string& key) -> std::optional<std::string> {
        const PrinterSettings* printer = find(current(), key);
        if (!printer)
            return std::nullopt;
        return "winspool," + printer->port;
    });
    return true;
}();

// The field holds 32 bytes with the terminator, so a name of 40 characters is cut to its first 31.
// The full name travels in the block from makeDevNames.
void copyName(BYTE (&field)[CCHDEVICENAME], const std::string& name) {
    const size_t n = std::min(name.size(), sizeof field - 1);
    std::memcpy(field, name.data(), n);
    field[n] = 0;
}

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Folds the letters a to z only, "a" (97) becoming "A" (65). Other bytes, such as those of
    // accented letters, must match exactly, whatever the locale.
    const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&fold](char x, char y) { return fold(x) == fold(y); });
}

void resetPrinterStore() {
    // The fresh Store is not loaded and not set by a test, so the next access reads the settings
    // again.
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
    // Takes the stored spelling rather than the caller's. The choice is held in memory only, and a
    // reload puts back the default from the settings.
    s.defaultName = printer->name;
    return true;
}

const PrinterSettings* defaultPrinter() {
    const Store& s = current();
    // The named default may have been deleted or never have existed; the first printer then takes
    // its place.
    if (const PrinterSettings* named = s.defaultName.empty() ? nullptr : find(s, s.defaultName))
        return named;
    return s.printers.empty() ? nullptr : &s.printers.front();
}

const PrinterSettings* findPrinter(std::string_view name) {
    return find(current(), name);
}

bool addPrinter(const PrinterSettings& printer) {
    Store& s = current();
    if (printer.name.empty() || find(s, printer.name))
        return false;
    if (s.setByTest) {
        s.printers.push_back(printer);
        return true;
    }
    return changeStore([&printer](win32::IniFile& changes) {
        std::vector<std::string> removed = namesOf(changes, "Removed");
        // A deletion recorded earlier under this name is lifted, so the Removed list does not keep
        // naming a printer that is installed again.
        std::erase_if(removed, [&printer](const std::string& n) { return equalsNoCase(n, printer.name); });
        setNames(changes, "Removed", removed);
        std::vector<std::string> added = namesOf(changes, "Added");
        added.push_back(printer.name);
        setNames(changes, "Added", added);
        const std::string section = "Printer:" + printer.name;
        // Clears entries left over from an earlier printer of this name. Only driver and port are
        // then written, so the printer's other settings read back as defaults.
        changes.removeSection(section);
        changes.setValue(section, "Driver", printer.driver);
        changes.setValue(section, "Port", printer.port);
    });
}

bool removePrinter(std::string_view name) {
    Store& s = current();
    const PrinterSettings* printer = find(s, name);
    if (!printer)
        return false;
    // A copy, because erase_if moves later printers into the freed slot while it is still
    // comparing, and a reference to the name there could change midway.
    const std::string stored = printer->name;
    if (s.setByTest) {
        std::erase_if(s.printers, [&stored](const PrinterSettings& p) { return p.name == stored; });
        return true;
    }
    return changeStore([&stored](win32::IniFile& changes) {
        std::vector<std::string> added = namesOf(changes, "Added");
        // An added printer exists only through the changes file, so its name and section are
        // dropped there. One from the settings cannot be taken out that way, as the settings are
        // not rewritten, so its name is recorded as removed.
        if (listed(added, stored)) {
            std::erase_if(added, [&stored](const std::string& n) { return equalsNoCase(n, stored); });
            setNames(changes, "Added", added);
            changes.removeSection("Printer:" + stored);
            return;
        }
        std::vector<std::string> removed = namesOf(changes, "Removed");
        removed.push_back(stored);
        setNames(changes, "Removed", removed);
    });
}

HGLOBAL makeDevMode(const PrinterSettings& printer) {
    // GHND gives movable, zeroed memory, so the fields not set below are 0. The caller owns the
    // block and frees it.
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEA));
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
    if (!mode)
        return nullptr;
    copyName(mode->dmDeviceName, printer.name);
    mode->dmSpecVersion = 0x0401;
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmDriverExtra = 0;
    // Marks orientation and paper size as the fields that carry a meaning for the reader.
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
    // Must add up exactly what the three put calls write. For "Office" on "FILE:" that is 8 for
    // the header, 9 for "winspool", 7 and 6, so 30 bytes, with the names at offsets 8, 17 and 24.
    const size_t size = header + sizeof driver + printer.name.size() + 1 + printer.port.size() + 1;
    if (size > 0xFFFF)
        return nullptr; // the offsets are 16-bit
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    if (!names)
        return nullptr;
    char* text = reinterpret_cast<char*>(names);
    size_t at = header;
    // Returns where the text starts and moves `at` past its terminator, so the order of the calls
    // fixes the layout. The cast to WORD loses nothing because larger sizes were turned away
    // above.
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
    // The block comes from the caller, so the offset must point behind the header and inside the
    // block. strnlen stops at the block's end even if the name has no terminator.
    if (names->wDeviceOffset >= sizeof(DEVNAMES) && names->wDeviceOffset < size) {
        const char* text = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        device.assign(text, strnlen(text, size - names->wDeviceOffset));
    }
    GlobalUnlock(devNames);
    return device;
}

} // namespace win32::spool
