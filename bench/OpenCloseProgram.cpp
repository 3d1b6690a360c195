// The program's whole life on the register in the current directory, as a
// user sees it: start, the list filled and shown, then closed, which saves.
// Prints the number of rows it listed, so that the benchmark can check it.
#include <cstdio>

#include "ListPainted.h"
#include "Unit1.h"

int main() {
    Application->Initialize();
    Application->CreateForm(Form1);
    ShowAndPaint(Form1, Form1->LV1);
    const int rows = Form1->LV1->Items.Count();
    Form1->Close();
    Application->ProcessMessages();
    Application->Finalize();
    std::printf("%d\n", rows);
    return 0;
}
