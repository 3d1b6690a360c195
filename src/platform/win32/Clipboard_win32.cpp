// The clipboard on Windows: the text as CF_UNICODETEXT and, when given, the
// HTML in the registered "HTML Format", whose header of byte offsets lets a
// program find the fragment it pastes.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "Clipboard.h"
#include "Utf16.h"

namespace {

// Opened for this thread; another program may hold it for a moment.
bool OpenTheClipboard() {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(20);
    }
    return false;
}

// `bytes` in movable global memory, as SetClipboardData takes it.
HGLOBAL GlobalCopy(const void* bytes, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return nullptr;
    void* at = GlobalLock(memory);
    if (!at) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(at, bytes, size);
    GlobalUnlock(memory);
    return memory;
}

bool SetData(UINT format, const void* bytes, std::size_t size) {
    HGLOBAL memory = GlobalCopy(bytes, size);
    if (!memory) return false;
    if (SetClipboardData(format, memory)) return true;  // the clipboard owns it now
    GlobalFree(memory);
    return false;
}

// The "HTML Format" text: a header giving the byte offsets of the HTML and
// of the fragment within it, all UTF-8. The offsets are written with a fixed
// ten digits, so the header's length is known before they are.
std::string HtmlFormat(const std::string& html) {
    const std::string start = "<!--StartFragment-->";
    const std::string end = "<!--EndFragment-->";
    const std::size_t bodyAt = html.find("<body>");
    const std::size_t bodyEnd = html.rfind("</body>");
    const std::size_t fragmentAt = bodyAt == std::string::npos ? 0 : bodyAt + 6;
    const std::size_t fragmentEnd = bodyEnd == std::string::npos ? html.size() : bodyEnd;
    const std::string marked = html.substr(0, fragmentAt) + start +
                               html.substr(fragmentAt, fragmentEnd - fragmentAt) + end +
                               html.substr(fragmentEnd);
    const char format[] =
        "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\n"
        "StartFragment:%010zu\r\nEndFragment:%010zu\r\n";
    char header[160];
    const int headerSize = std::snprintf(header, sizeof header, format, std::size_t(0),
                                         std::size_t(0), std::size_t(0), std::size_t(0));
    const std::size_t htmlAt = static_cast<std::size_t>(headerSize);
    std::snprintf(header, sizeof header, format, htmlAt, htmlAt + marked.size(),
                  htmlAt + fragmentAt + start.size(),
                  htmlAt + fragmentAt + start.size() + (fragmentEnd - fragmentAt));
    return header + marked;
}

}  // namespace

bool PutOnClipboard(const std::string& text, const std::string& html) {
    if (!OpenTheClipboard()) return false;
    bool put = EmptyClipboard() != 0;
    const std::wstring wide = Widen(text);
    put = put && SetData(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (put && !html.empty()) {
        const UINT htmlFormat = RegisterClipboardFormatW(L"HTML Format");
        const std::string data = HtmlFormat(html);
        put = htmlFormat != 0 && SetData(htmlFormat, data.c_str(), data.size() + 1);
    }
    CloseClipboard();
    return put;
}

std::optional<std::string> ClipboardText() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenTheClipboard()) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
            // Up to the terminating NUL, never past the memory's size.
            const std::size_t most = GlobalSize(memory) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < most && wide[length] != L'\0') ++length;
            text = Narrow(wide, static_cast<int>(length));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}
