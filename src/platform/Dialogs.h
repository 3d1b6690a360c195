#pragma once

#include "AnsiString.h"

// A modal box with the text and one OK button (Enter, Esc and the close box
// dismiss it too), captioned with the application's title. Once the program
// is ending (Application->Terminated()) no box opens: there is no one to see it.
// While a form keeps its work at the end of the session (Application->
// Unattended()) the text is reported with ReportUnattended instead.
void ShowMessage(const AnsiString& text);

// A modal yes/no question; true for yes. No is the default (Enter), and a box
// dismissed otherwise (Esc, its close box, the end of the program) means no:
// every question is put so that no destroys nothing. Once the program is
// ending, or while it is unattended, the answer is no without a box.
bool AskYesNo(const AnsiString& text);
