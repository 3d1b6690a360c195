#pragma once

#include "AnsiString.h"

// A modal box with the text and one OK button (Enter, Esc and the close box
// dismiss it too), captioned with the application's title.
void ShowMessage(const AnsiString& text);

// A modal yes/no question; true for yes.
bool AskYesNo(const AnsiString& text);
