// Load and Save of large registers, each against its floor: one plain read,
// and one plain write plus fsync, of the same bytes.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "CStudent.h"
#include "PairedTiming.h"
#include "RegisterFiles.h"
#include "TempDir.h"

namespace {

struct Register {
    TempDir dir;
    std::string file = dir.File("Student.dat");
    std::size_t size = 0;
};

// One register file per size, made once and kept for the whole run.
const Register& RegisterOf(int slots) {
    static std::map<int, std::unique_ptr<Register>> made;
    std::unique_ptr<Register>& entry = made[slots];
    if (!entry) {
        entry = std::make_unique<Register>();
        entry->size = WriteRegister(entry->file, slots, slots);
    }
    return *entry;
}

void BM_Load(benchmark::State& state) {
    const auto slots = static_cast<int>(state.range(0));
    const Register& reg = RegisterOf(slots);
    RunPaired(
        state, [&] { benchmark::DoNotOptimize(PlainRead(reg.file)); },
        [&] {
            CStudent table(0);
            const LoadResult loaded = table.Load(reg.file);
            if (loaded.status != LoadStatus::Loaded || table.count != slots) {
                state.SkipWithError("the register did not load");
            }
            benchmark::DoNotOptimize(table.data);
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reg.size));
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

// Medians of several repetitions: a shared machine has slow moments.
BENCHMARK(BM_Load)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Save)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
