/*
 * Runs the program at STUDENTDAT_PATH in a forked child and hands back its exit status and both
 * output streams. The child sets up its directory, locale, limits and streams before execv, so
 * none of that touches the test process. The parent waits for it to end, then reads the two
 * capture files.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "RunTool.h"
#include "TempDir.h"

namespace {

// Zero or less keeps the inherited limit.
void Limit(int resource, long long bytes) {
    if (bytes <= 0) return;
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(resource, &limit);
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& directory,
                const ToolSetting& setting) {
    // The captured streams live apart, so the working directory holds only what the program made.
    TempDir capture;
    const std::string outFile = capture.File("out");
    const std::string errFile = capture.File("err");

    std::vector<std::string> words = arguments;
    words.insert(words.begin(), STUDENTDAT_PATH);
    std::vector<char*> argv;
    // These pointers lead into words, which must not change before execv.
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || chdir(directory.c_str()) != 0) _exit(126);
        // Either of these two would override LANG for messages.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", setting.locale.c_str(), 1);
        // A write past the file size limit then fails rather than ending the program.
        if (setting.fileSize > 0) std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are equal, so the program cannot raise them again.
        Limit(RLIMIT_FSIZE, setting.fileSize);
        Limit(RLIMIT_AS, setting.addressSpace);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ToolRun run;
    int status = 0;
    // A child ended by a signal leaves run.status at its initial value.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    run.out = ReadBytes(outFile);
    run.err = ReadBytes(errFile);
    return run;
}
