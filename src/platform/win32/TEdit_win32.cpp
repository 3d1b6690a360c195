/*
 * Puts a single-line edit box behind TEdit; the text is kept in the window alone, so Text reads it
 * from there and SetText replaces it there.
 */
#include "NativeControl_win32.h"
#include "TEdit.h"

TEdit::TEdit(TWinControl* parent)
    : TWinControl(parent,
                  std::make_unique<NativeControl>(CreateChild(
                      L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent))) {
    // No length limit: the edit control's default stops at 30000 characters.
    SendMessageW(Native().hwnd, EM_SETLIMITTEXT, 0, 0);
}

AnsiString TEdit::Text() const {
    return WindowText(Native().hwnd);
}

void TEdit::SetText(const AnsiString& text) {
    SetWindowTextW(Native().hwnd, Widen(text).c_str());
}
