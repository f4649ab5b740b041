#pragma once
// Timing a step for the benchmarks: the mean of many calls in a row (caches warm from the call
// before), and the mean of calls timed one by one after the caches were filled with other data,
// as 20 ms of the machine's other work leaves them between two ticks of the program.

#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

template <class Step>
double MicrosecondsPerCall(long calls, Step step) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) step();
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(calls);
}

template <class Step>
double ColdMicrosecondsPerCall(long calls, Step step) {
    static std::vector<unsigned char> other(64u << 20, 1);  // larger than any last-level cache
    std::chrono::duration<double, std::micro> total{};
    unsigned sum = 0;
    for (long i = 0; i < calls; ++i) {
        for (size_t j = 0; j < other.size(); j += 64) sum += other[j]++;
        const auto start = std::chrono::steady_clock::now();
        step();
        total += std::chrono::steady_clock::now() - start;
    }
    if (sum == 1) std::puts("");  // keeps the walk
    return total.count() / static_cast<double>(calls);
}

}  // namespace bench
