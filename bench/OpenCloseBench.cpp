// Start-up and close of the whole program with a million students (or as
// many as asked), against its floor: the same program with no file, plus one
// plain read and one plain write-and-sync of the file. Also the program's
// peak memory above the empty program's, against the file's size. Each run
// is a fresh process.
// Usage: open_close_bench [--students N] [rounds, default 7] [command that runs the program]
// The command defaults to the native program; the Windows one runs under
// Wine with, say, /usr/lib/wine/wine64 build-win64/bench/open_close_program.exe
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "RegisterFiles.h"
#include "TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    int rows = -1;
};

// Runs the program in `directory`, from starting it to its end. A plain fork
// rather than posix_spawn: a child that shares the parent's memory until exec
// would inherit the parent's peak in its own.
Run RunProgram(const std::string& directory, const std::vector<char*>& command) {
    const std::string rowsFile = directory + "/rows.txt";

    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int rows = open(rowsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(directory.c_str()) != 0 || rows < 0 || dup2(rows, 1) < 0) _exit(126);
        execv(command[0], command.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("wait4 failed");
    run.seconds = SecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the program failed in " + directory);
    }
    run.peakKiB = usage.ru_maxrss;  // kibibytes on Linux
    std::ifstream(rowsFile) >> run.rows;
    std::remove(rowsFile.c_str());
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) try {
    int students = 1000000;
    int next = 1;
    if (argc > 2 && std::string(argv[1]) == "--students") {
        students = std::max(1, std::atoi(argv[2]));
        next = 3;
    }
    const int rounds = argc > next ? std::max(1, std::atoi(argv[next])) : 7;
    static char program[] = OPEN_CLOSE_PROGRAM;
    std::vector<char*> command;
    for (int i = next + 1; i < argc; ++i) command.push_back(argv[i]);
    if (command.empty()) command.push_back(program);
    command.push_back(nullptr);
    // Real widgets, drawn off the screen, unless a platform is chosen already.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    TempDir full;
    TempDir empty;
    const std::string file = full.File("Student.dat");
    const std::size_t size = WriteRegister(file, students, students);
    const std::string floorFile = full.File("Floor.dat");

    std::vector<double> emptyTimes, readTimes, writeTimes, fullTimes, ratios, memoryRatios;
    std::vector<double> emptyPeaks, fullPeaks;
    for (int round = 0; round < rounds; ++round) {
        const Run none = RunProgram(empty.Path().string(), command);
        // The empty program writes its hundred empty slots; the next round starts without them.
        std::remove(empty.File("Student.dat").c_str());

        Clock::time_point start = Clock::now();
        PlainRead(file);
        const double readSeconds = SecondsSince(start);
        std::vector<char> bytes(size);
        std::ifstream(file, std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(size));
        start = Clock::now();
        PlainWriteAndSync(floorFile, bytes.data(), size);
        const double writeSeconds = SecondsSince(start);
        bytes = std::vector<char>();

        const Run listed = RunProgram(full.Path().string(), command);
        if (none.rows != 0 || listed.rows != students) {
            std::fprintf(stderr, "listed %d and %d rows, expected 0 and %d\n", none.rows,
                         listed.rows, students);
            return 1;
        }
        const double floor = none.seconds + readSeconds + writeSeconds;
        const double aboveEmpty = static_cast<double>(listed.peakKiB - none.peakKiB) * 1024;
        emptyTimes.push_back(none.seconds);
        readTimes.push_back(readSeconds);
        writeTimes.push_back(writeSeconds);
        fullTimes.push_back(listed.seconds);
        ratios.push_back(listed.seconds / floor);
        memoryRatios.push_back(aboveEmpty / static_cast<double>(size));
        emptyPeaks.push_back(static_cast<double>(none.peakKiB) / 1024);
        fullPeaks.push_back(static_cast<double>(listed.peakKiB) / 1024);
        std::printf(
            "round %d: %.3f s against %.3f s (empty %.3f + read %.3f + write %.3f): %.2fx;"
            " peak %ld MiB, empty %ld MiB: %.2fx the file\n",
            round + 1, listed.seconds, floor, none.seconds, readSeconds, writeSeconds,
            ratios.back(), listed.peakKiB / 1024, none.peakKiB / 1024, memoryRatios.back());
    }
    std::printf("\nmedians of %d rounds, %d students, file %.1f MiB\n", rounds, students,
                static_cast<double>(size) / (1 << 20));
    std::printf("  open and close:  %.3f s\n", Median(fullTimes));
    std::printf(
        "  floor:           %.3f s (empty program %.3f + read %.3f + write and sync %.3f)\n",
        Median(emptyTimes) + Median(readTimes) + Median(writeTimes), Median(emptyTimes),
        Median(readTimes), Median(writeTimes));
    std::printf("  ratio:           %.2fx\n", Median(ratios));
    std::printf("  peak memory:     %.0f MiB, empty program %.0f MiB\n", Median(fullPeaks),
                Median(emptyPeaks));
    std::printf("  above the empty: %.2fx the file's size\n", Median(memoryRatios));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "open_close_bench: %s\n", error.what());
    return 1;
}
