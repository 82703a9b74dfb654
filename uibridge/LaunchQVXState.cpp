/*
 * Writes the hand-over files for a state program and then starts that program without waiting for
 * it. launch checks the abbreviation, builds the program's path, splits the state file's path,
 * writes Sbr.cfg and has rewriteCompanion work on the .sbr file. Both come before CreateProcessA
 * because the new program may read them at once. If Sbr.cfg cannot be opened, the companion is
 * left alone too, but the start is still tried.
 */
#include "uibridge/LaunchQVXState.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "datatier/io/FileName.h"
#include "datatier/utils/Installation.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/user/UserTypes.h"

namespace UIBridgeMgmt {

namespace {

bool isStateAbbreviation(const std::string& text) {
    return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::isalpha(static_cast<unsigned char>(text[1]));
}

std::string installationFolder() {
    std::string folder =
        Utils::theUtilitiesMgr != nullptr
            ? Utils::theUtilitiesMgr->getInstallation().getInstallationDirectory()->getDisplayName(-1)
            : "";
    return folder + "\\";
}

// The companion file with its first line replaced, written beside it under
// the work file's name and put in its place only once every line was
// written; a failure leaves the companion as it was.
void rewriteCompanion(const std::string& companion, const std::string& work, const std::string& firstLine) {
    crt::File in(crt::fopen(companion.c_str(), "rt"));
    crt::File out(crt::fopen(work.c_str(), "wt"));
    bool written = false;
    if (in && out) {
        char line[1024];
        std::fgets(line, sizeof line, in.get()); // the old first line goes
        written = std::fputs(firstLine.c_str(), out.get()) >= 0;
        while (written && std::fgets(line, sizeof line, in.get()) != nullptr)
            written = std::fputs(line, out.get()) >= 0;
        // fgets returns null for a read error as well as at the end of the file; ferror tells them
        // apart.
        written = written && !std::ferror(in.get());
        in.reset();
        // Buffered text may first fail to reach the disk in fclose, so its result counts. The call
        // stands before written so that the file is closed in either case.
        written = std::fclose(out.release()) == 0 && written;
    }
    in.reset();
    out.reset();
    const auto from = win32::mapPath(work);
    const auto to = win32::mapPath(companion);
    if (written && from && to && std::rename(from->c_str(), to->c_str()) == 0)
        return;
    _unlink(work.c_str());
}

} // namespace

bool LaunchQVXState::launch(const std::string& abbreviation, const std::string& stateFile) {
    if (!isStateAbbreviation(abbreviation))
        return false;
    const std::string installation = installationFolder();
    const std::string program = installation + "State\\" + abbreviation + "\\mvwin" + abbreviation + ".exe";

    // For "C:\Data\a.b.txt" folder is "C:\Data\", name is "a.b.txt" and baseName is "a.b"; a name
    // without a dot is kept whole.
    const std::size_t slash = stateFile.rfind('\\');
    const std::string folder = slash == std::string::npos ? "" : stateFile.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? stateFile : stateFile.substr(slash + 1);
    const std::string baseName = name.substr(0, name.rfind('.'));

    if (crt::File handOver{crt::fopen((installation + "Sbr.cfg").c_str(), "wt")}) {
        std::fprintf(handOver.get(), "/D%s\n/F%s\n", folder.c_str(), baseName.c_str());
        const std::size_t forward = stateFile.rfind('/');
        const std::string named = forward == std::string::npos ? stateFile : stateFile.substr(forward + 1);
        rewriteCompanion(folder + baseName + ".sbr", folder + baseName + ".tmp", "\"" + named + "\",\"\"\n");
    }

    // CreateProcessA takes a writable command line, hence the string of its own. The quotes keep a
    // path with spaces together as the program's first argument.
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        // Closing these handles does not stop the program; keeping them would leak two handles per
        // launch.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return false;
}

} // namespace UIBridgeMgmt
