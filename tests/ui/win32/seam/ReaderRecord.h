#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What the program tells screen readers, recorded in place of what Wine
// cannot show: the annotation store (Wine's oleacc keeps none) and UI
// Automation's notification event (Wine 8 has none). Linked in place of
// the program's AccPropServices_win32.cpp and UiaCore_win32.cpp, so the
// program's own code makes every call; UI Automation's other functions are
// the system's.

struct HeldAnnotation {
    HWND hwnd;
    LONG object;
    LONG child;
    GUID property;
    LONG value;         // a number's
    std::wstring text;  // a text's (a name)
};
// The annotations the store holds now, in the order they were first made.
const std::vector<HeldAnnotation>& HeldAnnotations();

struct RaisedNotification {
    HWND window;  // the provider's window, as UI Automation reports it
    int kind;
    int processing;
    std::wstring text;
    std::wstring activityId;
};
// Every notification event raised since the last ClearNotifications.
const std::vector<RaisedNotification>& RaisedNotifications();
void ClearNotifications();
// False: as on a system without the notification event (Windows before 10
// version 1709, or Wine). True at the start.
void SetNotificationEventPresent(bool present);
