// Linux has no WinMain: main keeps the command line and hands over to it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Application.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "WinMain.h"

namespace {
std::vector<std::string> arguments;
std::string programName = "StudentRegister";
}  // namespace

std::vector<std::string> ProgramArguments() {
    return arguments;
}

std::string ProgramName() {
    return programName;
}

int main(int argc, char** argv) {
    if (argc > 0 && argv[0][0] != '\0') {
        const std::string path = argv[0];
        programName = path.substr(path.find_last_of('/') + 1);
    }
    arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Without a display Qt would abort with a page of advice; one line is
    // enough. --help and the like need no display.
    const bool opensWindow =
        ParseProgramOptions(arguments).action == ProgramOptions::Action::OpenWindow;
    if (opensWindow && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs("StudentRegister: no display to open the window on (DISPLAY is not set).\n",
                   stderr);
        return 1;
    }
    char noCommandLine[] = "";
    const int result = WinMain(nullptr, nullptr, noCommandLine, 0);
    Application->Finalize();
    return result;
}
