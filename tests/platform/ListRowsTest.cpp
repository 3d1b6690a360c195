// The compact row store behind the list view: texts, sub-items and data stay
// with their rows through appends, edits and removals, and names kept as
// code page 949 bytes read back as their text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListRows.h"

namespace {

using Encoding = ListRows::Encoding;

// 김철수 (Kim Cheolsu).
const char kKimUtf8[] = "\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98";
const char kKimCp949[] = "\xB1\xE8\xC3\xB6\xBC\xF6";

// One row per name: the name as caption, its index as data, and as many
// sub-items as the row's index.
ListRows RowsOf(const std::vector<std::string>& names) {
    ListRows rows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int row = rows.Count();
        rows.Append();
        rows.SetText(row, 0, names[i], Encoding::Utf8);
        rows.SetData(row, static_cast<std::intptr_t>(i));
        for (std::size_t k = 0; k < i; ++k) rows.AddSubItem(row, names[i] + std::to_string(k));
    }
    return rows;
}

std::vector<std::string> Captions(const ListRows& rows) {
    std::vector<std::string> captions;
    for (int row = 0; row < rows.Count(); ++row) captions.push_back(rows.Text(row, 0));
    return captions;
}

TEST(ListRowsTest, StoredNamesReadBackAsTheirText) {
    // A name field is 100 bytes: it ends at its NUL, or at its end when it has none.
    std::string field(100, '\0');
    field.replace(0, 6, kKimCp949);
    field[7] = 'X';  // after the NUL: not part of the name
    const std::string full(100, 'N');

    ListRows rows;
    for (const std::string& bytes : {field, full}) {
        rows.Append();
        rows.SetText(rows.Count() - 1, 0, bytes, Encoding::Cp949);
    }
    rows.Append();
    rows.SetText(2, 0, kKimUtf8, Encoding::Utf8);

    EXPECT_EQ(Captions(rows), (std::vector<std::string>{kKimUtf8, full, kKimUtf8}));
}

TEST(ListRowsTest, EditingACaptionChangesOnlyThatRow) {
    ListRows rows;
    for (int i = 0; i < 2; ++i) {
        rows.Append();
        rows.SetText(i, 0, kKimCp949, Encoding::Cp949);
        rows.AddSubItem(i, "20");
    }
    rows.SetText(1, 0, "Edited", Encoding::Utf8);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{kKimUtf8, "Edited"}));
    EXPECT_EQ(rows.Text(1, 1), "20");
}

TEST(ListRowsTest, SubItemsBelongToTheirRow) {
    const ListRows rows = RowsOf({"a", "b", "c"});
    struct Case {
        int row;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, ""},  // a row without that sub-item
        {1, 1, "b0"}, {1, 2, ""}, {2, 1, "c0"}, {2, 2, "c1"}, {2, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(rows.Text(c.row, c.column), c.text);
    }
    EXPECT_EQ(rows.SubItemCount(0), 0);
    EXPECT_EQ(rows.SubItemCount(2), 2);
}

TEST(ListRowsTest, ErasedRowTakesItsTextsAndDataAndLaterRowsMoveUp) {
    ListRows rows = RowsOf({"a", "b", "c", "d"});
    rows.Erase(1);
    EXPECT_EQ(Captions(rows), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(rows.Data(1), 2);
    EXPECT_EQ(rows.SubItemCount(1), 2);
    EXPECT_EQ(rows.Text(2, 3), "d2");

    rows.Erase(2);
    rows.Erase(0);
    EXPECT_EQ(Captions(rows), std::vector<std::string>{"c"});

    // Emptied, the list starts over.
    rows.Erase(0);
    rows.Reserve(3);
    rows.Append();
    rows.AddSubItem(0, "x");
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Text(0, 0), "");
    EXPECT_EQ(rows.Text(0, 1), "x");
    EXPECT_EQ(rows.Data(0), 0);
}

}  // namespace
