// The commands on registers of 10^4, 10^6 and 10^7 slots and rows, each
// against one linear scan of the table: an Add that lands in the last slot, a
// Delete of the last student, a selection of the last row, and the undo and
// redo of an Add and the undo of a Delete whose row comes back mid-list. Each command
// is timed through the list's repaint, as the user waits for it. Each size
// runs in a process of its own (the window loads one register in its life);
// the last lines compare the sizes.
// Usage: commands_bench [benchmark flags] [slots ...]   (default 10000 1000000 10000000)
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ListPainted.h"
#include "MedianKeeper.h"
#include "PairedTiming.h"
#include "RegisterFiles.h"
#include "SizeRuns.h"
#include "TempDir.h"
#include "Unit1.h"

namespace {

// The register holds students 1 to slots - 1 in slots 0 to slots - 2; the
// last slot is empty. Student `slots` is the one added and deleted.
int slots = 0;

// One look at every slot, as a search of the table without its index takes.
void ScanTable() {
    int used = 0;
    for (std::int32_t i = 0; i < students.count; ++i) used += students.data[i].used != 0;
    benchmark::DoNotOptimize(used);
}

void Settle() {
    ProcessUntilPainted(Form1->LV1);
}

bool LastSlotUsed() {
    return students.data[slots - 1].used != 0;
}

// The untimed undoing of each command is the other command.
void AddTheNewStudent() {
    Form1->BitBtn1->Click();
    Settle();
}

void DeleteTheNewStudent() {
    Form1->BitBtn2->Click();
    Settle();
}

// The form's Ctrl+Z and Ctrl+Y.
void UndoLastChange() {
    Form1->OnCommand(Form1, FormCommand::Undo);
    Settle();
}

void RedoLastChange() {
    Form1->OnCommand(Form1, FormCommand::Redo);
    Settle();
}

// Deletes or brings back the student in the middle of the table, whose row
// is in the middle of the list.
void DeleteTheMiddleStudent() {
    Form1->EditNo2->SetText(AnsiString(slots / 2));
    Form1->BitBtn2->Click();
    Form1->EditNo2->SetText(AnsiString(slots));
    Settle();
}

bool MiddleSlotUsed() {
    return students.data[slots / 2 - 1].used != 0;
}

void BM_AddLandingInTheLastSlot(benchmark::State& state) {
    RunPaired(
        state, ScanTable,
        [&] {
            AddTheNewStudent();
            if (!LastSlotUsed() || Form1->LV1->Items.Count() != slots) {
                state.SkipWithError("the student was not added");
            }
        },
        DeleteTheNewStudent);
}

void BM_DeleteOfTheLastStudent(benchmark::State& state) {
    AddTheNewStudent();
    RunPaired(
        state, ScanTable,
        [&] {
            DeleteTheNewStudent();
            if (LastSlotUsed() || Form1->LV1->Items.Count() != slots - 1) {
                state.SkipWithError("the student was not deleted");
            }
        },
        AddTheNewStudent);
    DeleteTheNewStudent();
}

void BM_SelectionOfTheLastRow(benchmark::State& state) {
    const int lastRow = Form1->LV1->Items.Count() - 1;
    const std::string shown = " 의 학번은 " + std::to_string(slots - 1);
    RunPaired(
        state, ScanTable,
        [&] {
            Form1->LV1->SetItemIndex(lastRow);
            Settle();
            const std::string caption = Form1->LNo->Caption().str();
            if (caption.size() < shown.size() ||
                caption.compare(caption.size() - shown.size(), shown.size(), shown) != 0) {
                state.SkipWithError("the selection was not shown");
            }
        },
        [] {
            Form1->LV1->SetItemIndex(-1);
            Settle();
        });
}

void BM_UndoOfAnAdd(benchmark::State& state) {
    AddTheNewStudent();
    RunPaired(
        state, ScanTable,
        [&] {
            UndoLastChange();
            if (LastSlotUsed()) state.SkipWithError("the add was not taken back");
        },
        RedoLastChange);
    UndoLastChange();
}

void BM_RedoOfAnAdd(benchmark::State& state) {
    AddTheNewStudent();
    UndoLastChange();
    RunPaired(
        state, ScanTable,
        [&] {
            RedoLastChange();
            if (!LastSlotUsed()) state.SkipWithError("the add was not made again");
        },
        UndoLastChange);
}

// The row comes back in the middle of the list, where it was.
void BM_UndoOfADeleteInTheMiddle(benchmark::State& state) {
    DeleteTheMiddleStudent();
    RunPaired(
        state, ScanTable,
        [&] {
            UndoLastChange();
            if (!MiddleSlotUsed() || Form1->LV1->Items.Count() != slots - 1) {
                state.SkipWithError("the delete was not taken back");
            }
        },
        RedoLastChange);
    UndoLastChange();
}

BENCHMARK(BM_AddLandingInTheLastSlot)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteOfTheLastStudent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectionOfTheLastRow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UndoOfAnAdd)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RedoOfAnAdd)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UndoOfADeleteInTheMiddle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One size, in this process: the window on a fresh register, then the benchmarks.
int RunSize(const std::string& directory, const std::string& medians) {
    if (chdir(directory.c_str()) != 0) return 1;
    Application->Initialize();
    Application->CreateForm(Form1);
    ShowAndPaint(Form1, Form1->LV1);
    if (students.count != slots || Form1->LV1->Items.Count() != slots - 1) return 1;
    Form1->EditNo->SetText(AnsiString(slots));
    Form1->EditName->SetText("김하나");
    Form1->EditAge->SetText("20");
    Form1->EditNo2->SetText(AnsiString(slots));

    MedianKeeper reporter(medians);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The window is not closed: nothing is saved over the register.
    Application->Finalize();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Real widgets, drawn off the screen, unless a platform is chosen already.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 1000000, 10000000};

    MediansBySize results;
    const bool ran = RunEachSizeAlone(
        sizes, "slots",
        [](const std::string& file, int size) {
            slots = size;  // the child's, from the fork
            WriteRegister(file, size, size - 1);
        },
        [](const std::string& directory, const std::string& medians) {
            return RunSize(directory, medians);
        },
        results);
    if (!ran) return 1;

    // Each command at the largest size against the smallest, and against one scan.
    const int smallest = sizes.front();
    const int largest = sizes.back();
    std::printf("\n%-28s", "median ms");
    for (int size : sizes) std::printf("%12d", size);
    std::printf("   largest/smallest   largest/scan\n");
    for (const auto& [name, bySize] : results) {
        std::printf("%-28s", name.c_str());
        for (int size : sizes) {
            const auto found = bySize.find(size);
            std::printf("%12.3f", found != bySize.end() ? found->second.time : 0.0);
        }
        const Median small = bySize.count(smallest) ? bySize.at(smallest) : Median{};
        const Median large = bySize.count(largest) ? bySize.at(largest) : Median{};
        std::printf("   %8.2fx (<= 2)   %8.4fx (< 0.02; scan %.1f ms)\n",
                    small.time > 0 ? large.time / small.time : 0.0,
                    large.floorMs > 0 ? large.time / large.floorMs : 0.0, large.floorMs);
    }
    benchmark::Shutdown();
    return 0;
}
