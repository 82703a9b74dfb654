// What one keystroke in the search dialog asks of the data tier: the
// keywords that begin with the text typed so far, each keyword's topics
// looked at for the category filter (the Forms category, the dearest), and
// the topics of the first keyword for the topic list. Run by hand on a
// release build:
//   scripts/build-release && build/release/bench/search_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/search/SearchTopics.h"
#include "platform/win32/kernel/Settings.h"

namespace {

namespace fs = std::filesystem;

// The platform's settings in a folder of their own, with the tree's
// installation as the program's folder.
void useTheTreesInstallation() {
    const fs::path root = fs::temp_directory_path() / "search-bench";
    fs::create_directories(root / "config" / "mavlet");
    fs::create_directories(root / "drive_c");
    std::ofstream(root / "config" / "mavlet" / "platform.ini")
        << "[Drives]\nC=" << (root / "drive_c").string() << "\n"
        << "C:\\Program Files\\Mavlet=" << MAVLET_SOURCE_DIR << "/install\n"
        << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    win32::settings::reload();
}

void keystroke(const DataMgmt::TaxReturnHandle& taxReturn, const std::string& text) {
    DataMgmt::TaxDataMgrHandle& dataTier = DataMgmt::TaxDataMgrHandle::getInstance();
    DataMgmt::SearchTopicKeyIter keys = dataTier.getSearchTopicKeys(taxReturn, text);
    std::string first;
    for (; !keys.atEOL(); keys.next()) {
        const std::string name = *keys.getSearchTopicKey()->getName();
        bool any = false;
        for (DataMgmt::SearchTopicIter topics = dataTier.getSearchTopics(taxReturn, name);
             !topics.atEOL() && !any; topics.next())
            any = topics.getSearchTopic()->isFormField();
        if (any && first.empty())
            first = name;
    }
    for (DataMgmt::SearchTopicIter topics = dataTier.getSearchTopics(taxReturn, first); !topics.atEOL();
         topics.next())
        benchmark::DoNotOptimize(topics.getSearchTopic()->getTitle());
}

void BM_SearchKeystroke(benchmark::State& state) {
    useTheTreesInstallation();
    const DataMgmt::TaxReturnHandle taxReturn;
    const std::string typed = "wages";
    keystroke(taxReturn, "w"); // the index is read once, at the first search
    std::size_t length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        keystroke(taxReturn, typed.substr(0, length));
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// Every keyword listed: an empty text, the longest keyword list.
void BM_SearchAllKeywords(benchmark::State& state) {
    useTheTreesInstallation();
    const DataMgmt::TaxReturnHandle taxReturn;
    keystroke(taxReturn, "");
    for (auto _ : state)
        keystroke(taxReturn, "");
}
BENCHMARK(BM_SearchAllKeywords)->Unit(benchmark::kMicrosecond);

} // namespace
