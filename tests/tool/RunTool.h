#pragma once

#include <string>
#include <vector>

// One run of the real studentdat program.
struct ToolRun {
    int status = -1;
    std::string out;  // standard output, as bytes
    std::string err;  // standard error, as bytes
};

// What the program runs in beyond its arguments.
struct ToolSetting {
    // LANG, with LC_ALL and LC_MESSAGES unset, so the language is known
    // whatever the tests were started in. Windows reads the user's interface
    // language instead, and leaves this alone.
    std::string locale = "C.UTF-8";
    // Limits of the process, 0 for none: its address space, and the size of
    // any file it writes (a larger write fails, as on a full disk). Only
    // where the system has them (Linux).
    long long addressSpace = 0;
    long long fileSize = 0;
};

// Runs studentdat with `arguments` in `directory` and waits for it to end.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& directory,
                const ToolSetting& setting = {});
