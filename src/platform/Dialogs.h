#pragma once

#include "AnsiString.h"

// A modal box with the text and one OK button (Enter, Esc and the close box
// dismiss it too), captioned with the application's title.
void ShowMessage(const AnsiString& text);

// A modal yes/no question; true for yes. No is the default (Enter), and a box
// dismissed otherwise (Esc, its close box, the end of the program) means no:
// every question is put so that no destroys nothing.
bool AskYesNo(const AnsiString& text);
