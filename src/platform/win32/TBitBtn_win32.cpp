#include "Dpi_win32.h"
#include "GlyphShape.h"
#include "NativeControl_win32.h"
#include "TBitBtn.h"

namespace {

// A glyph drawn on the button's face colour at `dpi`: drawn at that size,
// never stretched, so its edges stay sharp.
HBITMAP DrawGlyph(const GlyphShape& shape, UINT dpi) {
    auto at = [dpi](int layoutPixels) { return Scaled(layoutPixels, dpi); };
    const int size = at(kGlyphSize);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    // A solid pen wider than a pixel ends and joins round, as the shape asks.
    HPEN pen = CreatePen(PS_SOLID, at(shape.penWidth), RGB(shape.red, shape.green, shape.blue));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (int s = 0; s < shape.strokeCount; ++s) {
        const GlyphStroke& stroke = shape.strokes[s];
        POINT points[3];
        for (int p = 0; p < stroke.count; ++p) {
            points[p] = {at(stroke.points[p].x), at(stroke.points[p].y)};
        }
        Polyline(dc, points, stroke.count);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return bitmap;
}

struct NativeButton : NativeControl {
    NativeButton(HWND hwnd, TBitBtn* button) : NativeControl(hwnd), button(button) {}
    ~NativeButton() override {
        if (bitmap) DeleteObject(bitmap);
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
        HBITMAP drawn = shape ? DrawGlyph(*shape, dpi) : nullptr;
        // Common controls 6 draw an image beside the caption.
        SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(drawn));
        if (bitmap) DeleteObject(bitmap);
        bitmap = drawn;
    }

    TBitBtn* button;
    Glyph glyph = Glyph::None;
    HBITMAP bitmap = nullptr;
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
