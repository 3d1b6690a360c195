#include "Annotation_win32.h"
#include "NativeControl_win32.h"
#include "TLabel.h"

namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED: Windows 8's, which the headers give only to
// programs for Windows 8 and later. On older systems no reader listens for it.
const DWORD kLiveRegionChanged = 0x8019;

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

    // Told once the event being handled is done, so that a reader reads the
    // text it ends with, once, after what that event itself made it say.
    void Posted() override {
        changeToTell = false;
        NotifyWinEvent(kLiveRegionChanged, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }

    bool live = false;
    bool changeToTell = false;  // posted, not yet told
};

NativeLabel& NativeLabelOf(const TLabel* label) {
    return static_cast<NativeLabel&>(label->Native());
}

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
    NativeLabel& native = NativeLabelOf(this);
    const std::wstring text = Widen(caption);
    const bool changed = Widen(WindowText(native.hwnd)) != text;
    SetWindowTextW(native.hwnd, text.c_str());
    FitToText(native.hwnd);
    if (native.live && changed && !native.changeToTell) {
        native.changeToTell = true;
        PostToControl(native.hwnd);
    }
}

void TLabel::SetLive() {
    NativeLabelOf(this).live = true;
    AnnotatePoliteLiveRegion(Native().hwnd);
}
