#pragma once

#include <optional>
#include <string>

// The system clipboard, as the window shares rows with other programs.

// Puts `text` (UTF-8) on the clipboard, and with it `html` (UTF-8, an HTML
// fragment such as a table; none when empty) for programs that paste
// formatted text, in place of what it held. False when the clipboard could
// not be had (another program holding it, say).
bool PutOnClipboard(const std::string& text, const std::string& html = {});

// The plain text on the clipboard, UTF-8; none when it holds no text or
// cannot be read.
std::optional<std::string> ClipboardText();
