// Code page 949 through the system's converters, whatever the system's own
// code page is.
#include <windows.h>

#include <cstring>

#include "Cp949.h"
#include "Cp949Fallback.h"
#include "Utf16.h"

namespace {

const UINT kCodePage = 949;

// Bytes to UTF-16, refusing anything the code page does not define.
bool DecodeStrict(const char* bytes, int size, std::wstring& out) {
    const int length =
        MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (length <= 0) return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length));
    MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, &out[start], length);
    return true;
}

}  // namespace

bool Cp949Available() {
    return IsValidCodePage(kCodePage) != FALSE;
}

std::optional<std::string> EncodeCp949(std::string_view utf8) {
    if (!Cp949Available()) return EncodeAsciiOnly(utf8);
    bool valid = false;
    const std::wstring wide = Widen(utf8, &valid);
    if (!valid) return std::nullopt;
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                           nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, &bytes[0], length,
                        nullptr, &usedDefault);
    if (usedDefault) return std::nullopt;
    // No best-fit stand-ins: the bytes must read back as exactly the text given.
    if (DecodeCp949(bytes.data(), bytes.size()) != utf8) return std::nullopt;
    return bytes;
}

std::string DecodeCp949(const char* bytes, std::size_t size) {
    const void* nul = std::memchr(bytes, '\0', size);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
    std::wstring wide;
    // The whole text at once when it is all valid; else character by character,
    // with U+FFFD for each byte that starts no character. Windows reads the
    // single bytes 0x80 and 0xFF as characters of their own; they are none in
    // code page 949, and the Linux converter agrees.
    const bool strayBytes =
        std::memchr(bytes, '\x80', length) || std::memchr(bytes, '\xFF', length);
    if (length == 0 || (!strayBytes && DecodeStrict(bytes, static_cast<int>(length), wide))) {
        return Narrow(wide.data(), static_cast<int>(wide.size()));
    }
    wide.clear();
    for (std::size_t i = 0; i < length;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            wide.push_back(static_cast<wchar_t>(byte));
            ++i;
        } else if (Cp949CharLength(byte) == 2 && i + 1 < length &&
                   DecodeStrict(bytes + i, 2, wide)) {
            i += 2;
        } else {
            wide.push_back(0xFFFD);
            ++i;
        }
    }
    return Narrow(wide.data(), static_cast<int>(wide.size()));
}
