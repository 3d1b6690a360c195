#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"

// A benchmark's median at one size, and its floor's (0 without one).
struct Median {
    double time = 0;
    double floorMs = 0;
};
using MediansBySize = std::map<std::string, std::map<int, Median>>;

// Runs each size in a process of its own (the window loads one register in
// its life), in a fresh directory where `prepare(registerFile, size)` has
// made "Student.dat": `run(directory, mediansFile)` is the child's status,
// and its MedianKeeper writes the medians read back here. False when a run
// failed.
template <class Prepare, class Run>
bool RunEachSizeAlone(const std::vector<int>& sizes, const char* unit, Prepare prepare, Run run,
                      MediansBySize& results) {
    for (int size : sizes) {
        if (size < 2) return false;
        TempDir dir;
        prepare(dir.File("Student.dat"), size);
        const std::string medians = dir.File("medians.txt");
        std::printf("\n%d %s\n", size, unit);
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) _exit(run(dir.Path().string(), medians));
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the run of %d %s failed\n", size, unit);
            return false;
        }
        std::ifstream in(medians);
        std::string name;
        Median median;
        while (in >> name >> median.time >> median.floorMs) results[name][size] = median;
    }
    return true;
}
