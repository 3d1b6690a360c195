#include "Application.h"
#include "Dialogs.h"
#include "NativeControl_win32.h"
#include "Report.h"

namespace {

// The box belongs to the active window, which stays disabled while it shows.
int Box(const AnsiString& text, UINT type) {
    return MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(Application->Title()).c_str(),
                       type);
}

}  // namespace

void ShowMessage(const AnsiString& text) {
    if (Application->Unattended()) {
        ReportUnattended(text);
        return;
    }
    if (Application->Terminated()) return;
    Box(text, MB_OK);
}

bool AskYesNo(const AnsiString& text) {
    if (Application->Terminated() || Application->Unattended()) return false;
    // Without a Cancel button the box takes neither Esc nor its close box.
    return Box(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
