#include "Dpi_win32.h"
#include "NativeControl_win32.h"
#include "TBitBtn.h"

namespace {

// The check mark and the cancel cross, drawn on the button's face colour at
// `dpi`: drawn at that size, never stretched, so their edges stay sharp.
HBITMAP DrawGlyph(Glyph glyph, UINT dpi) {
    // The shapes are laid out on an 18-pixel square at 96 DPI.
    auto at = [dpi](int layoutPixels) { return Scaled(layoutPixels, dpi); };
    const int size = at(18);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    const bool check = glyph == Glyph::CheckMark;
    HPEN pen = CreatePen(PS_SOLID, at(3), check ? RGB(0, 128, 0) : RGB(192, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    if (check) {
        const POINT mark[] = {{at(3), at(9)}, {at(7), at(14)}, {at(15), at(4)}};
        Polyline(dc, mark, 3);
    } else {
        MoveToEx(dc, at(4), at(4), nullptr);
        LineTo(dc, at(14), at(14));
        MoveToEx(dc, at(14), at(4), nullptr);
        LineTo(dc, at(4), at(14));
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
        HBITMAP drawn = glyph == Glyph::None ? nullptr : DrawGlyph(glyph, dpi);
        // Common controls 6 draw an image beside the caption.
        SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(drawn));
        if (bitmap) DeleteObject(bitmap);
        bitmap = drawn;
    }

    TBitBtn* button;
    Glyph glyph = Glyph::None;
    HBITMAP bitmap = nullptr;
};

NativeButton& Native(const TBitBtn* button) {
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
    NativeButton& native = ::Native(this);
    native.glyph = glyph;
    native.ShowGlyph(DpiOf(native.hwnd));
}

void TBitBtn::SetCancel(bool cancel) {
    cancel_ = cancel;
}

void TBitBtn::Click() {
    SendMessageW(Native().hwnd, BM_CLICK, 0, 0);
}
