#pragma once

#include <string>

// A session of the window in a process of its own, which the test then ends
// the way a crash, a kill or a power cut does: the test program runs itself
// again with only the named test, in the directory given.

// Runs test `name` (Suite.Test) of this program in a new process whose
// ChildDirectory() is `directory`; true when it ended as DieAtOnce ends it.
bool RunChildSession(const std::string& name, const std::string& directory);
// In such a process, the directory it works in; empty in the test itself.
std::string ChildDirectory();
// Ends this process at once, as the system ends a program it kills: no
// handler, no destructor, no flush runs.
[[noreturn]] void DieAtOnce();
