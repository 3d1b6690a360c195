#pragma once

// UI Automation's core library, looked up at run time: its notification event
// came with Windows 10 version 1709, and Wine 8 has the library without it.
// Cast what it hands back to the function's own type.
using UiaCoreProc = void (*)();

// The function `name` of uiautomationcore.dll, or null where this system
// lacks the library or the function.
UiaCoreProc UiaCoreFunction(const char* name);
