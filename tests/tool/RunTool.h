#pragma once

#include <string>
#include <vector>

// One run of the real studentdat program.
struct ToolRun {
    int status = -1;
    std::string out;  // standard output, as bytes
    std::string err;  // standard error, as bytes
};

// Runs studentdat with `arguments` in `directory` and waits for it to end.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& directory);
