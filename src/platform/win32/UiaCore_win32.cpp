// Kept in a file of its own: the tests link a recording lookup in its place,
// since Wine has no notification event to observe.
#include "UiaCore_win32.h"

#include <windows.h>

UiaCoreProc UiaCoreFunction(const char* name) {
    // Loaded once and kept: only from the system's own folder.
    static const HMODULE core =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!core) return nullptr;
    // Through the function type without parameters, which any other may be cast to.
    return reinterpret_cast<UiaCoreProc>(GetProcAddress(core, name));
}
