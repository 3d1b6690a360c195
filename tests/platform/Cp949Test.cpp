#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Cp949.h"

namespace {

// Record names as they are written and read: UTF-8 text and its CP949 bytes.
struct CodecCase {
    const char* utf8;
    const char* cp949;
};

const CodecCase kCodecCases[] = {
    {"", ""},
    {"Kim 42", "Kim 42"},
    {"\xEA\xB0\x80", "\xB0\xA1"},                                          // 가
    {"\xEA\xB9\x80", "\xB1\xE8"},                                          // 김
    {"\xED\x95\x99\xEB\xB2\x88", "\xC7\xD0\xB9\xF8"},                      // 학번
    {"\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98", "\xB1\xE8\xC3\xB6\xBC\xF6"},  // 김철수
    {"\xEB\x98\xA0", "\x8C\x63"},                                          // 똠, outside KS X 1001
    {"\xEC\xBA\x9A", "\xB0\x41"},  // 캚, trail byte in ASCII range
    {"\xE3\x84\xB1", "\xA4\xA1"},  // ㄱ (compatibility jamo)
    {"\xE4\xB8\xAD", "\xF1\xE9"},  // 中
    {"\xE2\x82\xAC", "\xA2\xE6"},  // €, added to CP949 late
    {"\xEA\xB9\x80 A-1", "\xB1\xE8 A-1"},
};

TEST(Cp949Test, Encode) {
    for (const CodecCase& c : kCodecCases) {
        SCOPED_TRACE(c.utf8);
        std::optional<std::string> bytes = EncodeCp949(c.utf8);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, c.cp949);
    }
}

TEST(Cp949Test, Decode) {
    for (const CodecCase& c : kCodecCases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(DecodeCp949(c.cp949, std::strlen(c.cp949)), c.utf8);
    }
}

TEST(Cp949Test, EncodeRefuses) {
    const char* refused[] = {
        "\xF0\x9F\x98\x80",      // emoji
        "Kim \xF0\x9F\x98\x80",  // the good part is not kept either
        "\xC3\xA9",              // é
        "\xE4\xB8\x82",          // 丂, a Hanja CP949 lacks
        "\xE0\xB8\x83",          // Thai
        "\xE1\x84\x80",          // conjoining jamo
        "\xE2\x82\xA9",          // ₩ (only the fullwidth sign exists)
        "\xFF",                  // never valid UTF-8
        "\x80",                  // stray continuation byte
        "\xEA\xB0",              // 가 cut short
        "Kim \xEA",              // cut short at the end
        "\xC0\x80",              // overlong NUL
        "\xED\xA0\x80",          // surrogate
        "\xB0\xA1",              // CP949 bytes, not UTF-8
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(EncodeCp949(text).has_value());
    }
}

TEST(Cp949Test, EncodeLongText) {
    // Longer than any single conversion step, so the output is built in pieces.
    std::string text;
    std::string expected;
    for (int i = 0; i < 1000; i++) {
        text += "\xEA\xB9\x80x";
        expected += "\xB1\xE8x";
    }
    std::optional<std::string> bytes = EncodeCp949(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, expected);
    EXPECT_EQ(DecodeCp949(bytes->data(), bytes->size()), text);
}

TEST(Cp949Test, DecodeStopsAtNul) {
    const char field[] = "\xB1\xE8\0\xB0\xA1 junk";
    EXPECT_EQ(DecodeCp949(field, sizeof(field)), "\xEA\xB9\x80");
    EXPECT_EQ(DecodeCp949(field, 0), "");
    EXPECT_EQ(DecodeCp949("\0\xB1\xE8", 3), "");
}

TEST(Cp949Test, DecodeStopsAtSize) {
    // A full field with no NUL, allocated to its exact size: a read of the
    // byte after it is caught by ASan or valgrind.
    std::vector<char> field(100);
    for (size_t i = 0; i < field.size(); i += 2) {
        field[i] = '\xB0';
        field[i + 1] = '\xA1';
    }
    std::string expected;
    for (int i = 0; i < 50; i++) expected += "\xEA\xB0\x80";
    EXPECT_EQ(DecodeCp949(field.data(), field.size()), expected);

    // A shorter size ignores the valid bytes after it.
    EXPECT_EQ(DecodeCp949(field.data(), 4), "\xEA\xB0\x80\xEA\xB0\x80");
    // Cut in the middle of a character: the lead byte alone is unreadable.
    EXPECT_EQ(DecodeCp949(field.data(), 3), "\xEA\xB0\x80\xEF\xBF\xBD");
}

TEST(Cp949Test, DecodeReplacesBadBytes) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"\xFF", "\xEF\xBF\xBD"},
        {"\x80", "\xEF\xBF\xBD"},
        {"A\xFF"
         "B",
         "A\xEF\xBF\xBD"
         "B"},
        {"\xFF\xB1\xE8", "\xEF\xBF\xBD\xEA\xB9\x80"},
        {"\xB1\xE8\xB0", "\xEA\xB9\x80\xEF\xBF\xBD"},  // lead byte at the end
        {"\xB0 Kim", "\xEF\xBF\xBD Kim"},              // lead + invalid trail
        {"\xB0\x0A\xB1\xE8", "\xEF\xBF\xBD\n\xEA\xB9\x80"},
        {"\xFF\xFF\xB0", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        // A pair the converter steps over before it reports it: still one
        // replacement per byte, and nothing read or lost past it.
        {"\xA2\xE8", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xA2\xE8"
         "A",
         "\xEF\xBF\xBD\xEF\xBF\xBD"
         "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DecodeCp949(c.bytes, std::strlen(c.bytes)), c.utf8);
    }
}

std::string Utf8Of(char32_t cp) {
    // Only three-byte code points are needed here.
    std::string s;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

TEST(Cp949Test, AllHangulSyllablesRoundTrip) {
    // Every syllable a name can hold, one at a time so a failure names it.
    for (char32_t cp = 0xAC00; cp <= 0xD7A3; cp++) {
        std::string text = Utf8Of(cp);
        std::optional<std::string> bytes = EncodeCp949(text);
        ASSERT_TRUE(bytes.has_value()) << "U+" << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(bytes->size(), 2u) << "U+" << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(DecodeCp949(bytes->data(), bytes->size()), text)
            << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

}  // namespace
