#pragma once

#include <string>
#include <vector>

// The window program's start, before any window opens: its command line is
// read and answered, and with --documents the program moves into the folder
// where the menu's program keeps its register. Only the program links this;
// the tests make their windows without it.

// `commandLine` is WinMain's. On Linux it holds the words main was given
// (ArgumentBlock.h), which the backend reads where the system keeps no record
// of them; Windows reads its command line from the system and ignores it.

// The status to end the program with, or kGoOnToWindow when the program goes
// on to open its window. Nothing here reads or writes "Student.dat".
constexpr int kGoOnToWindow = -1;
int StartProgram(const char* commandLine);

// The backend's part.
// The arguments after the program's name, in UTF-8.
std::vector<std::string> ProgramArguments(const char* commandLine);
// The program's name as the user started it, for its messages.
std::string ProgramName(const char* commandLine);
// Shows the help, the version or a refusal the way the system shows a
// windowed program's output: on the terminal it was started from, or else
// in a message box.
void ShowStartText(const std::string& text, bool isError);
// Makes the folder the menu's program keeps its register in the current
// directory: the user's documents folder as the system reports it now
// (created if missing), or on Linux the home folder while a register the
// earlier version kept there has no successor in Documents. False with
// `reason` when it cannot.
bool EnterDocumentsFolder(std::string& reason);
