// The program's entry: create the main form, run until it closes.
#include "Application.h"
#include "Unit1.h"
#include "WinMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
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
