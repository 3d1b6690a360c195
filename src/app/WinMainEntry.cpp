// The program's entry: read the command line, create the main form, run
// until it closes.
#include "Application.h"
#include "ProgramStart.h"
#include "Unit1.h"
#include "WinMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    // --help, --version and a wrong command line end here, before the form
    // reads the register.
    const int startStatus = StartProgram(commandLine);
    if (startStatus != kGoOnToWindow) return startStatus;
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(&exception);
    } catch (...) {
        const Exception unnamed("");
        Application->ShowException(&unnamed);
    }
    return 0;
}
