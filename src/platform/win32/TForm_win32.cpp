#include "Application.h"
#include "CellEditor_win32.h"
#include "Dpi_win32.h"
#include "KoreanFonts.h"
#include "NativeControl_win32.h"
#include "TBitBtn.h"
#include "TForm.h"
#include "UiaNotification_win32.h"

#include <deque>

namespace {

const DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const DWORD kFormExStyle = WS_EX_CONTROLPARENT;

struct NativeForm : NativeControl {
    using NativeControl::NativeControl;
    ~NativeForm() override {
        if (font) DeleteObject(font);
    }

    // The form's layout bounds are its outer bounds at 96 DPI. Its client
    // area grows with the scale; the frame is the system's at that DPI.
    RECT OuterBoundsAt(UINT dpi) const {
        const RECT layoutFrame = FrameAt(kFormStyle, kFormExStyle, kLayoutDpi);
        const RECT frame = FrameAt(kFormStyle, kFormExStyle, dpi);
        const int clientWidth =
            layoutBounds.right - layoutBounds.left - layoutFrame.left - layoutFrame.right;
        const int clientHeight =
            layoutBounds.bottom - layoutBounds.top - layoutFrame.top - layoutFrame.bottom;
        const int left = Scaled(layoutBounds.left, dpi);
        const int top = Scaled(layoutBounds.top, dpi);
        return RECT{left, top, left + frame.left + Scaled(clientWidth, dpi) + frame.right,
                    top + frame.top + Scaled(clientHeight, dpi) + frame.bottom};
    }

    // Makes the font for `dpi`; the one it replaces is handed back to be
    // deleted once no control uses it.
    HFONT MakeFont(UINT dpi) {
        LOGFONTW wanted{};
        wanted.lfHeight = -Scaled(fontLayoutHeight, dpi);
        wanted.lfWeight = FW_NORMAL;
        wanted.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(wanted.lfFaceName, fontFace.c_str(), LF_FACESIZE);
        HFONT previous = font;
        font = CreateFontIndirectW(&wanted);
        return previous;
    }

    // Each announcement goes out once the event that made it is handled.
    void Posted() override {
        if (announcements.empty()) return;
        const std::wstring text = announcements.front();
        announcements.pop_front();
        RaiseUiaNotification(hwnd, text);
    }

    HFONT font = nullptr;
    std::wstring fontFace;
    int fontLayoutHeight = 0;  // in pixels at 96 DPI
    HWND lastFocus = nullptr;  // given back when the form is activated again
    // Announced and posted, in order, not yet told.
    std::deque<std::wstring> announcements;
};

NativeForm& NativeFormOf(const TForm* form) {
    return static_cast<NativeForm&>(form->Native());
}

TForm* FormOf(HWND hwnd) {
    return reinterpret_cast<TForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT HandleFormMessage(TForm* form, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (RouteChildMessage(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_COMMAND:
            // The dialog manager turns Esc into IDCANCEL: click the cancel button.
            if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
                if (TBitBtn* cancel = form->CancelButton()) cancel->Click();
            }
            return 0;
        case WM_CLOSE:
            if (form->CloseRequested()) ShowWindow(hwnd, SW_HIDE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(NativeFormOf(form).font);
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                // An in-place editor ends as the focus leaves it: its list
                // takes the focus back.
                if (IsListEditor(focus)) focus = GetParent(focus);
                if (focus && IsChild(hwnd, focus)) NativeFormOf(form).lastFocus = focus;
            } else if (NativeFormOf(form).lastFocus) {
                SetFocus(NativeFormOf(form).lastFocus);
            }
            return 0;
        case WM_SETFOCUS:
            if (NativeFormOf(form).lastFocus) SetFocus(NativeFormOf(form).lastFocus);
            return 0;
        case WM_DPICHANGED: {
            // Another monitor, another scale: the system suggests where the
            // window goes; the font, the controls and their images follow.
            const UINT dpi = LOWORD(wParam);
            NativeForm& native = NativeFormOf(form);
            HFONT previous = native.font ? native.MakeFont(dpi) : nullptr;
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd, nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            ScaleControls(hwnd, dpi);
            if (previous) DeleteObject(previous);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        }
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // Windows ends the process once this returns: save now, ask nothing.
            if (wParam) Application->EndSession(form);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK FormProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        ScaleFrameWithDpi(hwnd);
    }
    TForm* form = FormOf(hwnd);
    if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
    return HandleFormMessage(form, hwnd, message, wParam, lParam);
}

HWND CreateFormWindow(TForm* form) {
    return CreateWindowExW(kFormExStyle, ProgramWindowClass(kFormWindowClass, FormProcedure, true),
                           L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), form);
}

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FontInstalled(const std::wstring& name) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, name.c_str(), LF_FACESIZE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

}  // namespace

TForm::TForm(TComponent*)
    : TWinControl(nullptr, std::make_unique<NativeForm>(CreateFormWindow(this))) {}

TForm::~TForm() {
    SetWindowLongPtrW(Native().hwnd, GWLP_USERDATA, 0);
    controls_.clear();
}

AnsiString TForm::Caption() const {
    return WindowText(Native().hwnd);
}

void TForm::SetCaption(const AnsiString& caption) {
    SetWindowTextW(Native().hwnd, Widen(caption).c_str());
}

void TForm::SetWindowBounds(int left, int top, int width, int height) {
    NativeForm& native = NativeFormOf(this);
    native.layoutBounds = RECT{left, top, left + width, top + height};
    const RECT outer = native.OuterBoundsAt(DpiOf(native.hwnd));
    MoveWindow(native.hwnd, outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top, TRUE);
}

void TForm::SetFont(const char* name, int pixelHeight) {
    // Gulim comes with Korean Windows; elsewhere take a Korean font that is
    // installed, so Hangul never shows as boxes.
    std::wstring face = Widen(std::string(name));
    for (const char* fallback : kKoreanFallbackFonts) {
        if (FontInstalled(face)) break;
        face = Widen(std::string(fallback));
    }
    NativeForm& native = NativeFormOf(this);
    native.fontFace = face;
    native.fontLayoutHeight = pixelHeight;
    if (HFONT previous = native.MakeFont(DpiOf(native.hwnd))) DeleteObject(previous);
}

void TForm::Show() {
    HWND hwnd = Native().hwnd;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    SetForegroundWindow(hwnd);
    if (NativeFormOf(this).lastFocus) ::SetFocus(NativeFormOf(this).lastFocus);
}

void TForm::Close() {
    SendMessageW(Native().hwnd, WM_CLOSE, 0, 0);
}

bool TForm::Visible() const {
    return IsWindowVisible(Native().hwnd) != FALSE;
}

void TForm::SetTabOrder(const std::vector<TWinControl*>& controls) {
    // The dialog manager walks tab stops in z-order.
    HWND previous = HWND_TOP;
    for (TWinControl* control : controls) {
        SetWindowPos(HandleOf(control), previous, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = HandleOf(control);
    }
    // The first tab stop has the focus when the window opens.
    if (!controls.empty()) NativeFormOf(this).lastFocus = HandleOf(controls.front());
}

void TForm::Announce(const AnsiString& text) {
    if (text.IsEmpty()) return;
    // Posted: the list view's own events of this handler are told first.
    NativeFormOf(this).announcements.push_back(Widen(text));
    PostToControl(Native().hwnd);
}
