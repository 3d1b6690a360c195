#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rows of a list view, stored compactly so that a list of a million rows
// costs a few dozen bytes a row: one array per column and one arena that
// holds every text's bytes. Column 0 is the caption, column k the k-th
// sub-item. A text may be kept as the code page 949 bytes it came in (a
// student's stored name); it is decoded only when it is read, which for a
// long list means only for the rows on the screen.
class ListRows {
public:
    enum class Encoding : std::uint8_t { Utf8, Cp949 };

    int Count() const { return static_cast<int>(data_.size()); }
    // Makes room for `rows` more rows, so that a long fill allocates once
    // rather than again and again as it grows.
    void Reserve(int rows);
    // A new row with no texts after the last one.
    void Append();
    // Removes a row; the rows after it move up by one.
    void Erase(int row);

    // The UTF-8 text of a cell; empty for a sub-item the row does not have.
    std::string Text(int row, int column) const;
    // A cell's bytes as stored, not decoded, and their encoding: for a search
    // that looks at every row and must not decode each.
    struct StoredText {
        std::string_view bytes;
        Encoding encoding = Encoding::Utf8;
    };
    StoredText Stored(int row, int column) const;
    // Replaces a cell's text with `bytes` in `encoding` (code page 949 bytes
    // end at the first NUL). The cell must exist: the caption, or a sub-item
    // the row has.
    void SetText(int row, int column, std::string_view bytes, Encoding encoding);
    int SubItemCount(int row) const { return subItemCounts_[static_cast<std::size_t>(row)]; }
    // Gives the row its next sub-item.
    void AddSubItem(int row, std::string_view utf8);

    std::intptr_t Data(int row) const { return data_[static_cast<std::size_t>(row)]; }
    void SetData(int row, std::intptr_t data) { data_[static_cast<std::size_t>(row)] = data; }

private:
    // Where a text's bytes are in the arena.
    struct TextRef {
        std::uint32_t offset = 0;
        std::uint32_t size : 31;
        std::uint32_t cp949 : 1;
        TextRef() : size(0), cp949(0) {}
    };

    TextRef Store(std::string_view bytes, Encoding encoding);

    std::vector<std::intptr_t> data_;
    std::vector<std::uint8_t> subItemCounts_;
    // columns_[0] the captions, columns_[k] the k-th sub-items; a column has
    // a cell for every row, empty where a row has no such sub-item.
    std::vector<std::vector<TextRef>> columns_{1};
    std::size_t reserved_ = 0;  // rows the columns have room for
    // Texts are only ever appended: a replaced or erased text leaves its
    // bytes behind, which costs little since only the user's edits replace
    // texts. The arena is emptied when the last row goes.
    std::string arena_;
};
