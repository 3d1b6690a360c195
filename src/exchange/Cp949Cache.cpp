/*
 * Converts between code page 949 and UTF-8 by looking each character up in one of two tables.
 * DecodedChar and EncodedChar ask the codec the first time a character is met and fill its entry;
 * Decode, Encode and AppendChar join the remembered bytes. Lookups write to the tables, so threads
 * sharing one object need a lock.
 */
#include "Cp949Cache.h"

#include <algorithm>
#include <cstring>

#include "Cp949.h"
#include "Utf8.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

// Room for 256 single bytes, then a row of 256 trail bytes for each of the 126 lead bytes 0x81 to
// 0xFE.
Cp949Cache::Cp949Cache() : decoded_(256 + 126 * 256), encoded_(0x10000) {}

const Cp949Cache::Known& Cp949Cache::DecodedChar(const char* bytes, std::size_t length) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    // The bytes B0 A1 land at 256 + 47 * 256 + 161 = 12449. With length 2, a first byte outside
    // 0x81 to 0xFE would index outside the table.
    Known& known =
        length == 1 ? decoded_[first]
                    : decoded_[256 + (first - 0x81) * 256 + static_cast<unsigned char>(bytes[1])];
    if (known.state == 0) {
        const std::string text = DecodeCp949(bytes, length);
        // A character of its own: no replacement, and three bytes at most.
        const bool converts =
            !text.empty() && text.size() <= 3 && text.find(kReplacement) == std::string::npos;
        // A failure is remembered too, so the same bad bytes reach the codec only once.
        known.state = converts ? 1 : 2;
        known.length = converts ? static_cast<std::uint8_t>(text.size()) : 0;
        if (converts) std::memcpy(known.bytes.data(), text.data(), text.size());
    }
    return known;
}

std::string Cp949Cache::Decode(const char* bytes, std::size_t size, bool& valid) {
    // The name ends at its first NUL, or at `size` when it fills the field and has none.
    const std::size_t end = std::find(bytes, bytes + size, '\0') - bytes;
    std::string text;
    valid = true;
    // As the codec reads: a lead byte and the byte after it form a character,
    // or the lead byte alone is replaced and reading goes on after it.
    for (std::size_t at = 0; at < end;) {
        const std::size_t length = Cp949CharLength(static_cast<unsigned char>(bytes[at]));
        // A lead byte in the last place has no trail byte to read; it is replaced instead of
        // reading past the end.
        if (at + length <= end) {
            const Known& known = DecodedChar(bytes + at, length);
            if (known.state == 1) {
                text.append(known.bytes.data(), known.length);
                at += length;
                continue;
            }
        }
        text += kReplacement;
        valid = false;
        ++at;
    }
    return text;
}

const Cp949Cache::Known& Cp949Cache::EncodedChar(char32_t c, std::string_view utf8) {
    // Encode has already turned away anything above U+FFFF, the last index here.
    Known& known = encoded_[c];
    if (known.state == 0) {
        const std::optional<std::string> bytes = EncodeCp949(utf8);
        const bool converts = bytes && !bytes->empty() && bytes->size() <= 2;
        known.state = converts ? 1 : 2;
        known.length = converts ? static_cast<std::uint8_t>(bytes->size()) : 0;
        if (converts) std::memcpy(known.bytes.data(), bytes->data(), bytes->size());
    }
    return known;
}

std::optional<std::string> Cp949Cache::Encode(std::string_view utf8) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8.substr(at), c);
        // Malformed UTF-8 and characters beyond U+FFFF: the codec decides,
        // for the whole text (it refuses them).
        if (length == 0 || c > 0xFFFF) return EncodeCp949(utf8);
        const Known& known = EncodedChar(c, utf8.substr(at, length));
        // One character that does not convert refuses the whole text; the bytes gathered so far
        // are dropped.
        if (known.state != 1) return std::nullopt;
        bytes.append(known.bytes.data(), known.length);
        at += length;
    }
    return bytes;
}

bool Cp949Cache::AppendChar(const char* bytes, std::size_t length, std::string& text) {
    const Known& known = DecodedChar(bytes, length);
    if (known.state != 1) return false;
    text.append(known.bytes.data(), known.length);
    return true;
}
