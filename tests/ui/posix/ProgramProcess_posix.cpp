/*
 * Polls a child process from outside, through /proc for its signal handlers and waitpid for its
 * end.
 */
#include "ProgramProcess_posix.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            // Signal n is bit n - 1: SIGTERM, 15, is bit 14.
            return (mask >> (signal - 1)) & 1u;
        }
    }
    return false;
}

int EndsWithin(pid_t program, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        int status = 0;
        if (waitpid(program, &status, WNOHANG) == program) {
            // A death by signal 9 gives 128 + 9 = 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(program, SIGKILL);
    // Reaps the killed child, so no zombie stays.
    waitpid(program, nullptr, 0);
    return -1;
}
