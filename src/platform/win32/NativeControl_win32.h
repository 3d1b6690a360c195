#pragma once

#include <windows.h>

#include <string>

#include "AnsiString.h"
#include "TControl.h"
#include "Utf16.h"

// The window behind a control. The parent window hands the control's
// WM_COMMAND and WM_NOTIFY messages to it.
struct NativeControl {
    explicit NativeControl(HWND hwnd) : hwnd(hwnd) {}
    virtual ~NativeControl() {
        if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    virtual void Command(WORD) {}
    virtual bool Notify(NMHDR*, LRESULT&) { return false; }
    // What the control asked for with PostToControl.
    virtual void Posted() {}

    // Places the control at `dpi` from its layout bounds; controls that hold
    // more in layout pixels (column widths, images) remake that too.
    virtual void ScaleTo(UINT dpi);

    HWND hwnd;
    RECT layoutBounds{0, 0, 0, 0};  // at 96 DPI, relative to the parent
};

// The window class of every form. The message loop knows a form's keys by it.
inline constexpr wchar_t kFormWindowClass[] = L"StudentRegisterForm";

inline HWND HandleOf(const TControl* control) {
    return control ? control->Native().hwnd : nullptr;
}

inline std::wstring Widen(const AnsiString& text) {
    return Widen(text.str());
}

std::string WindowText(HWND hwnd);

// The window class `name` of this program, drawn in the dialog colour, with
// the program's icon when `withIcon`: registered the first time it is asked for.
const wchar_t* ProgramWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon);

// A child window of `parent` that takes the parent's font and reports its
// messages to `control`, which owns it once its native part is made.
HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, TWinControl* parent);

// Called by a control once its native part exists, so that the parent can
// route the child's messages to it.
void Attach(HWND hwnd, TControl* control);
TControl* ControlOf(HWND hwnd);

// Lays out every control of `form` again at `dpi`, once the form's font is
// made for it.
void ScaleControls(HWND form, UINT dpi);

// Has the message loop call `hwnd`'s control's Posted once the message being
// handled now is done: for work that must wait until a native control has
// finished what it is doing.
void PostToControl(HWND hwnd);

// Routes a child's WM_COMMAND, WM_NOTIFY or posted call; true when a control took it.
bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
