#pragma once

#include "AnsiString.h"

// A modal box with the text and one OK button (Enter, Esc and the close box
// dismiss it too), captioned with the application's title. Once the program
// is ending (Application->Terminated()) no box opens: there is no one to see it.
void ShowMessage(const AnsiString& text);

// A modal yes/no question; true for yes. No is the default (Enter), and a box
// dismissed otherwise (Esc, its close box, the end of the program) means no:
// every question is put so that no destroys nothing. Once the program is
// ending, the answer is no without a box.
bool AskYesNo(const AnsiString& text);
