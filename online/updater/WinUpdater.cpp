/*
 * Describes the installed return types in a configuration file and starts a companion program that
 * reads it. run works out the command tail first, then collects one section per return type in
 * memory, writes them to a partial file and moves that over the real one. Types that update on
 * their own get no section and are only named to the user. The process is started last, once the
 * file is in place, because it is given the file's path. Failures on the way are shown in message
 * boxes, which hold up the run until they are answered.
 */
#include "online/updater/WinUpdater.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/CrtTime.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/kernel/Program.h"
#include "platform/win32/user/WinUser.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace UIBridgeMgmt {

using DataMgmt::TaxReturnDescHandle;

namespace {

// When the update was last handed over; the update reminder counts from it.
constexpr const char kLastUpdateReminder[] = "ui_prop_last_upd_reminder";
constexpr const char kConfigurationFile[] = "download.cfg";
constexpr const char kLineEnd[] = "\r\n";
// Limits how many names the message lists; further separate programs are still left out of the
// configuration.
constexpr std::size_t kMaxSeparatePrograms = 10;

// The head of the file: the promotion and campaign lines, which every state
// section repeats.
std::string promotionLines() {
    // With promotion "ABC" and no campaign the result is "prom=ABC" and "camp=999999", each ended
    // by a carriage return and line feed.
    const DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const std::string promotion = configuration.getPromoCode();
    const std::string campaign = configuration.getCampaignID();
    // The default promotion line ends with one carriage return more, as the
    // update program has always received it.
    std::string lines = promotion.empty() ? "prom=UPDT\r\r\n" : "prom=" + promotion + kLineEnd;
    lines += "camp=" + (campaign.empty() ? std::string("999999") : campaign) + kLineEnd;
    return lines;
}

std::string line(const std::string& key, const std::string& value) {
    return key + "=" + value + kLineEnd;
}

// The lines of one return type: the federal return is named "us"; every
// other type is a state, whose version file lies in its own update folder.
std::string section(const std::string& abbreviation, const std::string& versionFile,
                    const std::string& version, const std::string& promotion,
                    const std::string& updateFolder) {
    // The federal section leaves out the promotion lines because run already puts them at the head
    // of the file.
    std::string lines;
    if (abbreviation == "us") {
        // The federal version file's name begins with the edition's letter.
        const char edition =
            versionFile.size() > std::strlen(Updater::kVersionFileName) ? versionFile[0] : ' ';
        // "Pver.txt" is longer than "ver.txt", so its "P" is taken and written as edition 3. A
        // plain "ver.txt" has no letter, and the blank used instead becomes edition 0.
        lines = line("edition", WinUpdater::editionCode(edition)) + line("year", Updater::kTaxYear) +
                line("product", "us") + line("ver", versionFile) + line("output", updateFolder + versionFile);
    } else {
        // States share the version file name "ver.txt", so the abbreviation goes in front of the
        // output name to keep them apart: "ca" is saved as "caver.txt" in the update folder.
        lines = promotion + line("year", Updater::kTaxYear) + line("product", abbreviation) +
                line("ver", versionFile) + line("output", updateFolder + abbreviation + versionFile);
    }
    // The installed version is written as its full text, not as the 16-bit number kept in the item
    // table.
    return lines + line("file-bytes", "0") + line("installed-ver", version);
}

// Searches from the start after each removal, so a piece that forms when its neighbours close up
// is removed too: "/m/mruru" ends up empty. The piece must not be empty, or the loop would never
// end.
void removeAll(std::string& text, const std::string& piece) {
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece))
        text.erase(at, piece.size());
}

void tellUser(const char* text, const char* caption, UINT icon) {
    MessageBoxA(nullptr, text, caption, MB_OK | icon);
}

} // namespace

WinUpdater::WinUpdater(DataMgmt::TaxReturnHandle taxReturn) : Updater(std::move(taxReturn)) {}

// Case does not matter, so 'p' and 'P' both give "3"; a letter outside the table gives "0". The
// cast to unsigned char is needed because toupper is undefined for negative values.
std::string WinUpdater::editionCode(char letter) {
    struct Edition {
        char letter;
        const char* code;
    };
    static constexpr Edition kEditions[] = {{'B', "1"}, {'D', "2"}, {'P', "3"}};
    for (const Edition& edition : kEditions)
        if (edition.letter == std::toupper(static_cast<unsigned char>(letter)))
            return edition.code;
    return "0";
}

// Reads optional blanks, one sign and then digits, and stops at the first other character: " 12.5"
// gives 12, "65537" gives 1 and "-3" gives -3.
std::int16_t WinUpdater::versionNumber(const std::string& version) {
    std::size_t at = 0;
    while (at < version.size() && std::isspace(static_cast<unsigned char>(version[at])))
        ++at;
    bool negative = false;
    if (at < version.size() && (version[at] == '+' || version[at] == '-'))
        negative = version[at++] == '-';
    // Only the low 16 bits are kept, so the digits are summed modulo 2^16.
    std::uint32_t value = 0;
    for (; at < version.size() && std::isdigit(static_cast<unsigned char>(version[at])); ++at)
        value = (value * 10 + static_cast<std::uint32_t>(version[at] - '0')) & 0xFFFF;
    // Forms the two's complement in 16 bits: 3 becomes 0xFFFD, which is -3. The mask brings a
    // negated zero back from 0x10000 to 0.
    if (negative)
        value = (0x10000 - value) & 0xFFFF;
    return static_cast<std::int16_t>(value);
}

std::string WinUpdater::commandTail() {
    const std::string commandLine = GetCommandLineA();
    const std::size_t exe = commandLine.find(".exe");
    if (exe == std::string::npos)
        tellUser("Could not find .exe", "GetCommandLine()", MB_ICONERROR);
    // The tail starts after ".exe" and the closing quote or blank behind it.
    const long position = exe == std::string::npos ? -1 : static_cast<long>(exe);
    // The 5 covers ".exe" and the one character after it. For "m.exe /N h" the count is 10 - 1 - 5
    // = 4, leaving "/N h". When nothing follows the program name the count is zero or negative, so
    // it has to be signed.
    const long count = static_cast<long>(commandLine.size()) - position - 5;
    std::string tail =
        count > 0 ? commandLine.substr(commandLine.size() - static_cast<std::size_t>(count)) : "";

    // Without a "/N " argument the whole tail is replaced, so other arguments given to this
    // program are not passed on.
    if (tail.find("/N ") == std::string::npos) {
        // The update program is told the server without its scheme.
        const std::string server = getUpdateServerURL("https");
        const std::size_t schemeEnd = server.find("://");
        tail = "/N " + (schemeEnd == std::string::npos ? server : server.substr(schemeEnd + 3));
    }
    removeAll(tail, "/mru");
    // If nothing but blanks were left, find_last_not_of would return npos, and adding 1 wraps to
    // 0, which empties the tail.
    tail.erase(tail.find_last_not_of(' ') + 1);
    return tail;
}

bool WinUpdater::run() {
    const std::string tail = commandTail();

    const FileNameMgmt::FileNameDictionary& dictionary =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    const std::string programFolder = dictionary.getProgramFolder()->getDisplayName(-1);
    // A failure is only reported, since the configuration path is built from programFolder and not
    // from the current directory.
    if (!SetCurrentDirectoryA(programFolder.c_str()))
        tellUser("Could not reset local directory", "Mavlet Update Process", MB_ICONERROR);

    const std::string configurationPath = programFolder + "\\" + kConfigurationFile;
    // Written beside its place and moved over it whole, so that the update
    // program never reads a half-written configuration.
    const std::string partialPath = configurationPath + ".new";
    // Binary mode keeps the line ends as built; text mode would add another carriage return before
    // each line feed.
    crt::File file(crt::fopen(partialPath.c_str(), "wb"));
    if (!file) {
        // Without the configuration the update program has nothing to do.
        tellUser("Couldn't create cfg file", "Mavlet", MB_ICONINFORMATION);
        return false;
    }

    const std::string promotion = promotionLines();
    const std::string updateFolder = programFolder + "\\Update\\";
    std::string contents = promotion;
    std::vector<std::string> separatePrograms;
    DataMgmt::TaxDataMgrHandle& manager = DataMgmt::TaxDataMgrHandle::getInstance();
    for (DataMgmt::TaxReturnDescHandleIter types = manager.getInstalledTaxReturnTypes(); !types.atEOL();
         types.next()) {
        const TaxReturnDescHandle& type = types.getTaxReturnDescriptorHandle();
        const std::string version = getInstalledVersion(type);
        if (type.isQVX()) {
            if (separatePrograms.size() < kMaxSeparatePrograms)
                separatePrograms.push_back(type.getDisplayName());
            continue;
        }
        const std::string abbreviation = type.getAbbreviation();
        // Only types that get a section enter the item table.
        addUpdateItem(abbreviation, versionNumber(version));
        contents += section(abbreviation, getVersionFileName(type), version, promotion, updateFolder);
    }

    if (!separatePrograms.empty()) {
        std::string names = separatePrograms[0];
        for (std::size_t i = 1; i < separatePrograms.size(); ++i)
            names += ", " + separatePrograms[i];
        tellUser(
            (names + " need(s) to be updated seperately, from within the state interview process.").c_str(),
            "Mavlet", MB_ICONINFORMATION);
    }

    // The path and the tail share one pair of quotes with no blank put between them, so a tail "/N
    // host" follows "download.cfg" directly.
    const std::string commandLine = "\"" + dictionary.getCompanionProgram()->getDisplayName(-1) + "\" \"" +
                                    configurationPath + tail + "\"";

    const bool written = std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size();
    // Closing must come before the replacement, because buffered bytes may fail to reach the disk
    // only at this point. Calling release hands the file over, so its owner does not close it a
    // second time.
    const bool closed = std::fclose(file.release()) == 0;
    // The replacement is tried only after a full write and a good close; otherwise the existing
    // configuration stays untouched.
    const bool replaced = written && closed && IOMgmt::Disk::replaceFile(partialPath, configurationPath);
    if (!replaced) {
        IOMgmt::Disk::deleteFile(partialPath);
        // A cut-off configuration would have the update program skip return types.
        tellUser("Couldn't create cfg file", "Mavlet", MB_ICONINFORMATION);
        return false;
    }
    // launchUpdateProgram returns nothing, so true tells only that the configuration is in place.
    launchUpdateProgram(commandLine);
    return true;
}

void WinUpdater::launchUpdateProgram(const std::string& commandLine) {
    // The time is recorded before the start is tried and stays recorded if the start fails.
    DataMgmt::MavletConfiguration::getInstance().setIntegerProperty(
        kLastUpdateReminder, static_cast<std::int32_t>(crt::time(nullptr)));

    // CreateProcessA takes a writable, null-terminated buffer, hence the copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no application name given, Windows takes the program from the first quoted part of the
    // command line.
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                       &startup, &process)) {
        // Closing these handles does not end the new process; it only gives up this program's hold
        // on it.
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
}

} // namespace UIBridgeMgmt
