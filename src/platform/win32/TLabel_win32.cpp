#include "NativeControl_win32.h"
#include "TLabel.h"

namespace {

// A label is as wide as its text, as on the platform the program was written for.
void FitToText(HWND label) {
    const std::wstring text = Widen(WindowText(label));
    HDC dc = GetDC(label);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT bounds;
    GetWindowRect(label, &bounds);
    SetWindowPos(label, nullptr, 0, 0, extent.cx, bounds.bottom - bounds.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

struct NativeLabel : NativeControl {
    using NativeControl::NativeControl;

    void ScaleTo(UINT dpi) override {
        NativeControl::ScaleTo(dpi);
        FitToText(hwnd);
    }
};

}  // namespace

TLabel::TLabel(TWinControl* parent)
    : TControl(parent, std::make_unique<NativeLabel>(
                           CreateChild(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, parent))) {}

AnsiString TLabel::Caption() const {
    return WindowText(Native().hwnd);
}

void TLabel::SetFocusControl(TWinControl* control) {
    // The system's accessibility names an edit box after the static text
    // just before it in the z-order; labels are no tab stops, so moving one
    // leaves the tab order as it is.
    const HWND target = HandleOf(control);
    const HWND before = GetWindow(target, GW_HWNDPREV);
    if (before == Native().hwnd) return;
    SetWindowPos(Native().hwnd, before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TLabel::SetCaption(const AnsiString& caption) {
    SetWindowTextW(Native().hwnd, Widen(caption).c_str());
    FitToText(Native().hwnd);
}

void TLabel::SetLive() {}
