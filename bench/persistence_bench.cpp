// What keeping return files safe costs: saving and opening a return with
// 200 W-2 copies, beside the digest alone (written with the file and checked
// when it is read), and how fast files the reader must not read are refused.
// Run by hand on a release build; the share of the digest is
// Digest / SaveAndOpen of one run.

#include <benchmark/benchmark.h>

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
const char* const kRefused = "C:\\Returns\\Refused.m06";
constexpr int kCopies = 200;

// The installation's catalog, with room for 200 W-2 copies.
FormCatalogPtr catalog() {
    std::ifstream in(std::string(MAVLET_SOURCE_DIR) + "/install/forms/catalog.txt");
    std::stringstream text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("form|52|1|30|", 0) == 0)
            line.replace(0, 13, "form|52|1|" + std::to_string(kCopies) + "|");
        text << line << '\n';
    }
    return FormCatalog::read(text, "catalog");
}

Primitives::TaxDataStoreIDPtr fileId(const std::string& path) {
    return Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(path)), Primitives::kOwnReturnFile));
}

// One platform session for the whole run, with the returns folder.
testdriver::Session& session() {
    static testdriver::Session* const theSession = [] {
        auto* made = new testdriver::Session();
        testdriver::makeFolder("C:\\Returns");
        return made;
    }();
    return *theSession;
}

const FormCatalogPtr& w2Catalog() {
    session();
    static const FormCatalogPtr theCatalog = catalog();
    return theCatalog;
}

// A return with 200 W-2 copies, every field of each filled.
struct ManyW2s {
    ManyW2s() : store(TaxDataStorePtr(new TaxDataStore(w2Catalog()))) {
        TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
        const Primitives::MVImmutableFormIdentifier w2(52, false);
        for (int copy = 1; copy <= kCopies; ++copy)
            federal.setFieldValue(w2, 10, copy, std::to_string(30000 + copy * 17), false);
        for (const TaxFormPtr& form : store.getBody()->getReturns()[0]->getCopies(52))
            for (const FormFieldPtr& field : form->getFields())
                if (field->getValue().empty())
                    field->setValue(std::to_string(1000 + form->getCopy() * 31 + field->getDesc()->getID()));
        document = PersistanceMgmt::ReturnFile::writeDocument(*store.getBody());
    }

    TaxDataStoreHandle store;
    std::string document;
};

ManyW2s& sample() {
    static ManyW2s* const theSample = new ManyW2s();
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
BENCHMARK(RefuseA200MBFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseALinkToDevZero)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseAnElementOf100000Attributes)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveAndOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(Digest)->Unit(benchmark::kMillisecond);
