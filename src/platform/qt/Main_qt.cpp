// Linux has no WinMain: main hands over to it.
#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "WinMain.h"

int main() {
    // Without a display Qt would abort with a page of advice; one line is enough.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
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
