// What keeping return files safe costs: saving and opening a return with
// 200 W-2 copies, beside the digest alone (written with the file and checked
// when it is read); opening a return of 500 W-2 copies, every box of each
// filled with a value its field takes; and how fast files the reader must
// not read are refused. The installation is the sample's settings, which
// name the tax year returns are written for. Each figure is read against the
// anchor of the same run (sorting 100,000 integers); the ratios follow the
// table, and the share of the digest is Digest / SaveAndOpen of one run. Run
// on a release build:
//   scripts/build-release --target persistence_bench && build/release/bench/persistence_bench
//
// Opening the 500 W-2s takes the same work every time (its instruction count
// stays within 2 % from one open to the next), yet on a busy machine one open
// takes twice the CPU time of another, in streaks, and waits for the CPU
// besides: the times fall into a fast group and a slow one. The slow opens
// are the machine's: their CPU time rises with their real time (no waiting
// for the disk), an open takes almost no page faults (the memory a return
// gives back is used again, and keeping it with malloc's trimming turned off
// changes nothing), and on a less busy machine the opens fall into one
// group. The ratio takes the median; single opens, one a repetition, show
// the spread:
//   persistence_bench --benchmark_filter=OpenAReturnOf500W2s \
//       --benchmark_repetitions=150 --benchmark_min_time=0.000001

#include <benchmark/benchmark.h>

#include "Ratios.h"
#include "SortAnchor.h"
#include "datatier/tests/ManyW2sReturn.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <openssl/sha.h>
#include <sys/resource.h>

#include "datatier/base/MavletException.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Session.h"

namespace {

using namespace DataMgmt;

const char* const kPath = "C:\\Returns\\Many W-2s.m06";
const char* const kMostPath = "C:\\Returns\\500 W-2s.m06";
const char* const kRefused = "C:\\Returns\\Refused.m06";
constexpr int kCopies = 200;
constexpr int kMostCopies = 500;

// The installation's catalog, with room for 500 W-2 copies.
FormCatalogPtr catalog() {
    std::ifstream in(std::string(MAVLET_SOURCE_DIR) + "/install/forms/catalog.txt");
    std::stringstream text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("form|52|1|30|", 0) == 0)
            line.replace(0, 13, "form|52|1|" + std::to_string(kMostCopies) + "|");
        text << line << '\n';
    }
    return FormCatalog::read(text, "catalog");
}

Primitives::TaxDataStoreIDPtr fileId(const std::string& path) {
    return Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(path)), Primitives::kOwnReturnFile));
}

// One platform session for the whole run, with the returns folder and the
// installation's settings.
testdriver::Session& session() {
    static testdriver::Session* const theSession = [] {
        auto* made = new testdriver::Session();
        testdriver::makeFolder("C:\\Returns");
        std::filesystem::copy_file(std::string(MAVLET_SOURCE_DIR) + "/install/settings.cfg",
                                   testdriver::posixPath("C:\\Program Files\\Mavlet\\settings.cfg"),
                                   std::filesystem::copy_options::overwrite_existing);
        return made;
    }();
    return *theSession;
}

const FormCatalogPtr& w2Catalog() {
    session();
    static const FormCatalogPtr theCatalog = catalog();
    return theCatalog;
}

// A return with many W-2 copies, every field of each filled with a value
// its field takes (datatier/tests/ManyW2sReturn.h).
struct ManyW2s {
    explicit ManyW2s(int copies) : store(manyw2s::returnOfManyW2s(w2Catalog(), copies)) {
        document = PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());
    }

    TaxDataStoreHandle store;
    std::string document;
};

ManyW2s& sample() {
    static ManyW2s* const theSample = new ManyW2s(kCopies);
    return *theSample;
}

void SaveAndOpen(benchmark::State& state) {
    ManyW2s& w2s = sample();
    const IOMgmt::FileName file(kPath);
    for (auto _ : state) {
        PersistanceMgmt::StoreFiles::save(*w2s.store.getBody(), file);
        benchmark::DoNotOptimize(
            PersistanceMgmt::StoreFiles::load(fileId(kPath), w2s.store.getBody()->getCatalog()));
    }
    state.counters["bytes"] = static_cast<double>(w2s.document.size());
}

// The return of 500 W-2s opened as the program opens a return file: read,
// its digest checked and its forms made. Writing it is not timed.
void OpenAReturnOf500W2s(benchmark::State& state) {
    static const std::size_t bytes = [] {
        const ManyW2s most(kMostCopies);
        PersistanceMgmt::StoreFiles::save(*most.store.getBody(), IOMgmt::FileName(kMostPath));
        return most.document.size();
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(PersistanceMgmt::StoreFiles::load(fileId(kMostPath), w2Catalog()));
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The digest's part of a save and an open: one SHA-256 over the document
// when it is written and one when it is read.
void Digest(benchmark::State& state) {
    const std::string& document = sample().document;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            SHA256(reinterpret_cast<const unsigned char*>(document.data()), document.size(), digest);
            benchmark::DoNotOptimize(digest);
        }
    }
}

long maxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Opening the refused file, timed; the counter is how far the process's
// peak memory rose while it was refused (the refusals run first, before
// the large return is made, so the peak is the memory in use).
void refuse(benchmark::State& state) {
    const long before = maxResidentKilobytes();
    for (auto _ : state) {
        try {
            PersistanceMgmt::StoreFiles::load(fileId(kRefused), w2Catalog());
            state.SkipWithError("accepted");
        } catch (const Exceptions::MavletException&) {
        }
    }
    state.counters["peak_rise_kB"] = static_cast<double>(maxResidentKilobytes() - before);
}

void RefuseA200MBFile(benchmark::State& state) {
    w2Catalog();
    const std::string native = testdriver::posixPath(kRefused);
    std::filesystem::remove(native);
    std::ofstream(native).put('<');
    std::filesystem::resize_file(native, 200u << 20);
    refuse(state);
}

void RefuseALinkToDevZero(benchmark::State& state) {
    w2Catalog();
    const std::string native = testdriver::posixPath(kRefused);
    std::filesystem::remove(native);
    std::filesystem::create_symlink("/dev/zero", native);
    refuse(state);
}

void RefuseAnElementOf100000Attributes(benchmark::State& state) {
    w2Catalog();
    std::string bytes =
        "<?xml version=\"1.0\"?>\n<mavlet-return format=\"1\" tax-year=\"2006\">\n<return type=\"1\"";
    for (int i = 0; i < 100000; ++i)
        bytes += " a" + std::to_string(i) + "=\"1\"";
    bytes += "/>\n</mavlet-return>\n";
    std::filesystem::remove(testdriver::posixPath(kRefused));
    testdriver::writeFile(kRefused, bytes);
    refuse(state);
}

} // namespace

// The refusals first, while the process's peak memory is still low.
BENCHMARK(Anchor_Sort100kIntegers)->Unit(benchmark::kMillisecond);
BENCHMARK(RefuseA200MBFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseALinkToDevZero)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseAnElementOf100000Attributes)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveAndOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Digest)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAReturnOf500W2s)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"", "Anchor_Sort100kIntegers"}}, bench::AlsoCpuTime::Yes);
}
