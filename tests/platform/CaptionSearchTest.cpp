// Typing in a list: which row's caption begins with the typed text, with
// captions kept as code page 949 bytes (students' names) and as UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptionSearch.h"
#include "Cp949.h"
#include "ListRows.h"

namespace {

using Encoding = ListRows::Encoding;

struct Caption {
    std::string text;  // UTF-8
    Encoding stored;
};

// Code page 949 captions go in as their bytes, as a student's name does.
ListRows RowsOf(const std::vector<Caption>& captions) {
    ListRows rows;
    for (const Caption& caption : captions) {
        const int row = rows.Count();
        rows.Append();
        const std::string bytes =
            caption.stored == Encoding::Cp949 ? EncodeCp949(caption.text).value() : caption.text;
        rows.SetText(row, 0, bytes, caption.stored);
    }
    return rows;
}

TEST(CaptionSearchTest, FindsTheFirstCaptionThatBeginsWithTheText) {
    const ListRows rows = RowsOf({
        {"alice", Encoding::Cp949},   // 0
        {"Bob", Encoding::Cp949},     // 1
        {"carol", Encoding::Cp949},   // 2
        {"김철수", Encoding::Cp949},  // 3
        {"김영희", Encoding::Cp949},  // 4
        {"Carla", Encoding::Utf8},    // 5: an edited caption, kept as UTF-8
        {"갵", Encoding::Cp949},      // 6: bytes 81 61, the trail an ASCII 'a'
        {"갂", Encoding::Cp949},      // 7: bytes 81 41, the trail an ASCII 'A'
        {"Ａlpha", Encoding::Cp949},  // 8: a full-width letter
    });
    struct Case {
        const char* text;
        int start;
        int found;
    } cases[] = {
        {"c", 0, 2},       // the first from the start
        {"C", 3, 5},       // either case, in either encoding
        {"CAR", 0, 2},     // several letters
        {"carl", 0, 5},    //
        {"c", 6, 2},       // past the end and round again
        {"a", 1, 0},       // "alice" only: a full-width letter is another letter
        {"bob", 0, 1},     //
        {"bobby", 0, -1},  // longer than any caption
        {"김", 0, 3},      // a Hangul syllable
        {"김", 4, 4},      // from the row the search starts at
        {"김영", 0, 4},    // syllable by syllable
        {"철", 0, -1},     // not at the beginning
        {"기", 0, -1},     // part of a syllable is not the syllable
        {"갂", 0, 7},      // a second byte that looks like 'A' is not 'a'
        {"갵", 7, 6},      //
        {"Ａ", 0, 8},      //
        {"x", 0, -1},      // no match anywhere
        {"😀", 0, -1},      // nothing code page 949 can hold
        {"", 4, 4},        // an empty text: the start row
        {"a", 99, 0},      // a start past the rows: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindCaption(rows, c.text, c.start), c.found) << c.text << " from " << c.start;
    }
}

TEST(CaptionSearchTest, WholeCaptionsAndSearchesThatStopAtTheEnd) {
    const ListRows rows = RowsOf({{"bob", Encoding::Cp949},
                                  {"Bobby", Encoding::Utf8},
                                  {"박", Encoding::Cp949},
                                  {"bo", Encoding::Cp949}});
    EXPECT_EQ(FindCaption(rows, "BO", 0, {true, true}), 3);
    EXPECT_EQ(FindCaption(rows, "bobby", 0, {true, true}), 1);
    EXPECT_EQ(FindCaption(rows, "박", 0, {true, true}), 2);
    EXPECT_EQ(FindCaption(rows, "bob", 2, {false, false}), -1);
    EXPECT_EQ(FindCaption(rows, "bob", 2, {false, true}), 0);
    EXPECT_EQ(FindCaption(ListRows(), "a", 0), -1);
}

TEST(CaptionSearchTest, BytesThatFormNoCharacterAreFoundByWhatTheyShow) {
    ListRows rows;
    rows.Append();
    rows.SetText(0, 0, "ok", Encoding::Cp949);
    rows.Append();
    rows.SetText(1, 0, "\xFF\xFF", Encoding::Cp949);
    EXPECT_EQ(FindCaption(rows, rows.Text(1, 0), 0), 1);
    EXPECT_EQ(FindCaption(rows, "\xEF\xBF\xBD", 0), 1);
}

}  // namespace
