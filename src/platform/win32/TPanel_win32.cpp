#include "Annotation_win32.h"
#include "NativeControl_win32.h"
#include "TPanel.h"

#include <oleacc.h>

namespace {

const wchar_t kPanelClass[] = L"StudentRegisterPanel";

// A panel only holds controls: it passes their messages and font requests on
// to its own parent, the form.
LRESULT CALLBACK PanelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_GETFONT:
        case WM_CTLCOLORSTATIC:
            return SendMessageW(GetParent(hwnd), message, wParam, lParam);
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeControl>(
                              CreateChild(ProgramWindowClass(kPanelClass, PanelProcedure, false),
                                          WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent))) {}

void TPanel::SetLowered(bool lowered) {
    HWND hwnd = Native().hwnd;
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    style = lowered ? (style | WS_EX_STATICEDGE) : (style & ~WS_EX_STATICEDGE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TPanel::SetStatusBar() {
    // MSAA has the role; UI Automation's proxy makes it the StatusBar control type.
    AnnotateRole(Native().hwnd, ROLE_SYSTEM_STATUSBAR);
}
