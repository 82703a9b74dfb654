// What importing costs: reading a 100 MB TXF file as a process of its own
// against `wc -l` as a process on the same file (the anchor of the same run;
// the goal is at least 0.3 of its throughput, a time ratio of at most 3.3);
// importing a finance program's 50 MB file (870,000 transactions)
// into a return, read and posted, as a process of its own against `wc -l` on
// that file, with the process's peak memory (goal: under 100 MB); and posting
// 10,000 items into a return (goal: under 1 s), against the sort of the
// other benchmarks. The ratios follow the table. Run by hand on a release
// build.

#include <benchmark/benchmark.h>

#include "Ratios.h"
#include "SortAnchor.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "import/importers/TXFImportProcessor.h"
#include "import/writer/ImportWriter.h"

extern char** environ;

namespace {

constexpr std::size_t kFileBytes = 100u << 20;

const std::string& bigFile() {
    static const std::string path = [] {
        const std::string file = std::filesystem::temp_directory_path().string() + "/mavlet-import-bench.txf";
        if (std::filesystem::exists(file) && std::filesystem::file_size(file) >= kFileBytes)
            return file;
        std::ofstream out(file, std::ios::binary);
        out << "V042\r\nAFinance program\r\nD 02/10/2007\r\n^\r\n";
        std::size_t written = 0;
        for (long n = 0; written < kFileBytes; ++n) {
            const std::string record =
                n % 2 == 0 ? "TS\r\nN287\r\nC1\r\nL1\r\n$" + std::to_string(n % 9973) +
                                 ".25\r\nPFirst Savings Bank\r\n^\r\n"
                           : "TS\r\nN460\r\nC" + std::to_string(n % 30 + 1) + "\r\nL1\r\n$52000.00\r\n^\r\n";
            out << record;
            written += record.size();
        }
        return file;
    }();
    return path;
}

// A finance program's year of transactions, as the journey of a large
// import writes it: 870,000 detail records of four kinds in turn (interest
// from two payers, dividends, wages), 50 MB.
const std::string& fiftyMegabyteFile() {
    static const std::string path = [] {
        const std::string file =
            std::filesystem::temp_directory_path().string() + "/mavlet-import-bench-50.txf";
        std::ofstream out(file, std::ios::binary);
        out << "V042\r\nAFinance Program\r\nD02/10/2007\r\n^\r\n";
        const char* const kinds[4] = {
            "TD\r\nN287\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.04\r\nPFirst Savings Bank\r\n^\r\n",
            "TD\r\nN287\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.01\r\nPRiverside Credit Union\r\n^\r\n",
            "TD\r\nN286\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.02\r\nPIndex Fund\r\n^\r\n",
            "TD\r\nN460\r\nC1\r\nL1\r\nD03/15/2006\r\n$0.01\r\nPCorner Bakery\r\n^\r\n",
        };
        for (int n = 0; n < 870000; ++n)
            out << kinds[n % 4];
        return file;
    }();
    return path;
}

// Starts the program with its arguments (no shell between) and waits for
// it; what it wrote goes to `output` (thrown away without one). False when
// it did not end with 0.
bool run(const std::vector<std::string>& arguments, std::string* output = nullptr) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string outputFile =
        std::filesystem::temp_directory_path().string() + "/mavlet-import-bench.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output != nullptr ? outputFile.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ended =
        started == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (output != nullptr) {
        std::ifstream in(outputFile);
        std::ostringstream text;
        text << in.rdbuf();
        *output = text.str();
        std::filesystem::remove(outputFile);
    }
    return ended;
}

// Both as whole processes: each pays its own start and its own reading of
// the file (from the page cache after the first run).
void timeProcess(benchmark::State& state, const std::vector<std::string>& arguments,
                 const std::string& file = bigFile()) {
    for (auto _ : state)
        if (!run(arguments))
            state.SkipWithError("the program failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
}

void Anchor_WcLines(benchmark::State& state) {
    timeProcess(state, {"wc", "-l", bigFile()});
}
BENCHMARK(Anchor_WcLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void TxfReadProcess(benchmark::State& state) {
    timeProcess(state, {MAVLET_TXF_READ, std::string(MAVLET_SOURCE_DIR) + "/install/tables/txftokens.txt",
                        bigFile()});
}
BENCHMARK(TxfReadProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void Anchor_WcLinesFiftyMegabytes(benchmark::State& state) {
    timeProcess(state, {"wc", "-l", fiftyMegabyteFile()}, fiftyMegabyteFile());
}
BENCHMARK(Anchor_WcLinesFiftyMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 50 MB file read and posted into a new return; peak_MB is the
// process's peak resident memory, the whole process's.
void TxfImportProcess(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        std::string output;
        if (!run({MAVLET_TXF_POST, std::string(MAVLET_SOURCE_DIR) + "/install", fiftyMegabyteFile()},
                 &output)) {
            state.SkipWithError("the import failed");
            return;
        }
        const std::size_t at = output.find("peak ");
        if (at != std::string::npos)
            peak = std::max(peak, std::atol(output.c_str() + at + 5));
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(fiftyMegabyteFile())));
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(TxfImportProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

DataMgmt::FormCatalogPtr catalog() {
    std::ifstream in(std::string(MAVLET_SOURCE_DIR) + "/install/forms/catalog.txt");
    return DataMgmt::FormCatalog::read(in, "catalog");
}

// The anchor of the posting: the same work on every machine.
BENCHMARK(Anchor_Sort100kIntegers)->Unit(benchmark::kMillisecond);

// 10,000 items onto the 30 W-2 copies and Schedule B, posted as the preview posts them.
void Post10000Items(benchmark::State& state) {
    const DataMgmt::FormCatalogPtr forms = catalog();
    const int fields[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (auto _ : state) {
        state.PauseTiming();
        DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(forms)));
        store.createTaxReturn(DataMgmt::kFederalReturn);
        ImportMgmt::ImportWriter writer;
        writer.setPosting(true);
        state.ResumeTiming();
        for (int n = 0; n < 10000; ++n) {
            const bool interest = n % 10 == 9;
            std::int16_t copy = static_cast<std::int16_t>(interest ? 1 : n % 30 + 1);
            writer.postItem(store.getBody(), "1,234.50",
                            Primitives::MVImmutableFormIdentifier(interest ? 7 : 52, false), copy,
                            Primitives::MVImmutableIdentifier(interest ? 39 : fields[n % 10]),
                            "Imported item", 0, 1, 0, 0);
        }
    }
}
BENCHMARK(Post10000Items)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each process against `wc -l` on its own file: a time ratio of at most
    // 3.3 is the reader's goal of 0.3 of wc's throughput.
    return bench::runWithRatios(argc, argv,
                                {{"TxfReadProcess", "Anchor_WcLines"},
                                 {"TxfImportProcess", "Anchor_WcLinesFiftyMegabytes"},
                                 {"Post10000Items", "Anchor_Sort100kIntegers"}},
                                bench::AlsoCpuTime::No);
}
