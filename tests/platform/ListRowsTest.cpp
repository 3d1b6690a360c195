// The compact row store behind the list view: texts, sub-items and data stay
// with their rows through appends, edits and removals, and names kept as
// code page 949 bytes read back as their text.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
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

// What a row should hold, kept in a plain vector to compare with.
struct ModelRow {
    std::int64_t key;
    std::intptr_t data;
    std::string caption;
    std::string age;
};

void ExpectRowsMatch(const ListRows& rows, const std::vector<ModelRow>& model) {
    ASSERT_EQ(rows.Count(), static_cast<int>(model.size()));
    for (int row = 0; row < rows.Count(); ++row) {
        const ModelRow& expected = model[static_cast<std::size_t>(row)];
        ASSERT_EQ(rows.Key(row), expected.key) << "row " << row;
        ASSERT_EQ(rows.Data(row), expected.data) << "row " << row;
        ASSERT_EQ(rows.Text(row, 0), expected.caption) << "row " << row;
        ASSERT_EQ(rows.Text(row, 1), expected.age) << "row " << row;
        ASSERT_EQ(rows.RowOfKey(expected.key), row);
    }
}

TEST(ListRowsTest, RowsStayRightThroughRemovalsEditsAndAppendsAcrossChunks) {
    // Enough rows for several chunks, every other one appended whole; keys
    // with gaps, one gap wider than a chunk's key range; then rows removed,
    // edited and appended at random.
    std::mt19937 random(7);
    ListRows rows;
    std::vector<ModelRow> model;
    std::int64_t key = 0;
    auto append = [&](std::int64_t gap) {
        key += gap;
        const int n = static_cast<int>(model.size());
        ModelRow row{key, -n * 3, n % 5 == 0 ? kKimUtf8 : "s" + std::to_string(n),
                     std::to_string(n % 90)};
        model.push_back(row);
        if (n % 2 == 1) {
            // Appended whole, as a long fill does; a stored name's field
            // has bytes after its NUL that are no part of it.
            std::string field(100, '\0');
            field.replace(0, 6, kKimCp949);
            field[7] = 'X';
            const ListRows::Cell cells[] = {n % 5 == 0
                                                ? ListRows::Cell{field, Encoding::Cp949}
                                                : ListRows::Cell{row.caption, Encoding::Utf8},
                                            {row.age, Encoding::Utf8}};
            rows.Append(key, row.data, cells, 2);
            EXPECT_EQ(rows.Stored(rows.Count() - 1, 0).bytes, n % 5 == 0 ? kKimCp949 : row.caption);
            return;
        }
        rows.Append(key);
        if (n % 5 == 0) {
            rows.SetText(rows.Count() - 1, 0, kKimCp949, Encoding::Cp949);
        } else {
            rows.SetText(rows.Count() - 1, 0, row.caption, Encoding::Utf8);
        }
        rows.AddSubItem(rows.Count() - 1, row.age);
        rows.SetData(rows.Count() - 1, row.data);
    };
    for (int i = 0; i < 10000; ++i) append(i == 5000 ? 100000 : 1 + static_cast<int>(random() % 3));
    ExpectRowsMatch(rows, model);

    for (int round = 0; round < 3000; ++round) {
        const int choice = static_cast<int>(random() % 4);
        if (choice < 2 && !model.empty()) {
            const int row = static_cast<int>(random() % model.size());
            rows.Erase(row);
            model.erase(model.begin() + row);
        } else if (choice == 2 && !model.empty()) {
            const int row = static_cast<int>(random() % model.size());
            const std::string caption = "edited " + std::to_string(round);
            rows.SetText(row, 0, caption, Encoding::Utf8);
            model[static_cast<std::size_t>(row)].caption = caption;
        } else {
            append(1);
        }
    }
    ExpectRowsMatch(rows, model);
    EXPECT_EQ(rows.RowOfKey(-1), -1);
    EXPECT_EQ(rows.RowOfKey(key + 1), -1);

    // Every row removed, from the front: the list is empty and starts over.
    while (rows.Count() > 0) rows.Erase(0);
    rows.Append();
    EXPECT_EQ(rows.Key(0), key + 1);
    EXPECT_EQ(rows.RowOfKey(key + 1), 0);
}

TEST(ListRowsTest, InsertedRowsGoWhereTheirKeysPutThem) {
    // Keys two apart, with one gap wider than a chunk's key range: rows fit
    // between any two, into full chunks, before the first and in the gap.
    std::mt19937 random(11);
    ListRows rows;
    std::vector<ModelRow> model;
    std::int64_t key = 10;
    for (int i = 0; i < 12000; ++i) {
        key += i == 6000 ? 200000 : 2;
        rows.Append(key);
        rows.SetText(rows.Count() - 1, 0, "r" + std::to_string(key), Encoding::Utf8);
        rows.AddSubItem(rows.Count() - 1, "a");
        const auto data = static_cast<std::intptr_t>(key * 3);
        rows.SetData(rows.Count() - 1, data);
        model.push_back({key, data, "r" + std::to_string(key), "a"});
    }
    auto insert = [&](std::int64_t at) {
        const int row = rows.Insert(at);
        rows.SetText(row, 0, "i" + std::to_string(at), Encoding::Utf8);
        rows.AddSubItem(row, "b");
        const auto data = static_cast<std::intptr_t>(-at);
        rows.SetData(row, data);
        const ModelRow added{at, data, "i" + std::to_string(at), "b"};
        const auto place = std::lower_bound(
            model.begin(), model.end(), at,
            [](const ModelRow& r, std::int64_t k) { return r.key < k; });
        EXPECT_EQ(row, place - model.begin()) << at;
        model.insert(place, added);
    };
    for (std::int64_t at : {std::int64_t{1}, std::int64_t{0}, std::int64_t{13}, key - 1,
                            model[6000].key - 100000, std::int64_t{10}}) {
        insert(at);
    }
    // Removed rows and rows never there, put back at random.
    for (int round = 0; round < 3000; ++round) {
        if (random() % 2 == 0) {
            const int row = static_cast<int>(random() % model.size());
            rows.Erase(row);
            model.erase(model.begin() + row);
        } else {
            const std::int64_t at = 11 + static_cast<std::int64_t>(random() % 24000);
            if (rows.RowOfKey(at) < 0) insert(at);
        }
    }
    ExpectRowsMatch(rows, model);
    EXPECT_THROW(rows.Insert(model[5].key), std::invalid_argument);
    // Above every key, an insert is an append.
    insert(key + 1000000);
    rows.Append();
    EXPECT_EQ(rows.Key(rows.Count() - 1), key + 1000001);
}

TEST(ListRowsTest, KeysMustRise) {
    ListRows rows;
    rows.Append(10);
    EXPECT_THROW(rows.Append(10), std::invalid_argument);
    EXPECT_THROW(rows.Append(3), std::invalid_argument);
    // A row appended whole is refused the same, and with no caption.
    const ListRows::Cell caption[] = {{"x", Encoding::Utf8}};
    EXPECT_THROW(rows.Append(10, 0, caption, 1), std::invalid_argument);
    EXPECT_THROW(rows.Append(12, 0, caption, 0), std::length_error);
    EXPECT_EQ(rows.Count(), 1);
    rows.Append();
    EXPECT_EQ(rows.Key(1), 11);
    rows.Erase(0);
    EXPECT_EQ(rows.RowOfKey(10), -1);
    EXPECT_EQ(rows.RowOfKey(11), 0);
}

}  // namespace
