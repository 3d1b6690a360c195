#pragma once

#include <windows.h>

// The layout is written for 96 dots per inch; windows are placed and drawn at
// the DPI of the monitor they are on. The per-monitor functions arrived after
// Windows 7, the oldest system we run on, so they are looked up at run time;
// where they are missing, the monitor's DPI (Windows 8.1) or else the
// system's one DPI is the answer.

constexpr UINT kLayoutDpi = 96;

// A user32 function by name, or null on systems that lack it.
template <class Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
    // Through the function type without parameters, which any other may be cast to.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

inline UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

// The scale of the monitor that holds most of `hwnd`, from shcore (Windows
// 8.1 and later), or 0 where the system has no such call. Windows 8.1 has
// per-monitor scales but not yet GetDpiForWindow.
inline UINT MonitorDpiOf(HWND hwnd) {
    HMODULE shcore = GetModuleHandleW(L"shcore.dll");
    // Loaded once and kept: only from the system's own folder.
    if (!shcore) shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!shcore || !hwnd) return 0;
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    const auto getDpiForMonitor = reinterpret_cast<GetDpiForMonitorFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetDpiForMonitor")));
    const int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    UINT x = 0, y = 0;
    if (!getDpiForMonitor ||
        FAILED(getDpiForMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), kEffectiveDpi,
                                &x, &y))) {
        return 0;
    }
    return y;
}

// The DPI `hwnd` is shown at (a child window has its top-level window's).
inline UINT DpiOf(HWND hwnd) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    UINT dpi = getDpiForWindow && hwnd ? getDpiForWindow(hwnd) : 0;
    if (!dpi) dpi = MonitorDpiOf(hwnd);
    return dpi ? dpi : SystemDpi();
}

// A length of the layout at `dpi`, rounded to the nearest pixel.
inline int Scaled(int layoutPixels, UINT dpi) {
    return MulDiv(layoutPixels, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

// The frame around a client area of a window with these styles, at `dpi`:
// how far the outer bounds reach past the client area on each side.
inline RECT FrameAt(DWORD style, DWORD exStyle, UINT dpi) {
    using AdjustFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjustForDpi = User32Function<AdjustFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, 0, 0};
    if (adjustForDpi && adjustForDpi(&frame, style, FALSE, exStyle, dpi)) {
        return RECT{-frame.left, -frame.top, frame.right, frame.bottom};
    }
    // Older systems have the system's DPI alone: a frame at another DPI (the
    // layout's) is taken in proportion.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const UINT system = SystemDpi();
    auto at = [&](LONG pixels) {
        return static_cast<LONG>(MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(system)));
    };
    return RECT{at(-frame.left), at(-frame.top), at(frame.right), at(frame.bottom)};
}

// Per-monitor version 1 (Windows 10 before the Creators Update) scales a
// window's frame only when asked, while the window is being made.
inline void ScaleFrameWithDpi(HWND hwnd) {
    using EnableFunction = BOOL(WINAPI*)(HWND);
    if (const auto enable = User32Function<EnableFunction>("EnableNonClientDpiScaling")) {
        enable(hwnd);
    }
}
