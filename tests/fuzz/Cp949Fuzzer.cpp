// Any bytes through the code page 949 codec of record names. Decoding reads
// only the field it is given and always gives UTF-8; bytes that decode with
// nothing replaced encode back to themselves; and whatever text the encoder
// accepts decodes back to that text.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Cp949.h"
#include "Require.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence that `lead` starts; 0 when it starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;  // a continuation byte, or the lead of an overlong form
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// Well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + length > text.size()) return false;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so a read past the field is caught.
    const auto field = std::make_unique<char[]>(size);
    if (size > 0) std::memcpy(field.get(), data, size);

    // The bytes as a stored name.
    const std::string text = DecodeCp949(field.get(), size);
    Require(IsUtf8(text), "decoding gives well-formed UTF-8");
    if (text.find(kReplacement) == std::string::npos) {
        const std::string_view stored(field.get(), strnlen(field.get(), size));
        const std::optional<std::string> bytes = EncodeCp949(text);
        Require(bytes.has_value(), "text decoded from code page 949 can be encoded again");
        Require(*bytes == stored, "bytes that decode cleanly encode back to themselves");
    }

    // The same bytes as a typed name.
    const std::string_view typed(field.get(), size);
    if (typed.find('\0') != std::string_view::npos) return 0;
    if (const std::optional<std::string> bytes = EncodeCp949(typed)) {
        Require(IsUtf8(typed), "only well-formed UTF-8 is encoded");
        Require(DecodeCp949(bytes->data(), bytes->size()) == typed,
                "what the encoder accepts decodes back to the same text");
    }
    return 0;
}
