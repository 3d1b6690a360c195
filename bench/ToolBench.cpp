// studentdat's export and import of large registers, each against its floor:
// one plain read of the file it reads and one plain write of as many bytes as
// it writes (synced, where the command syncs). The memory each takes at its
// peak is shown next to the register's size.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Commands.h"
#include "Output.h"
#include "PairedTiming.h"
#include "RegisterFiles.h"
#include "TempDir.h"

namespace {

struct Files {
    TempDir dir;
    std::string registerFile = dir.File("Student.dat");
    std::string csvFile = dir.File("students.csv");
    std::size_t registerSize = 0;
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
        RunExport(options, quiet, quiet);
    }
    return *entry;
}

std::size_t FileSize(const std::string& file) {
    return ReadBytes(file).size();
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
    if (RunExport(options, quiet, quiet) != kSuccess) state.SkipWithError("export failed");
    const std::string written = ReadBytes(options.outFile);
    const std::string floorFile = files.dir.File("floor.out");
    RunPaired(
        state,
        [&] {
            PlainRead(files.registerFile);
            PlainWrite(floorFile, written.data(), written.size());
        },
        [&] {
            if (RunExport(options, quiet, quiet) != kSuccess) state.SkipWithError("export failed");
        });
    state.counters["register_mb"] = static_cast<double>(files.registerSize) / (1024 * 1024);
    state.counters["peak_mb"] = ExtraPeakMegabytes([&] { RunExport(options, quiet, quiet); });
}

void BM_Import(benchmark::State& state) {
    const Files& files = FilesOf(static_cast<int>(state.range(0)));
    ImportOptions options;
    options.csvFile = files.csvFile;
    options.outFile = files.dir.File("Imported.dat");
    options.replace = true;
    const std::string floorFile = files.dir.File("floor.dat");
    const std::string image(files.registerSize, '\0');
    Output quiet(StandardStream::Error);
    RunPaired(
        state,
        [&] {
            PlainRead(files.csvFile);
            PlainWriteAndSync(floorFile, image.data(), image.size());
        },
        [&] {
            if (RunImport(options, quiet, quiet) != kSuccess) state.SkipWithError("import failed");
        });
    if (FileSize(options.outFile) != files.registerSize) state.SkipWithError("wrong size");
    state.counters["register_mb"] = static_cast<double>(files.registerSize) / (1024 * 1024);
    state.counters["peak_mb"] = ExtraPeakMegabytes([&] { RunImport(options, quiet, quiet); });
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
