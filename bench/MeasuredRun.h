// A whole program run as a benchmark runs it: started, waited for, with the
// time it took and its own account of its peak memory; and the pages of the
// PDF it wrote.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testdriver/ChildProcess.h"

extern char** environ;

namespace bench {

struct MeasuredRun {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

inline MeasuredRun runMeasured(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    MeasuredRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

inline int pdfPages(const std::filesystem::path& pdf) {
    const auto result = testdriver::runProgram({"pdfinfo", pdf.string()});
    const std::size_t at = result.out.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(result.out.substr(at + 6));
}

} // namespace bench
