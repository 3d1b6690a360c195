/*
 * Turns the command line's words into one action and builds the text that answers it. The parser
 * goes through the words once, left to right, and its result carries the action, the documents
 * flag and the problem; the text functions only join strings, leaving the showing to their caller.
 */
#include "ProgramOptions.h"

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            // Returning here overrides a refusal noted earlier: for "x --help" the action goes
            // from Refuse to ShowHelp, though problem still holds the text about "x".
            options.action = ProgramOptions::Action::ShowHelp;
            return options;
        }
        if (argument == "--version") {
            options.action = ProgramOptions::Action::ShowVersion;
            return options;
        }
        if (argument == "--documents") {
            options.documents = true;
            continue;
        }
        // Anything else, an option or a file name, is nothing this program takes;
        // the first one is reported, but --help later on still wins.
        if (options.action != ProgramOptions::Action::Refuse) {
            options.action = ProgramOptions::Action::Refuse;
            // An empty argument is refused as unexpected, with nothing after the colon.
            options.problem = (!argument.empty() && argument[0] == '-')
                                  ? "unknown option: " + argument
                                  : "unexpected argument: " + argument;
        }
    }
    return options;
}

std::string ProgramHelpText(const std::string& programName) {
    return "Usage: " + programName +
           " [--documents]\n"
           "Keeps a register of students (number, name and age) in the file\n"
           "Student.dat in the current directory.\n"
           "\n"
           "Options:\n"
           "  --documents  keep Student.dat in your Documents folder instead\n"
           "               (what the menu entry starts the program with)\n"
           "  -h, --help   show this help and end\n"
           "  --version    show the program's version and end\n";
}

std::string ProgramVersionText(const std::string& programName) {
    // REGISTER_VERSION must be a string literal macro, since it is joined to its neighbours at
    // compile time.
    return programName + " " REGISTER_VERSION "\n";
}

std::string ProgramUsageText(const std::string& programName, const std::string& problem) {
    return programName + ": " + problem + "\nUsage: " + programName +
           " [--documents] [--help] [--version]\n";
}
