#include "NativeControl_win32.h"
#include "TBitBtn.h"

namespace {

struct NativeButton : NativeControl {
    NativeButton(HWND hwnd, TBitBtn* button) : NativeControl(hwnd), button(button) {}
    ~NativeButton() override {
        if (glyph) DeleteObject(glyph);
    }

    void Command(WORD code) override {
        if (code == BN_CLICKED && button->OnClick) button->OnClick(button);
    }

    TBitBtn* button;
    HBITMAP glyph = nullptr;
};

// The check mark and the cancel cross, drawn on the button's face colour.
HBITMAP DrawGlyph(Glyph glyph) {
    const int size = 18;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    const bool check = glyph == Glyph::CheckMark;
    HPEN pen = CreatePen(PS_SOLID, 3, check ? RGB(0, 128, 0) : RGB(192, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    if (check) {
        const POINT mark[] = {{3, 9}, {7, 14}, {15, 4}};
        Polyline(dc, mark, 3);
    } else {
        MoveToEx(dc, 4, 4, nullptr);
        LineTo(dc, 14, 14);
        MoveToEx(dc, 14, 4, nullptr);
        LineTo(dc, 4, 14);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return bitmap;
}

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
    HBITMAP bitmap = glyph == Glyph::None ? nullptr : DrawGlyph(glyph);
    // Common controls 6 draw an image beside the caption.
    SendMessageW(native.hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    if (native.glyph) DeleteObject(native.glyph);
    native.glyph = bitmap;
}

void TBitBtn::SetCancel(bool cancel) {
    cancel_ = cancel;
}

void TBitBtn::Click() {
    SendMessageW(Native().hwnd, BM_CLICK, 0, 0);
}
