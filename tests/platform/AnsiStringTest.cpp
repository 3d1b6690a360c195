/*
 * Checks AnsiString as an integer reader, as a number formatter and as a plain byte string. The
 * integer rules are a table of texts, each read with two fallbacks, since ToIntDef reports a
 * refusal only by returning the fallback it was given. Numbers turned into text are read back
 * through the same ToIntDef, so both directions must agree. The remaining tests cover empty
 * values, however they are made, and joining, where the operands must survive and lengths count
 * bytes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "AnsiString.h"

namespace {

struct IntCase {
    const char* text;
    bool valid;
    int value;  // only when valid
};

TEST(AnsiStringTest, ToIntDef) {
    // Decimal texts are held to the range of int, but hexadecimal ones to 32 bits, taken as a bit
    // pattern: "2147483648" is refused, while "$80000000" gives INT_MIN and "$FFFFFFFF" gives -1.
    // Leading zeros do not count towards either limit, so "$0000000000FFFFFFFF" is still -1, but
    // "$100000000" needs a 33rd bit and is refused.
    const IntCase cases[] = {
        // Decimal.
        {"0", true, 0},
        {"42", true, 42},
        {"+5", true, 5},
        {"-5", true, -5},
        {"-0", true, 0},
        {"007", true, 7},
        {"-007", true, -7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"00000000002147483647", true, INT_MAX},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"4294967296", false, 0},
        {"99999999999999999999999999999999", false, 0},
        {"-99999999999999999999999999999999", false, 0},
        {"1e3", false, 0},
        {"4.2", false, 0},
        {"1,000", false, 0},
        {"abc", false, 0},
        {"42abc", false, 0},
        {"\xD9\xA3", false, 0},      // ARABIC-INDIC DIGIT THREE
        {"\xEF\xBC\x95", false, 0},  // FULLWIDTH DIGIT FIVE

        // Signs.
        {"+", false, 0},
        {"-", false, 0},
        {"- 5", false, 0},
        {"+-5", false, 0},
        {"--5", false, 0},
        {" -5", true, -5},

        // Blanks: leading spaces only.
        {"", false, 0},
        {"   ", false, 0},
        {" 42", true, 42},
        {"     42", true, 42},
        {"42 ", false, 0},
        {"4 2", false, 0},
        {"42\n", false, 0},
        {"42\r\n", false, 0},
        {"\t42", false, 0},
        {" \t42", false, 0},
        {"\n42", false, 0},

        // Hexadecimal, every prefix and either case.
        {"$2A", true, 42},
        {"$2a", true, 42},
        {"x2a", true, 42},
        {"X2A", true, 42},
        {"0x2A", true, 42},
        {"0X2a", true, 42},
        {"  $2A", true, 42},
        {"$0", true, 0},
        {"0x0", true, 0},
        {"$7FFFFFFF", true, INT_MAX},
        {"$80000000", true, INT_MIN},
        {"$FFFFFFFF", true, -1},
        {"0xfffffffe", true, -2},
        {"$000000001", true, 1},
        {"$0000000000FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"$123456789", false, 0},
        {"$", false, 0},
        {"x", false, 0},
        {"0x", false, 0},
        {"0X", false, 0},
        {"$G", false, 0},
        {"$2A ", false, 0},
        {"$ 2A", false, 0},
        {"0x 2A", false, 0},
        {"-$1", false, 0},
        {"+0x1", false, 0},
        {"-x1", false, 0},
        {"$-1", false, 0},
        {"0$1", false, 0},
        {"00x1", false, 0},
        {"2A", false, 0},
        {"h2A", false, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // Two different fallbacks tell a parsed value from the fallback even
        // when the value happens to equal one of them.
        int expectedA = c.valid ? c.value : 0;
        int expectedB = c.valid ? c.value : -77;
        // "0" must give 0 from both calls, while "abc" must give 0 and then -77; with the first
        // call alone the two would look the same.
        EXPECT_EQ(AnsiString(c.text).ToIntDef(0), expectedA);
        EXPECT_EQ(AnsiString(c.text).ToIntDef(-77), expectedB);
    }
}

TEST(AnsiStringTest, ToIntDefDoesNotStopAtEmbeddedNul) {
    std::string text("42");
    // Appended as a single character, because a literal with a NUL inside would be cut there on
    // its way into the string. The text is four bytes long, and a reader that stopped at the NUL
    // would give 42 instead of the fallback.
    text += '\0';
    text += "7";
    EXPECT_EQ(AnsiString(text).ToIntDef(-1), -1);
}

TEST(AnsiStringTest, FromInt) {
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1000, "1000"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        AnsiString text(c.value);
        EXPECT_STREQ(text.c_str(), c.text);
        // The fallback always differs from the value, 1 for 0 and 0 for the rest, so a refused
        // text cannot pass as a parsed one.
        EXPECT_EQ(text.ToIntDef(c.value == 0 ? 1 : 0), c.value) << c.text;
    }
}

TEST(AnsiStringTest, Empty) {
    const AnsiString empties[] = {AnsiString(), AnsiString(""), AnsiString(std::string()),
                                  AnsiString(static_cast<const char*>(nullptr))};
    for (const AnsiString& text : empties) {
        // An empty text still has to give a real pointer to a terminator, even when it was made
        // from a null one.
        ASSERT_NE(text.c_str(), nullptr);
        EXPECT_STREQ(text.c_str(), "");
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(text.Length(), 0);
    }
}

TEST(AnsiStringTest, Concatenation) {
    AnsiString name("\xEA\xB9\x80");  // 김
    AnsiString line = AnsiString("No. ") + AnsiString(12) + ": " + name;
    EXPECT_EQ(line.str(), "No. 12: \xEA\xB9\x80");
    // Bytes, not characters: eight for "No. 12: " and three for the one Hangul syllable in UTF-8.
    EXPECT_EQ(line.Length(), 11);

    // The left operand is taken by value: it must stay as it was.
    AnsiString left("ab");
    AnsiString joined = left + AnsiString("cd");
    EXPECT_EQ(left, AnsiString("ab"));
    EXPECT_EQ(joined, AnsiString("abcd"));

    AnsiString grown("x");
    grown += AnsiString();
    EXPECT_EQ(grown, AnsiString("x"));
    // Source and target are the same object here, so the append must add the old contents exactly
    // once, even if the buffer moves as it grows.
    grown += grown;
    EXPECT_EQ(grown, AnsiString("xx"));
}

}  // namespace
