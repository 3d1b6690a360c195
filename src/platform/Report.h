#pragma once

#include "AnsiString.h"

// Tells what happened when there is no one to ask or show it to: the program
// is ending without its window (the end of the desktop session, a signal).
// Linux: one line on standard error. Windows, where a windowed program has no
// console: the debugger's output, and one line appended to "<program>.log"
// in the current directory, beside the data file.
void ReportUnattended(const AnsiString& text);
