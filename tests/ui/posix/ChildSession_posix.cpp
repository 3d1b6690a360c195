/*
 * Runs one named test of this same binary in a child process and reports whether SIGKILL ended it.
 * The directory reaches the child through an environment variable; where that is unset,
 * ChildDirectory returns an empty string.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "ChildSession.h"

namespace {

const char kDirectoryVariable[] = "REGISTER_CHILD_SESSION";

}  // namespace

bool RunChildSession(const std::string& name, const std::string& directory) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        setenv(kDirectoryVariable, directory.c_str(), 1);
        const std::string filter = "--gtest_filter=" + name;
        std::vector<char*> argv{const_cast<char*>("ui_tests"), const_cast<char*>(filter.c_str()),
                                nullptr};
        execv("/proc/self/exe", argv.data());
        // Reached only when execv fails; 127 is an ordinary exit, so the parent returns false.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string ChildDirectory() {
    const char* directory = std::getenv(kDirectoryVariable);
    return directory ? directory : "";
}

void DieAtOnce() {
    raise(SIGKILL);
    _exit(137);
}
