// studentdat's export and import of large registers, against the floor the
// window's own load and save are measured against: one plain read and one
// plain write plus fsync of the register's bytes. The memory each takes at
// its peak is shown next to the register's size.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Commands.h"
#include "Messages.h"
#include "Output.h"
#include "PairedTiming.h"
#include "ProgressLine.h"
#include "RegisterFiles.h"
#include "TempDir.h"

namespace {

const Messages kSay(Language::English);

struct Files {
    TempDir dir;
    std::string registerFile = dir.File("Student.dat");
    std::string csvFile = dir.File("students.csv");
    std::size_t registerSize = 0;

    // One read and one write of the register's bytes.
    void Floor() const {
        static const std::string image(registerSize, '\0');
        PlainRead(registerFile);
        PlainWriteAndSync(dir.File("floor.dat"), image.data(), image.size());
    }
};

// A register full of students, and its CSV export, made once per size.
const Files& FilesOf(int students) {
    static std::map<int, std::unique_ptr<Files>> made;
    std::unique_ptr<Files>& entry = made[students];
    if (!entry) {
        entry = std::make_unique<Files>();
        entry->registerSize = WriteRegister(entry->registerFile, students, students);
        ExportOptions options;
        options.file = entry->registerFile;
        options.outFile = entry->csvFile;
        Output quiet(StandardStream::Error);
        ProgressLine noProgress;
        RunExport(options, quiet, quiet, kSay, noProgress);
    }
    return *entry;
}

// A value of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
    }
    return -1;
}

// How much more memory than before `run` the process held at its peak while
// running it: the peak is reset first (Linux's clear_refs).
template <class Run>
double ExtraPeakMegabytes(Run run) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusMegabytes("VmRSS");
    run();
    return StatusMegabytes("VmHWM") - before;
}

void BM_Export(benchmark::State& state, ExportFormat format) {
    const Files& files = FilesOf(static_cast<int>(state.range(0)));
    ExportOptions options;
    options.file = files.registerFile;
    options.outFile = files.dir.File(format == ExportFormat::Csv ? "out.csv" : "out.json");
    options.format = format;
    Output quiet(StandardStream::Error);
    ProgressLine noProgress;
    RunPaired(
        state, [&] { files.Floor(); },
        [&] {
            if (RunExport(options, quiet, quiet, kSay, noProgress) != kSuccess)
                state.SkipWithError("export failed");
        });
    state.counters["register_mb"] = static_cast<double>(files.registerSize) / (1024 * 1024);
    state.counters["peak_mb"] =
        ExtraPeakMegabytes([&] { RunExport(options, quiet, quiet, kSay, noProgress); });
}

void BM_Import(benchmark::State& state) {
    const Files& files = FilesOf(static_cast<int>(state.range(0)));
    ImportOptions options;
    options.csvFile = files.csvFile;
    options.outFile = files.dir.File("Imported.dat");
    options.replace = true;
    Output quiet(StandardStream::Error);
    ProgressLine noProgress;
    RunPaired(
        state, [&] { files.Floor(); },
        [&] {
            if (RunImport(options, quiet, quiet, kSay, noProgress) != kSuccess)
                state.SkipWithError("import failed");
        });
    if (ReadBytes(options.outFile) != ReadBytes(files.registerFile)) {
        state.SkipWithError("the import is not the register exported");
    }
    state.counters["register_mb"] = static_cast<double>(files.registerSize) / (1024 * 1024);
    state.counters["peak_mb"] =
        ExtraPeakMegabytes([&] { RunImport(options, quiet, quiet, kSay, noProgress); });
}

BENCHMARK_CAPTURE(BM_Export, csv, ExportFormat::Csv)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Export, json, ExportFormat::Json)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Import)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
