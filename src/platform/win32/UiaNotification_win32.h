#pragma once

#include <windows.h>

#include <string>

// Has a screen reader say `text` for `window` through UI Automation's
// notification event, as what a command has just done. Nothing happens where
// the system has no such event.
void RaiseUiaNotification(HWND window, const std::wstring& text);
