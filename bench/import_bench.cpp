// What importing costs: reading a 100 MB TXF file against `wc -l` on the
// same file (the anchor of the same run; the goal is at least 0.3 of its
// throughput), and posting 10,000 items into a return (goal: under 1 s).
// Run by hand on a release build.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "datatier/callbacks/TxfRecord.h"
#include "datatier/import/ImportMapper.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "import/importers/TXFImportProcessor.h"
#include "import/writer/ImportWriter.h"

namespace {

constexpr std::size_t kFileBytes = 100u << 20;

// Counts the records the reader hands on.
class CountingMapper : public ImportMgmt::ImportMapper {
public:
    CountingMapper() : m_table(new ImportMgmt::TxfTokenTable()) {
        m_table->addToken(287, 3, ImportMgmt::TxfToken(7, 39, 1));
        m_table->addToken(460, 1, ImportMgmt::TxfToken(52, 10, 1));
    }
    ImportMgmt::TxfTokenTablePtr getTxfTokenTable() override { return m_table; }
    bool mapTxfRecord(TxfRecord&, ImportMgmt::TxfToken&) override {
        ++records;
        return true;
    }
    long records = 0;

private:
    ImportMgmt::TxfTokenTablePtr m_table;
};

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

void WcLines(benchmark::State& state) {
    const std::string command = "wc -l < '" + bigFile() + "' > /dev/null";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(bigFile())));
}
BENCHMARK(WcLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void TxfRead(benchmark::State& state) {
    long records = 0;
    for (auto _ : state) {
        CountingMapper mapper;
        TXFFileImportProcessor reader(&mapper);
        if (!reader.open(std::make_unique<std::ifstream>(bigFile(), std::ios::binary)))
            state.SkipWithError("the file did not open");
        while (TxfRecord* record = reader.nextRecord())
            reader.processRecord(record);
        records = mapper.records;
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(bigFile())));
}
BENCHMARK(TxfRead)->Unit(benchmark::kMillisecond)->UseRealTime();

DataMgmt::FormCatalogPtr catalog() {
    std::ifstream in(std::string(MAVLET_SOURCE_DIR) + "/install/forms/catalog.txt");
    return DataMgmt::FormCatalog::read(in, "catalog");
}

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
