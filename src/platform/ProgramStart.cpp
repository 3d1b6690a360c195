/*
 * Parses the command line, answers help, version and refusals with a text and an exit status, and
 * otherwise lets the window open, changing folder first if asked.
 */
#include "ProgramStart.h"

#include "ProgramOptions.h"

int StartProgram(const char* commandLine) {
    const ProgramOptions options = ParseProgramOptions(ProgramArguments(commandLine));
    const std::string name = ProgramName(commandLine);
    switch (options.action) {
        case ProgramOptions::Action::ShowHelp:
            ShowStartText(ProgramHelpText(name), false);
            return 0;
        case ProgramOptions::Action::ShowVersion:
            ShowStartText(ProgramVersionText(name), false);
            return 0;
        case ProgramOptions::Action::Refuse:
            ShowStartText(ProgramUsageText(name, options.problem), true);
            return kUsageStatus;
        case ProgramOptions::Action::OpenWindow:
            break;
    }
    std::string reason;
    // Reached only for OpenWindow, so "--documents --help" leaves the current directory alone. The
    // move must succeed before kGoOnToWindow is returned, as Student.dat is kept in the current
    // directory.
    if (options.documents && !EnterDocumentsFolder(reason)) {
        // Working anywhere else would scatter registers the user never finds.
        ShowStartText(name + ": cannot use the Documents folder: " + reason + "\n", true);
        return 1;
    }
    return kGoOnToWindow;
}
