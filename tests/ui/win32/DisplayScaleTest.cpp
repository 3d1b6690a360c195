// The window at the display's scale: the layout's numbers are for 96 DPI, and
// everything they place grows with the DPI the window is shown at, also when
// it moves to a monitor of another scale.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Application.h"
#include "Dpi_win32.h"
#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "ProgressWindow.h"
#include "Unit1.h"

namespace {

using DisplayScaleTest = ProgramTest;

// Where the layout puts some controls, at 96 DPI, relative to their parent.
struct LayoutBounds {
    const char* name;
    int left, top, width, height;
};

const LayoutBounds kPlaced[] = {
    {"EditNo", 88, 64, 145, 20},   {"EditAge", 88, 128, 145, 20}, {"BitBtn1", 88, 168, 145, 41},
    {"BitBtn2", 80, 400, 145, 41}, {"LV1", 256, 64, 313, 369},    {"Panel1", 256, 440, 313, 33},
};

UINT DisplayDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

double At(int layoutPixels, UINT dpi) {
    return layoutPixels * static_cast<double>(dpi) / 96.0;
}

HWND WindowOf(const char* name) {
    TControl* control = Form1->FindControl(name);
    return control ? HandleOf(control) : nullptr;
}

RECT BoundsInParent(HWND hwnd) {
    RECT bounds;
    GetWindowRect(hwnd, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The windows of a window's texts, which draw with a font.
BOOL CALLBACK NoteText(HWND child, LPARAM into) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    if (lstrcmpiW(kind, L"Static") == 0) {
        reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
    }
    return TRUE;
}

// The client size of the layout's form (outer 621 x 541) at 96 DPI.
SIZE LayoutClientSize() {
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjust = reinterpret_cast<Adjust>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame{0, 0, 0, 0};
    HWND form = HandleOf(Form1);
    if (adjust) {
        adjust(&frame, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)), FALSE,
               static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)), 96);
    }
    EXPECT_NE(adjust, nullptr);
    return SIZE{621 - (frame.right - frame.left), 541 - (frame.bottom - frame.top)};
}

// The controls, their font and their images at `dpi`, each within a pixel.
void ExpectControlsAt(UINT dpi) {
    HWND form = HandleOf(Form1);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(form, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    ASSERT_NE(GetObjectW(font, sizeof(logical), &logical), 0);
    EXPECT_NEAR(-logical.lfHeight, At(12, dpi), 1.0);

    for (const LayoutBounds& placed : kPlaced) {
        SCOPED_TRACE(placed.name);
        HWND hwnd = WindowOf(placed.name);
        ASSERT_NE(hwnd, nullptr);
        const RECT bounds = BoundsInParent(hwnd);
        EXPECT_NEAR(bounds.left, At(placed.left, dpi), 1.0);
        EXPECT_NEAR(bounds.top, At(placed.top, dpi), 1.0);
        EXPECT_NEAR(bounds.right - bounds.left, At(placed.width, dpi), 1.0);
        EXPECT_NEAR(bounds.bottom - bounds.top, At(placed.height, dpi), 1.0);
        EXPECT_EQ(SendMessageW(hwnd, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    }

    // A label takes the width of its text, in the form's font.
    HWND label = WindowOf("LNo");
    const RECT labelBounds = BoundsInParent(label);
    EXPECT_NEAR(labelBounds.left, At(16, dpi), 1.0);
    EXPECT_NEAR(labelBounds.top, At(10, dpi), 1.0);
    EXPECT_EQ(SendMessageW(label, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));

    HWND list = WindowOf("LV1");
    EXPECT_NEAR(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), At(200, dpi), 1.0);
    EXPECT_NEAR(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), At(50, dpi), 1.0);

    for (const char* button : {"BitBtn1", "BitBtn2"}) {
        SCOPED_TRACE(button);
        const auto glyph =
            reinterpret_cast<HICON>(SendMessageW(WindowOf(button), BM_GETIMAGE, IMAGE_ICON, 0));
        ICONINFO parts{};
        ASSERT_TRUE(GetIconInfo(glyph, &parts));
        BITMAP image{};
        ASSERT_NE(GetObjectW(parts.hbmColor, sizeof(image), &image), 0);
        EXPECT_NEAR(image.bmWidth, At(18, dpi), 1.0);
        EXPECT_NEAR(image.bmHeight, At(18, dpi), 1.0);
        // Drawn with alpha: opaque strokes on a transparent square, so no
        // box of another colour shows on the button.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.bmWidth) * image.bmHeight);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = image.bmWidth;
        info.bmiHeader.biHeight = -image.bmHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, parts.hbmColor, 0, image.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        int opaque = 0;
        for (std::uint32_t pixel : pixels) opaque += (pixel >> 24) == 0xFF;
        EXPECT_EQ(pixels.front() >> 24, 0u) << "the corner is transparent";
        EXPECT_GT(opaque, image.bmWidth) << "the strokes are opaque";
    }
}

// Without the declaration Windows stretches the window as a bitmap. The
// tests carry the program's manifest; Wine reads the setting from it too.
TEST(DisplayScaleManifest, DeclaresPerMonitorAwarenessWithFallbacks) {
    wchar_t awareness[64] = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr,
                                     L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                     L"dpiAwareness", awareness, 64, &written));
    EXPECT_STREQ(awareness, L"PerMonitorV2, PerMonitor");
    wchar_t older[16] = {};
    ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr,
                                     L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                     L"dpiAware", older, 16, &written));
    EXPECT_STREQ(older, L"true/pm");
}

TEST_F(DisplayScaleTest, OpensAtTheDisplayScale) {
    const UINT dpi = DisplayDpi();
    // The test command runs this suite again with the display at 150 %.
    if (const char* wanted = std::getenv("REGISTER_TEST_DPI")) {
        ASSERT_EQ(dpi, static_cast<UINT>(std::atoi(wanted)));
    }
    Start();
    HWND form = HandleOf(Form1);
    RECT outer;
    GetWindowRect(form, &outer);
    EXPECT_NEAR(outer.left, At(213, dpi), 1.0);
    EXPECT_NEAR(outer.top, At(114, dpi), 1.0);
    if (dpi == 96) {
        EXPECT_EQ(outer.right - outer.left, 621);
        EXPECT_EQ(outer.bottom - outer.top, 541);
    }
    const SIZE layoutClient = LayoutClientSize();
    RECT client;
    GetClientRect(form, &client);
    EXPECT_NEAR(client.right, At(layoutClient.cx, dpi), 1.0);
    EXPECT_NEAR(client.bottom, At(layoutClient.cy, dpi), 1.0);
    ExpectControlsAt(dpi);
}

// Windows 8.1 has per-monitor scales but no GetDpiForWindow: the scale then
// comes from the window's monitor.
TEST_F(DisplayScaleTest, WithoutGetDpiForWindowTheMonitorsScaleIsTaken) {
    Start();
    EXPECT_EQ(MonitorDpiOf(HandleOf(Form1)), DisplayDpi());
}

TEST_F(DisplayScaleTest, LaysItselfOutAgainOnAMonitorOfAnotherScale) {
    Start();
    HWND form = HandleOf(Form1);
    // Twice the scale, a smaller one, then back where it started: nothing
    // may grow from one change to the next.
    for (UINT dpi : {192u, 120u, DisplayDpi()}) {
        SCOPED_TRACE(dpi);
        const RECT suggested{10, 20, 10 + static_cast<LONG>(At(621, dpi)),
                             20 + static_cast<LONG>(At(541, dpi))};
        SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ProcessEvents();
        RECT outer;
        GetWindowRect(form, &outer);
        EXPECT_TRUE(EqualRect(&outer, &suggested))
            << outer.left << "," << outer.top << " " << outer.right - outer.left << "x"
            << outer.bottom - outer.top;
        ExpectControlsAt(dpi);
    }
    // The window still works in its new font.
    EXPECT_TRUE(Add("7", "김", "20").empty());
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"김"}));
}

// The form deletes its font for a new one as it changes scale; the progress
// window, which may be showing then, goes on with a font made like it.
TEST_F(DisplayScaleTest, TheProgressWindowKeepsItsFontWhenTheFormChangesScale) {
    Start();
    const WorkNotice notice{"Student.dat 파일에 저장하고 있소.", "Student.dat", false};
    TProgressWindow progress(Application->Title(), notice, Form1);
    progress.Show();
    HWND window = FindWindowW(L"StudentRegisterProgress", nullptr);
    ASSERT_NE(window, nullptr);
    std::vector<HWND> texts;
    EnumChildWindows(window, NoteText, reinterpret_cast<LPARAM>(&texts));
    ASSERT_EQ(texts.size(), 2u);

    HWND form = HandleOf(Form1);
    const UINT dpi = DisplayDpi() * 2;
    const RECT suggested{10, 20, 10 + static_cast<LONG>(At(621, dpi)),
                         20 + static_cast<LONG>(At(541, dpi))};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    ProcessEvents();

    LOGFONTW formFont{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form, WM_GETFONT, 0, 0)),
                         sizeof(formFont), &formFont),
              0);
    for (HWND text : texts) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
        LOGFONTW logical{};
        ASSERT_NE(GetObjectW(font, sizeof(logical), &logical), 0) << "its font was deleted";
        EXPECT_STREQ(logical.lfFaceName, formFont.lfFaceName);
        EXPECT_NEAR(-logical.lfHeight, At(12, DisplayDpi()), 1.0);
    }
}

}  // namespace
