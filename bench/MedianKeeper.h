#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Prints as usual and appends each benchmark's median to `file`, one line
// each: its name, its time and its floor in milliseconds (0 without one), so
// that a run of several sizes, each in a process of its own, can compare them.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    explicit MedianKeeper(std::string file) : file_(std::move(file)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        std::ofstream out(file_, std::ios::app);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            const auto floor = run.counters.find("floor_ms");
            out << run.run_name.function_name << ' ' << run.GetAdjustedRealTime() << ' '
                << (floor != run.counters.end() ? floor->second.value : 0) << '\n';
        }
    }

private:
    std::string file_;
};
