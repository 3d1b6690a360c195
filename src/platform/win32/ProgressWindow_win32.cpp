// windows.h, through NativeControl_win32.h, must come before commctrl.h.
#include "NativeControl_win32.h"

#include <commctrl.h>

#include "Dpi_win32.h"
#include "ProgressWindow.h"
#include "TForm.h"

namespace {

const wchar_t kProgressWindowClass[] = L"StudentRegisterProgress";
const DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The layout, in pixels at 96 DPI.
const int kMargin = 12;
const int kWidth = 420;
const int kLineHeight = 20;
const int kBarHeight = 18;
const int kGap = 8;

// What the window's close box did.
struct CloseBox {
    bool asked = false;
};

// Its close box only asks: the owner decides, and destroys the window.
LRESULT CALLBACK ProgressProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        ScaleFrameWithDpi(hwnd);
    }
    if (message == WM_CLOSE) {
        auto* closeBox = reinterpret_cast<CloseBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (closeBox) closeBox->asked = true;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The system's font for messages, at the window's scale.
HFONT MessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return nullptr;
    }
    LOGFONTW font = metrics.lfMessageFont;
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    return CreateFontIndirectW(&font);
}

// A font of its own made like the owner's, at `dpi`: the owner deletes its
// font for a new one when its scale changes, which may come while this
// window shows.
HFONT FontLike(HWND owner, UINT dpi) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(owner, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    if (!font || !GetObjectW(font, sizeof(logical), &logical)) return nullptr;
    logical.lfHeight =
        MulDiv(logical.lfHeight, static_cast<int>(dpi), static_cast<int>(DpiOf(owner)));
    return CreateFontIndirectW(&logical);
}

HWND Child(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int top,
           int height, UINT dpi) {
    return CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                           Scaled(kMargin, dpi), Scaled(top, dpi),
                           Scaled(kWidth - 2 * kMargin, dpi), Scaled(height, dpi), parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

struct TProgressWindow::Native {
    HWND window = nullptr;
    HWND bar = nullptr;
    HFONT font = nullptr;  // its own, deleted with it
    CloseBox closeBox;
};

TProgressWindow::TProgressWindow(const AnsiString& title, const WorkNotice& notice, TForm* owner)
    : native_(std::make_unique<Native>()) {
    HWND ownerWindow = owner && owner->Visible() ? HandleOf(owner) : nullptr;
    HWND window =
        CreateWindowExW(ownerWindow ? 0 : WS_EX_APPWINDOW,
                        ProgramWindowClass(kProgressWindowClass, ProgressProcedure, true),
                        Widen(title).c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                        ownerWindow, nullptr, GetModuleHandleW(nullptr), &native_->closeBox);
    native_->window = window;
    if (!window) return;
    const UINT dpi = DpiOf(window);
    // The form's face holds Hangul wherever the program runs; the system's
    // message font may not (Wine's has none).
    if (owner) native_->font = FontLike(HandleOf(owner), dpi);
    if (!native_->font) native_->font = MessageFont(dpi);
    HFONT font = native_->font;

    const int barTop = kMargin + kLineHeight + kGap;
    const int fileTop = barTop + kBarHeight + kGap;
    const int height = fileTop + kLineHeight + kMargin;
    HWND doing = Child(window, L"STATIC", Widen(notice.doing), SS_LEFT | SS_NOPREFIX, kMargin,
                       kLineHeight, dpi);
    native_->bar =
        Child(window, PROGRESS_CLASSW, Widen(notice.doing), PBS_SMOOTH, barTop, kBarHeight, dpi);
    HWND file = Child(window, L"STATIC", Widen(notice.fileName),
                      SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, fileTop, kLineHeight, dpi);
    for (HWND child : {doing, native_->bar, file}) {
        if (child && font) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    SendMessageW(native_->bar, PBM_SETRANGE32, 0, 100);

    // Its client area as laid out, in the middle of its owner or the screen.
    const RECT frame = FrameAt(kStyle, 0, dpi);
    const int outerWidth = frame.left + Scaled(kWidth, dpi) + frame.right;
    const int outerHeight = frame.top + Scaled(height, dpi) + frame.bottom;
    RECT area{};
    if (!ownerWindow || !GetWindowRect(ownerWindow, &area)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    SetWindowPos(window, nullptr, (area.left + area.right - outerWidth) / 2,
                 (area.top + area.bottom - outerHeight) / 2, outerWidth, outerHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

TProgressWindow::~TProgressWindow() {
    if (native_->window) DestroyWindow(native_->window);
    if (native_->font) DeleteObject(native_->font);
}

void TProgressWindow::Show() {
    if (!native_->window) return;
    ShowWindow(native_->window, SW_SHOW);
    UpdateWindow(native_->window);
}

void TProgressWindow::SetPercent(int percent) {
    if (native_->bar) SendMessageW(native_->bar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

bool TProgressWindow::CloseAsked() const {
    return native_->closeBox.asked;
}
