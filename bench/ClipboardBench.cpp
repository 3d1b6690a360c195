// The list, the clipboard and files at 100,000 students: a copy of the whole
// list, against a plain walk of the table; a paste of 100,000 spreadsheet
// rows and an import of a CSV file of 1,000,000, each against studentdat's
// import of the same rows from a CSV file. Each is timed through the list's
// repaint, as the user waits for it; a paste or an import is taken back,
// untimed, after each run. `gap_ms` is the longest the window's event loop
// went without turning meanwhile: how long a desktop's ping waited.
// Usage: clipboard_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Clipboard.h"
#include "Commands.h"
#include "ListPainted.h"
#include "Messages.h"
#include "Output.h"
#include "PairedTiming.h"
#include "ProgressLine.h"
#include "RegisterFiles.h"
#include "TempDir.h"
#include "Unit1.h"
#include "WindowTurns.h"

namespace {

constexpr int kStudents = 100000;
constexpr int kImported = 1000000;
// Room for the students and for those an import adds.
constexpr int kSlots = kStudents + kImported;

const Messages kSay(Language::English);

// One look at every slot, the least a copy of every student takes.
void WalkTable() {
    long long sum = 0;
    for (std::int32_t i = 0; i < students.count; ++i) sum += students.data[i].no;
    benchmark::DoNotOptimize(sum);
}

// The rows of `count` students from kStudents + 1 onwards, as a spreadsheet
// copies them, and the same as a CSV file for the tool.
std::string PastedRows(int count = kStudents) {
    std::string rows = "학번\t성명\t나이\r\n";
    for (int i = 1; i <= count; ++i) {
        rows += std::to_string(kStudents + i) + "\t김하나" + std::to_string(i % 100) + "\t" +
                std::to_string(10 + i % 50) + "\r\n";
    }
    return rows;
}

std::string AsCsv(std::string rows) {
    for (char& c : rows) {
        if (c == '\t') c = ',';
    }
    return rows;
}

void BM_CopyOfTheWholeList(benchmark::State& state) {
    RunPaired(state, WalkTable, [&] {
        Form1->MenuCopyAllClick(Form1);
        const std::optional<std::string> text = ClipboardText();
        if (!text || text->size() < static_cast<std::size_t>(kStudents) * 10) {
            state.SkipWithError("the list was not copied");
        }
    });
}

// studentdat's import of `rows` written as a CSV file in `dir`, the floor
// the window's paste and import are measured against.
class ToolImport {
public:
    ToolImport(const TempDir& dir, const std::string& rows) {
        options_.csvFile = dir.File("rows.csv");
        std::ofstream(options_.csvFile, std::ios::binary) << AsCsv(rows);
        options_.outFile = dir.File("Imported.dat");
        options_.replace = true;
    }
    const std::string& CsvFile() const { return options_.csvFile; }
    void Run(benchmark::State& state) {
        Output quiet(StandardStream::Error);
        ProgressLine noProgress;
        if (RunImport(options_, quiet, quiet, kSay, noProgress) != kSuccess) {
            state.SkipWithError("the import failed");
        }
    }

private:
    ImportOptions options_;
};

void TakeBack() {
    Form1->OnCommand(Form1, FormCommand::Undo);
    ProcessUntilPainted(Form1->LV1);
}

void BM_PasteOf100000Rows(benchmark::State& state) {
    double longestGap = 0;
    TempDir dir;
    const std::string rows = PastedRows();
    ToolImport tool(dir, rows);
    RunPaired(
        state, [&] { tool.Run(state); },
        [&] {
            PutOnClipboard(rows);
            const LoopGapMeter gaps;
            Form1->LV1PasteKey(Form1->LV1);
            ProcessUntilPainted(Form1->LV1);
            longestGap = std::max(longestGap, gaps.LongestMs());
            if (Form1->LV1->Items.Count() != 2 * kStudents) {
                state.SkipWithError("the rows were not pasted");
            }
        },
        TakeBack);
    state.counters["gap_ms"] = longestGap;
}

void BM_ImportOf1000000Rows(benchmark::State& state) {
    TempDir dir;
    ToolImport tool(dir, PastedRows(kImported));
    double longestGap = 0;
    RunPaired(
        state, [&] { tool.Run(state); },
        [&] {
            AnswerNextFileDialog(tool.CsvFile());
            const LoopGapMeter gaps;
            Form1->MenuImportClick(Form1);
            ProcessUntilPainted(Form1->LV1);
            longestGap = std::max(longestGap, gaps.LongestMs());
            if (Form1->LV1->Items.Count() != kStudents + kImported) {
                state.SkipWithError("the rows were not imported");
            }
        },
        TakeBack);
    state.counters["gap_ms"] = longestGap;
}

// An import of 1,000,000 rows taken back and made again, as Ctrl+Z and
// Ctrl+Y do: each timed through the list's repaint.
void BM_UndoAndRedoOfAnImport(benchmark::State& state) {
    TempDir dir;
    ToolImport tool(dir, PastedRows(kImported));
    AnswerNextFileDialog(tool.CsvFile());
    Form1->MenuImportClick(Form1);
    ProcessUntilPainted(Form1->LV1);
    using Clock = std::chrono::steady_clock;
    double undoTotal = 0;
    double redoTotal = 0;
    double longestGap = 0;
    auto timed = [&](FormCommand command, double& total) {
        const LoopGapMeter gaps;
        const Clock::time_point start = Clock::now();
        Form1->OnCommand(Form1, command);
        ProcessUntilPainted(Form1->LV1);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        longestGap = std::max(longestGap, gaps.LongestMs());
        total += seconds;
        return seconds;
    };
    for (auto _ : state) {
        const double undo = timed(FormCommand::Undo, undoTotal);
        if (Form1->LV1->Items.Count() != kStudents) state.SkipWithError("the import stayed");
        const double redo = timed(FormCommand::Redo, redoTotal);
        if (Form1->LV1->Items.Count() != kStudents + kImported) {
            state.SkipWithError("the import did not come back");
        }
        state.SetIterationTime(undo + redo);
    }
    TakeBack();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["undo_ms"] = undoTotal * 1e3 / iterations;
    state.counters["redo_ms"] = redoTotal * 1e3 / iterations;
    state.counters["gap_ms"] = longestGap;
}

BENCHMARK(BM_CopyOfTheWholeList)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PasteOf100000Rows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportOf1000000Rows)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UndoAndRedoOfAnImport)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Real widgets, drawn off the screen, unless a platform is chosen already.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    TempDir dir;
    WriteRegister(dir.File("Student.dat"), kSlots, kStudents);
    if (chdir(dir.Path().c_str()) != 0) return 1;
    Application->Initialize();
    Application->CreateForm(Form1);
    ShowAndPaint(Form1, Form1->LV1);
    if (Form1->LV1->Items.Count() != kStudents) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The window is not closed: nothing is saved over the register.
    Application->Finalize();
    benchmark::Shutdown();
    return 0;
}
