// The anchor the program's benchmarks are read against: the same work on
// every machine, so a figure is a ratio to it in one run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

inline void Anchor_Sort100kIntegers(benchmark::State& state) {
    std::vector<int> numbers(100000);
    std::mt19937 random(2006);
    for (auto _ : state) {
        state.PauseTiming();
        for (int& number : numbers)
            number = static_cast<int>(random());
        state.ResumeTiming();
        std::sort(numbers.begin(), numbers.end());
        benchmark::DoNotOptimize(numbers.data());
    }
}
