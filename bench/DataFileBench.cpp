// Load and Save of large registers, each against its floor: one plain read,
// and one plain write plus fsync, of the same bytes; the load's checksum of
// the bytes against the load. And the load of a
// register whose students all share one number, against the load of one
// whose numbers are all different.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

#include "CStudent.h"
#include "ContentCheck.h"
#include "PairedTiming.h"
#include "RegisterFiles.h"
#include "TempDir.h"

namespace {

struct Register {
    TempDir dir;
    std::string file = dir.File("Student.dat");
    std::size_t size = 0;
};

// One register file per size and kind of numbers, made once and kept for the whole run.
const Register& RegisterOf(int slots, Numbers numbers = Numbers::Distinct) {
    static std::map<std::pair<int, Numbers>, std::unique_ptr<Register>> made;
    std::unique_ptr<Register>& entry = made[{slots, numbers}];
    if (!entry) {
        entry = std::make_unique<Register>();
        entry->size = WriteRegister(entry->file, slots, slots, numbers);
    }
    return *entry;
}

void LoadInto(benchmark::State& state, const Register& reg, int slots) {
    CStudent table(0);
    const LoadResult loaded = table.Load(reg.file);
    if (loaded.status != LoadStatus::Loaded || table.count != slots) {
        state.SkipWithError("the register did not load");
    }
    benchmark::DoNotOptimize(table.data);
}

void BM_Load(benchmark::State& state) {
    const auto slots = static_cast<int>(state.range(0));
    const Register& reg = RegisterOf(slots);
    RunPaired(
        state, [&] { benchmark::DoNotOptimize(PlainRead(reg.file)); },
        [&] { LoadInto(state, reg, slots); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reg.size));
}

// Its floor is the load of as many students with different numbers.
void BM_LoadOneNumber(benchmark::State& state) {
    const auto slots = static_cast<int>(state.range(0));
    const Register& distinct = RegisterOf(slots);
    const Register& oneNumber = RegisterOf(slots, Numbers::AllOne);
    RunPaired(
        state, [&] { LoadInto(state, distinct, slots); },
        [&] { LoadInto(state, oneNumber, slots); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * oneNumber.size));
}

void BM_Save(benchmark::State& state) {
    const auto slots = static_cast<int>(state.range(0));
    const Register& reg = RegisterOf(slots);
    CStudent table(0);
    table.Load(reg.file);
    // Both replace a file of the same size, as closing the window does.
    const std::string saved = reg.dir.File("Saved.dat");
    const std::string floorFile = reg.dir.File("Floor.dat");
    const std::size_t size = reg.size;
    RunPaired(
        state, [&] { PlainWriteAndSync(floorFile, table.data, size); },
        [&] {
            if (!table.Save(saved)) state.SkipWithError("the register was not saved");
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reg.size));
}

// The checksum a load takes of the register's bytes, against the whole load:
// the subject is the checksum alone of as many bytes, in memory, so its
// ratio is at most what the check adds (the load takes it on the reading
// thread while the indexing thread works).
void BM_ContentCheck(benchmark::State& state) {
    const auto slots = static_cast<int>(state.range(0));
    const Register& reg = RegisterOf(slots);
    CStudent table(0);
    table.Load(reg.file);
    const std::size_t size = reg.size;
    RunPaired(
        state, [&] { LoadInto(state, reg, slots); },
        [&] { benchmark::DoNotOptimize(ContentCheck::Of(table.data, size)); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reg.size));
}

// Medians of several repetitions: a shared machine has slow moments.
void AtBothSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100000)
        ->Arg(1000000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Load)->Apply(AtBothSizes)->MinTime(1.0);
BENCHMARK(BM_LoadOneNumber)->Apply(AtBothSizes)->MinTime(1.0);
BENCHMARK(BM_Save)->Apply(AtBothSizes)->MinTime(2.0);
BENCHMARK(BM_ContentCheck)
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
