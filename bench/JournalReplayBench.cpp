// The start after a crash: a register of a million slots loaded and the
// journal of 100,000 changes replayed into it, against the load alone, in
// the same iterations. The difference is what bringing the work back adds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "CStudent.h"
#include "JournalFormat.h"
#include "JournalRecovery.h"
#include "PairedTiming.h"
#include "RegisterFiles.h"
#include "RegisterJournal.h"
#include "TempDir.h"

namespace {

constexpr int kSlots = 1000000;
constexpr int kChanges = 100000;

// A journal of `changes` commands against `file`, as a window writes them:
// adds, deletes and renames, one slot each, spread over the table.
std::string JournalOf(const std::string& file, int slots, int changes) {
    CStudent table(0);
    const LoadResult loaded = table.Load(file);
    journal::Header header;
    header.slotCount = slots;
    header.base = loaded.stamp;
    std::string bytes = journal::EncodeHeader(header);
    for (int i = 0; i < changes; ++i) {
        const std::int32_t slot = static_cast<std::int32_t>((i * 7919LL) % slots);
        StudentRecord record = table.data[slot];
        if (i % 3 == 0) {
            record = StudentRecord();
        } else {
            record.used = 1;
            record.no = slots + i;
            std::strcpy(record.name, "renamed");
        }
        bytes += journal::EncodeChanges({{slot, record}});
    }
    return bytes;
}

void BM_LoadAndReplay100000Changes(benchmark::State& state) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    WriteRegister(file, kSlots, kSlots / 2);
    const std::string journalBytes = JournalOf(file, kSlots, kChanges);
    const auto load = [&](bool replay) {
        CStudent table(0);
        const LoadResult loaded = table.Load(file);
        if (replay) {
            RegisterJournal journal;
            const JournalRecovery recovery =
                RecoverJournal(file, loaded, table, journal, std::time(nullptr));
            if (recovery.changes != kChanges) state.SkipWithError("the changes did not replay");
        }
        benchmark::DoNotOptimize(table.data);
    };
    // The replay leaves the journal for the window that goes on with it;
    // each round starts from the crashed window's journal again.
    WriteBytes(JournalName(file), journalBytes);
    RunPaired(
        state, [&] { load(false); }, [&] { load(true); },
        [&] { WriteBytes(JournalName(file), journalBytes); });
    state.counters["journal_MB"] = static_cast<double>(journalBytes.size()) / 1e6;
}

// A start that finds the same journal damaged in its middle (entry 50,000)
// against one that replays it whole: the damage is found, told from a torn
// tail and the journal set aside, with nothing replayed.
void BM_DamagedAgainstWholeJournal(benchmark::State& state) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    WriteRegister(file, kSlots, kSlots / 2);
    const std::string whole = JournalOf(file, kSlots, kChanges);
    std::string damaged = whole;
    damaged[journal::kHeaderSize + (kChanges / 2) * (8 + 4 + 4 + 4 + 212) + 100] ^= 0x10;
    const auto start = [&](const std::string& bytes, JournalRecovery::Outcome expected) {
        WriteBytes(JournalName(file), bytes);
        CStudent table(0);
        const LoadResult loaded = table.Load(file);
        RegisterJournal journal;
        const JournalRecovery recovery =
            RecoverJournal(file, loaded, table, journal, std::time(nullptr));
        if (recovery.outcome != expected) state.SkipWithError("the start went otherwise");
        journal.Abandon();
        std::filesystem::remove(JournalName(file));
        if (!recovery.keptName.empty()) std::filesystem::remove(recovery.keptName);
    };
    RunPaired(
        state, [&] { start(whole, JournalRecovery::Outcome::Replayed); },
        [&] { start(damaged, JournalRecovery::Outcome::Damaged); });
}

BENCHMARK(BM_DamagedAgainstWholeJournal)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK(BM_LoadAndReplay100000Changes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
