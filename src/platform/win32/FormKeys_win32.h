#pragma once

#include <windows.h>

// The form's command keys: Ctrl+Z takes back, Ctrl+Y and Ctrl+Shift+Z make
// again. The message loop offers each key of a form (`root`, never one of a
// list view's in-place editor) here before the dialog manager and
// TranslateMessage see it; true when `message` was such a key and has been
// handled, by the focused edit box's own undo or by the form's OnCommand.
bool TakeFormCommandKey(HWND root, const MSG& message);
