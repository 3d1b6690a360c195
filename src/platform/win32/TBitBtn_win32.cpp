#include <cstdint>
#include <vector>

#include "Dpi_win32.h"
#include "GlyphShape.h"
#include "NativeControl_win32.h"
#include "TBitBtn.h"

namespace {

// How much finer a glyph is stroked before it is reduced to its size: its
// edges then fade into the button rather than step.
constexpr int kFineness = 4;

// How much of each pixel of a `size` square the strokes cover (0 to 255).
// GDI draws no alpha, so the strokes are drawn white on black, kFineness
// times as large, and each block of pixels averaged.
std::vector<BYTE> StrokeCoverage(const GlyphShape& shape, UINT dpi, int size) {
    const int fine = size * kFineness;
    auto at = [dpi](int layoutPixels) { return Scaled(layoutPixels * kFineness, dpi); };
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = fine;
    info.bmiHeader.biHeight = -fine;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<BYTE> coverage(static_cast<std::size_t>(size) * size, 0);
    if (!canvas) return coverage;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, canvas);
    // A solid pen wider than a pixel ends and joins round, as the shape asks.
    HPEN pen = CreatePen(PS_SOLID, at(shape.penWidth), RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (int s = 0; s < shape.strokeCount; ++s) {
        const GlyphStroke& stroke = shape.strokes[s];
        POINT points[3];
        for (int p = 0; p < stroke.count; ++p) {
            points[p] = {at(stroke.points[p].x), at(stroke.points[p].y)};
        }
        Polyline(dc, points, stroke.count);
    }
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned sum = 0;
            for (int fy = 0; fy < kFineness; ++fy) {
                for (int fx = 0; fx < kFineness; ++fx) {
                    sum += pixels[(y * kFineness + fy) * fine + x * kFineness + fx] & 0xFF;
                }
            }
            coverage[static_cast<std::size_t>(y) * size + x] =
                static_cast<BYTE>(sum / (kFineness * kFineness));
        }
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(canvas);
    return coverage;
}

// A glyph at `dpi` as an icon of 32-bit pixels: the pen's colour with the
// strokes' coverage as its alpha, transparent around them, so that it shows
// on a button of any colour without a box. An icon, not a bitmap: a button
// draws a bitmap as it is, but blends an icon by its alpha, and either sits
// beside the caption.
HICON DrawGlyph(const GlyphShape& shape, UINT dpi) {
    const int size = Scaled(kGlyphSize, dpi);
    const std::vector<BYTE> coverage = StrokeCoverage(shape, dpi, size);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!colour) return nullptr;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const std::uint32_t rgb = (static_cast<std::uint32_t>(shape.red) << 16) |
                              (static_cast<std::uint32_t>(shape.green) << 8) | shape.blue;
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        pixels[i] = (static_cast<std::uint32_t>(coverage[i]) << 24) | rgb;
    }
    // With alpha in the colour bitmap the mask is not used, but must be there.
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO parts{};
    parts.fIcon = TRUE;
    parts.hbmMask = mask;
    parts.hbmColor = colour;
    HICON icon = CreateIconIndirect(&parts);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

struct NativeButton : NativeControl {
    NativeButton(HWND hwnd, TBitBtn* button) : NativeControl(hwnd), button(button) {}
    ~NativeButton() override {
        if (icon) DestroyIcon(icon);
    }

    void Command(WORD code) override {
        if (code == BN_CLICKED && button->OnClick) button->OnClick(button);
    }

    void ScaleTo(UINT dpi) override {
        NativeControl::ScaleTo(dpi);
        ShowGlyph(dpi);
    }

    void ShowGlyph(UINT dpi) {
        const GlyphShape* shape = ShapeOf(glyph);
        HICON drawn = shape ? DrawGlyph(*shape, dpi) : nullptr;
        // Common controls 6 draw the image beside the caption.
        SendMessageW(hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(drawn));
        if (icon) DestroyIcon(icon);
        icon = drawn;
    }

    TBitBtn* button;
    Glyph glyph = Glyph::None;
    HICON icon = nullptr;
};

NativeButton& NativeButtonOf(const TBitBtn* button) {
    return static_cast<NativeButton&>(button->Native());
}

}  // namespace

TBitBtn::TBitBtn(TWinControl* parent)
    : TWinControl(parent,
                  std::make_unique<NativeButton>(
                      CreateChild(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, parent), this)) {}

AnsiString TBitBtn::Caption() const {
    return WindowText(Native().hwnd);
}

void TBitBtn::SetCaption(const AnsiString& caption) {
    SetWindowTextW(Native().hwnd, Widen(caption).c_str());
}

void TBitBtn::SetGlyph(Glyph glyph) {
    NativeButton& native = NativeButtonOf(this);
    native.glyph = glyph;
    native.ShowGlyph(DpiOf(native.hwnd));
}

void TBitBtn::SetCancel(bool cancel) {
    cancel_ = cancel;
}

void TBitBtn::Click() {
    SendMessageW(Native().hwnd, BM_CLICK, 0, 0);
}
