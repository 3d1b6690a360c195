#pragma once

#include <string>
#include <vector>

// What the window program's command line asks for. The program takes three
// options and nothing else; whatever else is given is refused before the
// window opens or the register is touched.
struct ProgramOptions {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse };
    Action action = Action::OpenWindow;
    // Keep the register in the user's documents folder rather than in the
    // current directory: what the menu entry and the Start-menu shortcut ask.
    bool documents = false;
    // For Refuse: what was wrong, in a few words.
    std::string problem;
};

// Reads the arguments after the program's name (UTF-8). --help and --version
// are answered wherever they stand (the first of them); otherwise anything
// but --documents refuses the command line.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// The texts the program prints or shows for each action: the help, the
// version line, and for a refused command line the problem and a short usage.
std::string ProgramHelpText(const std::string& programName);
std::string ProgramVersionText(const std::string& programName);
std::string ProgramUsageText(const std::string& programName, const std::string& problem);

// The exit status of a refused command line.
constexpr int kUsageStatus = 2;
