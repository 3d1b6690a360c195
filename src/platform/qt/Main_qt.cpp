// Linux has no WinMain: main hands over to it.
#include "WinMain.h"

int main() {
    char noCommandLine[] = "";
    return WinMain(nullptr, nullptr, noCommandLine, 0);
}
