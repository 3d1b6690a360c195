// Linux has no WinMain: main hands over to it. The program reads its command
// line from the system (ProgramArguments), as on Windows; main's own words go
// down in WinMain's commandLine for a system that keeps no record of them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Application.h"
#include "ArgumentBlock.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "WinMain.h"

int main(int argc, char** argv) {
    std::string commandLine = MakeArgumentBlock(argc, argv);
    // Without a display Qt would abort with a page of advice; one line is
    // enough. --help and the like need no display.
    const bool opensWindow = ParseProgramOptions(ProgramArguments(commandLine.c_str())).action ==
                             ProgramOptions::Action::OpenWindow;
    if (opensWindow && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        std::fputs("StudentRegister: no display to open the window on (DISPLAY is not set).\n",
                   stderr);
        return 1;
    }
    const int result = WinMain(nullptr, nullptr, commandLine.data(), 0);
    Application->Finalize();
    return result;
}
