// The figures of a benchmark program read against its anchor: after the
// table, each figure's time beside the anchor's time of the same run and
// their ratio (the figure's time over the anchor's; below 1 the figure took
// less time than the anchor). With repetitions a benchmark reports each
// repetition and then its mean, median, standard deviation and coefficient
// of variation, all under the same name: the ratios take each benchmark's
// median, and its one run otherwise.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A figure and the anchor it is read against, by their benchmarks' names
// (a benchmark with an argument is named with it: "BM_Print/500"). A figure
// left empty stands for every benchmark of the run but the anchor.
struct Ratio {
    std::string figure;
    std::string anchor;
};

// A median of values; none without values.
inline std::optional<double> medianOf(std::vector<double> values) {
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Gathers what a run reports of one measure of each benchmark: its
// median when the library reports one, else the median of its runs.
class MedianOfRuns {
public:
    void add(const benchmark::BenchmarkReporter::Run& run, double value) {
        const benchmark::BenchmarkName& name = run.run_name;
        const std::string key = name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
        if (m_values.find(key) == m_values.end())
            m_order.push_back(key);
        Values& values = m_values[key];
        if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) {
            if (run.aggregate_name == "median")
                values.median = value;
        } else {
            values.runs.push_back(value);
        }
    }
    std::optional<double> of(const std::string& name) const {
        const auto found = m_values.find(name);
        if (found == m_values.end())
            return std::nullopt;
        return found->second.median ? found->second.median : medianOf(found->second.runs);
    }
    // The benchmarks seen, in the order they ran.
    const std::vector<std::string>& names() const { return m_order; }

private:
    struct Values {
        std::optional<double> median;
        std::vector<double> runs;
    };
    std::map<std::string, Values> m_values;
    std::vector<std::string> m_order;
};

// What the ratios compare besides the time a person waits.
enum class AlsoCpuTime {
    No, // the benchmarks time other processes, whose work the CPU time misses
    Yes // the benchmarks' work is this process's own: on a busy machine the
        // CPU time shows it with less of the other processes' share in it
};

// The console's table, then one line a ratio: the time of an iteration
// (the real time, or the time the benchmark set itself) in milliseconds.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::vector<Ratio> ratios, AlsoCpuTime cpu) : m_ratios(std::move(ratios)), m_cpu(cpu) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            m_times.add(run, run.GetAdjustedRealTime() * millisecondsIn(run.time_unit));
            m_cpuTimes.add(run, run.GetAdjustedCPUTime() * millisecondsIn(run.time_unit));
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::vector<Ratio> ratios;
        for (const Ratio& ratio : m_ratios) {
            if (!ratio.figure.empty()) {
                ratios.push_back(ratio);
                continue;
            }
            for (const std::string& name : m_times.names())
                if (name != ratio.anchor)
                    ratios.push_back(Ratio{name, ratio.anchor});
        }
        for (const Ratio& ratio : ratios) {
            const std::optional<double> figure = m_times.of(ratio.figure);
            const std::optional<double> anchor = m_times.of(ratio.anchor);
            const std::optional<double> figureCpu = m_cpuTimes.of(ratio.figure);
            const std::optional<double> anchorCpu = m_cpuTimes.of(ratio.anchor);
            std::ostringstream line;
            line << std::setprecision(3) << ratio.figure << ": ";
            if (!figure || !anchor || *anchor <= 0) {
                line << "no ratio (" << (figure ? ratio.anchor : ratio.figure) << " did not run to its end)";
            } else {
                line << *figure << " ms; anchor " << ratio.anchor << ": " << *anchor << " ms; ratio "
                     << *figure / *anchor;
                if (m_cpu == AlsoCpuTime::Yes && figureCpu && anchorCpu && *anchorCpu > 0)
                    line << " (CPU time " << *figureCpu << " ms against " << *anchorCpu
                         << " ms: " << *figureCpu / *anchorCpu << ")";
            }
            std::cout << line.str() << "\n";
        }
        std::cout.flush();
    }

private:
    static double millisecondsIn(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1.0;
        default:
            return 1e3;
        }
    }

    std::vector<Ratio> m_ratios;
    AlsoCpuTime m_cpu;
    MedianOfRuns m_times;
    MedianOfRuns m_cpuTimes;
};

// Runs the benchmarks asked for with the ratios after the table; `ending`
// runs while the benchmark library still stands, before it shuts down.
template <class Ending>
int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios, AlsoCpuTime cpu, Ending ending) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(ratios), cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ending();
    benchmark::Shutdown();
    return 0;
}

inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios, AlsoCpuTime cpu) {
    return runWithRatios(argc, argv, std::move(ratios), cpu, [] {});
}

} // namespace bench
