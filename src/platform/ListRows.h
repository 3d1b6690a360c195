#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The rows of a list view, stored compactly so that a list of ten million
// rows costs about twenty bytes a row, and so that removing a row moves only
// the few thousand rows of its chunk. Rows live in chunks of up to 4096; a
// row is a run of bytes in its chunk (its data, then each text's length and
// bytes), and a small tree of the chunks' sizes finds the chunk of row i in
// logarithmic time. Column 0 is the caption, column k the k-th sub-item. A
// text may be kept as the code page 949 bytes it came in (a student's stored
// name); it is decoded only when it is read, which for a long list means
// only for the rows on the screen.
//
// Every row has a key, rising from row to row: one more than the last row's
// unless the caller gives one. RowOfKey finds a row by its key in
// logarithmic time, however many rows before it have gone.
class ListRows {
public:
    enum class Encoding : std::uint8_t { Utf8, Cp949 };

    ListRows();
    ~ListRows();
    ListRows(ListRows&&) noexcept;
    ListRows& operator=(ListRows&&) noexcept;

    int Count() const { return count_; }
    // Makes room for `rows` more rows, so that a long fill allocates less often.
    void Reserve(int rows);
    // A new row with no texts after the last one, keyed one above the last key.
    void Append();
    // The same with the caller's key, which must be above every key so far
    // (std::invalid_argument otherwise).
    void Append(std::int64_t key);
    // A text of a row being appended whole: its bytes in `encoding` (code
    // page 949 bytes end at the first NUL, as for SetText).
    struct Cell {
        std::string_view bytes;
        Encoding encoding = Encoding::Utf8;
    };
    // A new last row, keyed as by Append(key), with its data, its caption
    // (cells[0]) and its sub-items (the other cells) at once: a long fill's
    // way, which writes each row's bytes once. At least one cell.
    void Append(std::int64_t key, std::intptr_t data, const Cell* cells, int count);
    // Removes a row; the rows after it move up by one.
    void Erase(int row);
    // A new row with no texts, keyed `key`, where its key puts it among the
    // rows (std::invalid_argument when a row has that key already); returns
    // its index. A row removed and wanted back comes back where it was.
    int Insert(std::int64_t key);

    std::int64_t Key(int row) const;
    // The highest key a row has had, or -1.
    std::int64_t LastKey() const { return lastKey_; }
    // The row whose key is `key`, or -1 when there is none.
    int RowOfKey(std::int64_t key) const;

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
    int SubItemCount(int row) const;
    // Gives the row its next sub-item.
    void AddSubItem(int row, std::string_view utf8);

    std::intptr_t Data(int row) const;
    void SetData(int row, std::intptr_t data);

private:
    // Rows kept together, found through the tree of their sizes.
    struct Chunk;
    // Where a row is: its chunk's position and its index in that chunk.
    struct Place {
        int chunk;
        int index;
    };

    // A new last row keyed `key` made of `bytes`, in the last chunk or a new one.
    void AppendBytes(std::int64_t key, std::string_view bytes);
    Place Locate(int row) const;
    // Replaces bytes `from` to `to` of a row's bytes with `with`.
    void Splice(Place place, std::size_t from, std::size_t to, const std::string& with);
    void RemoveChunk(int chunk);
    // Makes room for a row keyed `key` in chunk `chunk` or beside it: the
    // chunk where it goes, split or new when full or out of its key span.
    int ChunkFor(std::int64_t key);

    // A Fenwick tree of the chunks' row counts.
    void AddToSize(int chunk, int delta);
    int RowsBefore(int chunk) const;
    void PushSize(int size);
    void RebuildSizes();

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<int> sizes_;
    int count_ = 0;
    std::int64_t lastKey_ = -1;
    std::string scratch_;  // a row's new bytes, kept to spare an allocation each time
};
