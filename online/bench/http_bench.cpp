// Downloads a 64 MB file from a local nginx over HTTP and over HTTPS with the
// program's client and with curl, on the same file in the same run, and
// prints each pair's throughput ratio. Both are timed the same way: from
// before the connection to the end of the transfer (the client by the clock
// around it, curl by its own time_total), without curl's process start. curl
// timed as a whole process is given beside them. Run on a Release build:
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVLET_BENCH=ON
//   cmake --build build/bench --target online_http_bench
//   build/bench/online/online_http_bench

#include "TestPeers.h"

#include "online/internet/InternetConnection.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/Session.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

namespace {

constexpr std::int64_t kFileSize = 64 << 20;

struct Setup {
    testdriver::Session session;
    onlinetest::TempFolder site;
    std::unique_ptr<onlinetest::Nginx> nginx;

    Setup() {
        testdriver::network().mapHost("localhost");
        std::ifstream authority(onlinetest::certificates().authority, std::ios::binary);
        std::ostringstream pem;
        pem << authority.rdbuf();
        testdriver::writeFile(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                  .getFileNameDictionary()
                                  .getTrustedCAFile()
                                  ->getDisplayName(-1),
                              pem.str());
        testdriver::makeFolder("C:\\bench");
        DataMgmt::MavletConfiguration::initInstance(
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
        DataMgmt::MavletConfiguration::getInstance().setStringProperty(
            DataMgmt::MavletConfiguration::UI_PROP_WHICH_PROXY, "none");
        std::string bytes(static_cast<std::size_t>(kFileSize), '\0');
        std::mt19937_64 random(42);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t value = random();
            std::memcpy(&bytes[i], &value, 8);
        }
        site.write("big.bin", bytes);
        nginx = std::make_unique<onlinetest::Nginx>(site.path());
    }
    ~Setup() { DataMgmt::MavletConfiguration::freeInstance(); }

    std::string url(bool tls) const {
        std::uint16_t port = tls ? nginx->httpsPort() : nginx->httpPort();
        return std::string(tls ? "https" : "http") + "://localhost:" + std::to_string(port) + "/big.bin";
    }
};

Setup* setup = nullptr;

void mavletClient(benchmark::State& state) {
    bool tls = state.range(0) != 0;
    IOMgmt::FileNamePtr target(new IOMgmt::FileName("C:\\bench\\mavlet.bin"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        InternetMgmt::InternetConnectionPtr connection = InternetMgmt::createInternetConnection();
        connection->setTimeout(120);
        std::int16_t status = 0;
        if (!connection->getToFile(target, setup->url(tls), &status) || status != 200)
            state.SkipWithError(connection->getError(-1).c_str());
        const std::chrono::duration<double> transfer = std::chrono::steady_clock::now() - start;
        connection->disconnect();
        state.SetIterationTime(transfer.count());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

std::vector<std::string> curlCommand(bool tls) {
    const std::uint16_t port = tls ? setup->nginx->httpsPort() : setup->nginx->httpPort();
    return {"curl",         "-sf",
            "-o",           testdriver::posixPath("C:\\bench\\curl.bin"),
            "-w",           "%{time_total}",
            "--cacert",     onlinetest::certificates().authority,
            "--resolve",    "localhost:" + std::to_string(port) + ":127.0.0.1",
            setup->url(tls)};
}

// The transfer as curl times it: connection, handshake and body.
void curlClient(benchmark::State& state) {
    const std::vector<std::string> command = curlCommand(state.range(0) != 0);
    for (auto _ : state) {
        std::string timeTotal;
        if (!onlinetest::runProgram(command, timeTotal)) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(std::strtod(timeTotal.c_str(), nullptr));
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// curl as a process: its start and exit included.
void curlProcess(benchmark::State& state) {
    const std::vector<std::string> command = curlCommand(state.range(0) != 0);
    for (auto _ : state) {
        std::string timeTotal;
        const auto start = std::chrono::steady_clock::now();
        if (!onlinetest::runProgram(command, timeTotal)) {
            state.SkipWithError("curl failed");
            break;
        }
        const std::chrono::duration<double> whole = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(whole.count());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// Repeated and, unless told otherwise, interleaved at random with the other
// client's runs, so that a change in the machine's load falls on both alike.
void asDownloads(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(0)->Arg(1)->ArgName("https")->Unit(benchmark::kMillisecond)->UseManualTime();
    benchmark->Iterations(4)->Repetitions(7)->ReportAggregatesOnly(true);
}

BENCHMARK(mavletClient)->Apply(asDownloads);
BENCHMARK(curlClient)->Apply(asDownloads);
BENCHMARK(curlProcess)->Apply(asDownloads);

// Prints as usual and keeps each download's median throughput for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                m_throughput[run.run_name.function_name + "/" + run.run_name.args] =
                    run.counters.at("bytes_per_second");
        }
    }
    void printRatios() const {
        for (const char* scheme : {"0", "1"}) {
            auto ours = m_throughput.find(std::string("mavletClient/https:") + scheme);
            auto curl = m_throughput.find(std::string("curlClient/https:") + scheme);
            auto process = m_throughput.find(std::string("curlProcess/https:") + scheme);
            if (ours == m_throughput.end() || curl == m_throughput.end())
                continue;
            std::cout << (scheme[0] == '1' ? "HTTPS" : "HTTP ") << " (medians, transfer): client "
                      << ours->second / 1048576 << " MiB/s, curl " << curl->second / 1048576
                      << " MiB/s, ratio " << ours->second / curl->second;
            if (process != m_throughput.end())
                std::cout << "; curl as a process " << process->second / 1048576 << " MiB/s";
            std::cout << "\n";
        }
    }

private:
    std::map<std::string, double> m_throughput;
};

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Setup made;
    setup = &made;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    setup = nullptr;
    return 0;
}
