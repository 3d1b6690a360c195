/*
 * Reads a window's wide text and returns it narrowed.
 */
#include <vector>

#include "NativeControl_win32.h"

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(hwnd, buffer.data(), length + 1);
    // `copied` leaves out the terminating null and can be less than `length`.
    return Narrow(buffer.data(), copied);
}
