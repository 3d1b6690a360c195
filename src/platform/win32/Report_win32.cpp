#include <cstdio>

#include "Application.h"
#include "NativeControl_win32.h"
#include "Report.h"

void ReportUnattended(const AnsiString& text) {
    OutputDebugStringW((Widen(text) + L"\n").c_str());
    // Appended, never truncated: the last session's lines stay until the
    // user removes the file.
    const std::wstring log = Widen(Application->Title()) + L".log";
    if (FILE* file = _wfopen(log.c_str(), L"ab")) {
        std::fprintf(file, "%s\r\n", text.c_str());
        std::fclose(file);
    }
}
