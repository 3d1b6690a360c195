// Win32 paints on request: UpdateWindow sends WM_PAINT at once.
// windows.h, through NativeControl_win32.h, must come before commctrl.h.
#include "NativeControl_win32.h"

#include "ListPainted.h"
#include "TForm.h"
#include "TListView.h"

namespace {

void PaintNow(TListView* list) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    UpdateWindow(list->Native().hwnd);
}

}  // namespace

void ShowAndPaint(TForm* form, TListView* list) {
    form->Show();
    PaintNow(list);
}

void ProcessUntilPainted(TListView* list) {
    PaintNow(list);
}
