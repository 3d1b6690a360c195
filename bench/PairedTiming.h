#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Times `subject` against its `floor` in the same iterations, so that the
// ratio of the two holds on a machine whose speed drifts. The order of the
// two alternates, so that neither always finds the other's data in the
// caches. `reset` runs after the subject, untimed, to undo what it did.
// The benchmark's time is the subject's; the counters are the floor's time
// per iteration and the ratio subject / floor.
template <class Floor, class Subject, class Reset>
void RunPaired(benchmark::State& state, Floor floor, Subject subject, Reset reset) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](auto& step) {
        const Clock::time_point start = Clock::now();
        step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double floorTotal = 0;
    double subjectTotal = 0;
    bool floorFirst = true;
    for (auto _ : state) {
        double subjectTime = 0;
        if (floorFirst) floorTotal += seconds(floor);
        subjectTime = seconds(subject);
        reset();
        if (!floorFirst) floorTotal += seconds(floor);
        floorFirst = !floorFirst;
        subjectTotal += subjectTime;
        state.SetIterationTime(subjectTime);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTotal * 1e3 / iterations;
    state.counters["ratio"] = floorTotal > 0 ? subjectTotal / floorTotal : 0;
}

template <class Floor, class Subject>
void RunPaired(benchmark::State& state, Floor floor, Subject subject) {
    RunPaired(state, floor, subject, [] {});
}
