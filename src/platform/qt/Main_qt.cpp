// Linux has no WinMain: main hands over to it. The program reads its command
// line from the system (ProgramArguments), as on Windows.
#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "ProgramOptions.h"
#include "ProgramStart.h"
#include "WinMain.h"

int main() {
    // Without a display Qt would abort with a page of advice; one line is
    // enough. --help and the like need no display.
    const bool opensWindow =
        ParseProgramOptions(ProgramArguments()).action == ProgramOptions::Action::OpenWindow;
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
