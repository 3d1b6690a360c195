#pragma once

#include <sys/types.h>

// Watching the real program in a child process.

// True once `pid` catches `signal`: its handlers are in place, so the window
// is up.
bool Catches(pid_t pid, int signal);
// The program's exit status, or -1 when it has not ended within `seconds`
// (it is then killed).
int EndsWithin(pid_t program, int seconds);
