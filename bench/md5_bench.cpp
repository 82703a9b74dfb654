// The program's own MD5 against OpenSSL's on the same 256 MB in one run;
// the figure is the ratio of their throughputs. Run on a release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVLET_BENCH=ON -DMAVLET_TESTS=OFF
//   cmake --build build/bench --target md5_bench && build/bench/bench/md5_bench

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "uibridge/MD5Hash.h"

namespace {

constexpr std::size_t kSize = 256u << 20;
// Fed in pieces the size of a file reader's buffer.
constexpr std::size_t kPiece = 64u << 10;

const std::vector<unsigned char>& message() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> made(kSize);
        std::mt19937_64 random(7);
        for (std::size_t i = 0; i + 8 <= made.size(); i += 8) {
            const std::uint64_t value = random();
            std::memcpy(&made[i], &value, 8);
        }
        return made;
    }();
    return bytes;
}

void ours(benchmark::State& state) {
    const std::vector<unsigned char>& bytes = message();
    unsigned char digest[16];
    for (auto _ : state) {
        UIBridgeMgmt::MD5Hash hash;
        for (std::size_t at = 0; at < bytes.size(); at += kPiece)
            hash.update(bytes.data() + at, kPiece);
        hash.final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
}

// The anchor: OpenSSL's MD5, as `openssl md5` runs it.
void openssl(benchmark::State& state) {
    const std::vector<unsigned char>& bytes = message();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        for (std::size_t at = 0; at < bytes.size(); at += kPiece)
            EVP_DigestUpdate(context, bytes.data() + at, kPiece);
        EVP_DigestFinal_ex(context, digest, &length);
        EVP_MD_CTX_free(context);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
}

BENCHMARK(openssl)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(ours)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

// Prints the medians' ratio, ours / OpenSSL, after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                m_throughput[run.run_name.function_name] = run.counters.at("bytes_per_second");
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ours = m_throughput.find("ours");
        const auto anchor = m_throughput.find("openssl");
        if (ours != m_throughput.end() && anchor != m_throughput.end())
            std::cout << "MD5 of 256 MB (medians): ours " << ours->second / 1048576 << " MiB/s, OpenSSL "
                      << anchor->second / 1048576 << " MiB/s, ratio " << ours->second / anchor->second
                      << "\n";
    }

private:
    std::map<std::string, double> m_throughput;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
