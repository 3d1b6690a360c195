/*
 * Copies text character by character, replacing control characters and malformed bytes with
 * escapes of plain ASCII.
 */
#include "Printable.h"

#include "Utf8.h"

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    if (byte == '\n') {
        out += "\\n";
    } else if (byte == '\r') {
        out += "\\r";
    } else if (byte == '\t') {
        out += "\\t";
    } else {
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text.substr(at), c);
        if (length == 0 || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            // Only one byte is escaped per turn. U+0085 is C2 85: C2 is escaped first, then 85,
            // which starts no character by itself, giving \xC2\x85.
            AppendEscaped(out, static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        out.append(text.data() + at, length);
        at += length;
    }
    return out;
}
