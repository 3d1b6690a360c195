/*
 * Keeps a list's rows packed as bytes in chunks, in rising key order. A row number goes through
 * Locate, which descends a Fenwick tree of chunk sizes (sizes_) to a chunk and an index; readers
 * then step through the row's bytes from its start. A key is found by binary search, first among
 * the chunks, then among one chunk's offsets. Edits to a row are built in scratch_ and put in
 * place by Splice. chunks_, sizes_ and count_ have to change together, and a chunk that loses its
 * last row is removed at once.
 */
#include "ListRows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Cp949.h"

namespace {

// Bounds the cost of an insertion or removal, which shifts the entries of one chunk's keys and
// starts.
const int kRowsPerChunk = 4096;
// A chunk's keys are kept as offsets from its first key, in 16 bits.
const std::int64_t kKeySpan = 65536;
// A chunk is rewritten without its dead bytes once they are most of it.
const std::size_t kDeadBytesWorthCompacting = 4096;

// Writes seven bits a byte, lowest first, with the top bit set on all but the last byte. 300
// becomes AC 02, and a value below 128 takes one byte.
void PutNumber(std::string& bytes, std::uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

// Reads what PutNumber wrote and leaves `at` just past it: AC 02 gives 0x2C + (2 << 7) = 300.
// There is no bounds check, so `at` must stand at the start of a number.
std::uint64_t GetNumber(const char*& at) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return value;
    }
}

// Small negative data stays short too.
std::uint64_t ZigZag(std::intptr_t value) {
    // Maps 0, -1, 1, -2 to 0, 1, 2, 3. The shift by 63 gives all ones for a negative value, which
    // flips the doubled bits.
    const auto wide = static_cast<std::int64_t>(value);
    return (static_cast<std::uint64_t>(wide) << 1) ^ static_cast<std::uint64_t>(wide >> 63);
}

// The low bit holds the sign: 3 gives 1 ^ -1 = -2.
std::intptr_t UnZigZag(std::uint64_t value) {
    return static_cast<std::intptr_t>(static_cast<std::int64_t>(value >> 1) ^
                                      -static_cast<std::int64_t>(value & 1));
}

}  // namespace

// A row's bytes, in order: its data; its number of sub-items (one byte);
// then per cell, caption first, (size << 1 | is code page 949) and the bytes.
struct ListRows::Chunk {
    std::int64_t firstKey = 0;
    std::vector<std::uint16_t> keys;    // each row's key less firstKey
    // Not in rising order once a row has been inserted or moved, so the next row's start does not
    // tell where this one ends.
    std::vector<std::uint32_t> starts;  // where each row's bytes begin
    std::string bytes;
    std::size_t deadBytes = 0;  // of rows replaced or removed

    int Size() const { return static_cast<int>(starts.size()); }

    // Finds a row's end by walking its cells, as no length is stored. The `at +=` line relies on
    // C++17, where the right side runs first: GetNumber moves `at` past the size, then the text's
    // length is added.
    std::size_t EndOf(int index) const {
        const char* begin = bytes.data() + starts[static_cast<std::size_t>(index)];
        const char* at = begin;
        GetNumber(at);
        const int cells = 1 + static_cast<unsigned char>(*at++);
        for (int i = 0; i < cells; ++i) at += GetNumber(at) >> 1;
        return static_cast<std::size_t>(at - bytes.data());
    }

    // Both conditions must hold: 5000 dead bytes of 9000 lead to a rewrite, 3000 of 4000 do not.
    // This keeps small chunks from being copied again and again.
    void CompactIfMostlyDead() {
        if (deadBytes >= kDeadBytesWorthCompacting && deadBytes * 2 >= bytes.size()) Compact();
    }

    // Copies the live rows in row order and drops whatever no start points to. EndOf(i) has to run
    // before starts[i] is overwritten, since it reads the old position in the old bytes.
    void Compact() {
        std::string kept;
        kept.reserve(bytes.size() - deadBytes);
        for (int i = 0; i < Size(); ++i) {
            const std::size_t start = starts[static_cast<std::size_t>(i)];
            const std::size_t end = EndOf(i);
            starts[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(kept.size());
            kept.append(bytes, start, end - start);
        }
        bytes = std::move(kept);
        deadBytes = 0;
    }
};

// These are defined here because Chunk is complete only in this file, and destroying a unique_ptr
// to it needs the whole type.
ListRows::ListRows() = default;
ListRows::~ListRows() = default;
ListRows::ListRows(ListRows&&) noexcept = default;
ListRows& ListRows::operator=(ListRows&&) noexcept = default;

void ListRows::Reserve(int rows) {
    if (rows <= 0) return;
    // Makes room for chunk pointers only, not for rows: 10000 rows ask for 10000 / 4096 + 1 = 3
    // more.
    chunks_.reserve(chunks_.size() + static_cast<std::size_t>(rows / kRowsPerChunk) + 1);
    sizes_.reserve(chunks_.capacity());
}

// Erase does not lower lastKey_, so the key of a removed last row is not given out again here.
void ListRows::Append() {
    Append(lastKey_ + 1);
}

// The length 3 is spelled out because a view made from the literal alone would end at its first
// NUL and be empty.
void ListRows::Append(std::int64_t key) {
    // Data 0, no sub-items, an empty caption.
    AppendBytes(key, std::string_view("\0\0\0", 3));
}

void ListRows::Append(std::int64_t key, std::intptr_t data, const Cell* cells, int count) {
    // The number of sub-items is stored in one byte, hence 1 to 256 cells with the caption
    // counted.
    if (count < 1 || count > 1 + std::numeric_limits<std::uint8_t>::max()) {
        throw std::length_error("a list row has one caption and at most 255 sub-items");
    }
    // Data 5 with the UTF-8 caption "Kim" is packed as 0A 00 06 and the three letters: ZigZag(5),
    // no sub-items, 3 << 1.
    scratch_.clear();
    PutNumber(scratch_, ZigZag(data));
    scratch_.push_back(static_cast<char>(count - 1));
    for (int i = 0; i < count; ++i) {
        std::string_view bytes = cells[i].bytes;
        const bool cp949 = cells[i].encoding == Encoding::Cp949;
        // Code page 949 text ends at its first NUL; without one, find gives npos and the whole
        // view is kept.
        if (cp949) bytes = bytes.substr(0, bytes.find('\0'));
        if (bytes.size() > (1u << 31) - 1) throw std::length_error("a list's text is too long");
        PutNumber(scratch_, (static_cast<std::uint64_t>(bytes.size()) << 1) | (cp949 ? 1u : 0u));
        scratch_.append(bytes.data(), bytes.size());
    }
    AppendBytes(key, scratch_);
}

// Adds a packed row at the end. The checks on key and size come before any change, so a refused
// row leaves the list as it was.
void ListRows::AppendBytes(std::int64_t key, std::string_view bytes) {
    if (key <= lastKey_) throw std::invalid_argument("list keys must rise from row to row");
    // Starts are 32-bit to keep a row small; only texts of gigabytes come near.
    const std::size_t kMostBytes = std::numeric_limits<std::uint32_t>::max();
    if (bytes.size() > kMostBytes) throw std::length_error("a list's texts are too long");
    Chunk* last = chunks_.empty() ? nullptr : chunks_.back().get();
    // With firstKey 10, key 65545 still fits as offset 65535, while 65546 opens a new chunk.
    if (!last || last->Size() == kRowsPerChunk || key - last->firstKey >= kKeySpan ||
        last->bytes.size() + bytes.size() > kMostBytes) {
        auto chunk = std::make_unique<Chunk>();
        chunk->firstKey = key;
        chunk->keys.reserve(kRowsPerChunk);
        chunk->starts.reserve(kRowsPerChunk);
        if (last) {
            // The next chunk's rows are most likely like the last one's.
            chunk->bytes.reserve(last->bytes.size() - last->deadBytes + 64);
            // A full chunk gives back the room it will not use.
            if (last->bytes.capacity() > last->bytes.size() + last->bytes.size() / 8) {
                last->bytes.shrink_to_fit();
            }
        }
        chunks_.push_back(std::move(chunk));
        // Gives the new chunk its tree node at size 0; AddToSize below then counts the row, as it
        // does for an existing chunk.
        PushSize(0);
        last = chunks_.back().get();
    }
    last->bytes.append(bytes.data(), bytes.size());
    last->keys.push_back(static_cast<std::uint16_t>(key - last->firstKey));
    // The bytes are already appended, so the row starts at the new size less its own length.
    last->starts.push_back(static_cast<std::uint32_t>(last->bytes.size() - bytes.size()));
    AddToSize(static_cast<int>(chunks_.size()) - 1, 1);
    ++count_;
    lastKey_ = key;
}

// The row's bytes stay behind as dead ones. They are measured first, because EndOf needs the entry
// in starts that is about to go.
void ListRows::Erase(int row) {
    const Place place = Locate(row);
    Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    const auto index = static_cast<std::size_t>(place.index);
    chunk.deadBytes += chunk.EndOf(place.index) - chunk.starts[index];
    chunk.keys.erase(chunk.keys.begin() + static_cast<std::ptrdiff_t>(index));
    chunk.starts.erase(chunk.starts.begin() + static_cast<std::ptrdiff_t>(index));
    --count_;
    // Locate and ChunkFor rely on there being no empty chunk. RemoveChunk rebuilds the tree, so no
    // AddToSize is needed on this path.
    if (chunk.Size() == 0) {
        RemoveChunk(place.chunk);
        return;
    }
    AddToSize(place.chunk, -1);
    chunk.CompactIfMostlyDead();
}

// Adds an empty row at the key's place and returns its row number. A key above all earlier ones
// takes the cheaper way through Append.
int ListRows::Insert(std::int64_t key) {
    if (key > lastKey_) {
        Append(key);
        return count_ - 1;
    }
    if (RowOfKey(key) >= 0) throw std::invalid_argument("a list row has that key already");
    // May split, add or shift chunks, so the chunk, the offset and the index are worked out only
    // after it returns.
    const int at = ChunkFor(key);
    Chunk& chunk = *chunks_[static_cast<std::size_t>(at)];
    const auto offset = static_cast<std::uint16_t>(key - chunk.firstKey);
    const auto place = std::lower_bound(chunk.keys.begin(), chunk.keys.end(), offset);
    const auto index = static_cast<std::size_t>(place - chunk.keys.begin());
    // Data 0, no sub-items, an empty caption, after the chunk's other bytes.
    if (chunk.bytes.size() + 3 > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a list's texts are too long");
    }
    chunk.keys.insert(place, offset);
    chunk.starts.insert(chunk.starts.begin() + static_cast<std::ptrdiff_t>(index),
                        static_cast<std::uint32_t>(chunk.bytes.size()));
    // Only keys and starts are kept in row order; the bytes go to the end whatever the index.
    chunk.bytes.append("\0\0\0", 3);
    AddToSize(at, 1);
    ++count_;
    return RowsBefore(at) + static_cast<int>(index);
}

// Returns a chunk with room for one more row whose key span takes the key, making one if need be.
// The tree then matches the chunks but does not yet count the new row, which Insert adds.
int ListRows::ChunkFor(std::int64_t key) {
    // The last chunk that begins at or before the key, else the first.
    auto after = std::upper_bound(
        chunks_.begin(), chunks_.end(), key,
        [](std::int64_t k, const std::unique_ptr<Chunk>& chunk) { return k < chunk->firstKey; });
    int at = after == chunks_.begin() ? 0 : static_cast<int>(after - chunks_.begin()) - 1;
    Chunk* chunk = chunks_[static_cast<std::size_t>(at)].get();
    if (key < chunk->firstKey) {
        // Before every row: the first chunk starts lower, if its keys allow.
        const std::int64_t shift = chunk->firstKey - key;
        // With firstKey 100 and offsets 0 and 5, key 90 makes firstKey 90 and the offsets 10 and
        // 15. The last offset is the largest, so testing it covers the others.
        if (chunk->Size() < kRowsPerChunk && chunk->keys.back() + shift < kKeySpan) {
            for (std::uint16_t& k : chunk->keys) k = static_cast<std::uint16_t>(k + shift);
            chunk->firstKey = key;
            return at;
        }
    } else if (key - chunk->firstKey < kKeySpan && chunk->Size() < kRowsPerChunk) {
        return at;
    }
    if (chunk->Size() == kRowsPerChunk && key >= chunk->firstKey &&
        key - chunk->firstKey < kKeySpan) {
        // Full: its second half becomes a chunk of its own.
        const int half = kRowsPerChunk / 2;
        auto second = std::make_unique<Chunk>();
        // Offsets are counted anew from the second half's first key: firstKey 100 and keys[2048] =
        // 3000 give 3100, and that row's offset becomes 0.
        second->firstKey = chunk->firstKey + chunk->keys[half];
        for (int i = half; i < chunk->Size(); ++i) {
            const auto from = static_cast<std::size_t>(i);
            second->keys.push_back(
                static_cast<std::uint16_t>(chunk->firstKey + chunk->keys[from] - second->firstKey));
            const std::size_t start = chunk->starts[from];
            second->starts.push_back(static_cast<std::uint32_t>(second->bytes.size()));
            second->bytes.append(chunk->bytes, start, chunk->EndOf(i) - start);
        }
        // Only now may the first half be cut, as the loop above still read the upper entries.
        // Compact then drops the bytes that were copied out.
        chunk->keys.resize(half);
        chunk->starts.resize(half);
        chunk->Compact();
        const bool inSecond = key >= second->firstKey;
        chunks_.insert(chunks_.begin() + at + 1, std::move(second));
        RebuildSizes();
        return inSecond ? at + 1 : at;
    }
    // Out of the chunk's key span, or before a full first chunk: a chunk of
    // its own, in key order.
    auto own = std::make_unique<Chunk>();
    own->firstKey = key;
    // The chunk at `at` is the last to begin at or before the key, so at + 1 keeps the order; a
    // key before all chunks goes in front.
    const int place = key < chunk->firstKey ? at : at + 1;
    chunks_.insert(chunks_.begin() + place, std::move(own));
    RebuildSizes();
    return place;
}

void ListRows::RemoveChunk(int chunk) {
    chunks_.erase(chunks_.begin() + chunk);
    RebuildSizes();
}

std::int64_t ListRows::Key(int row) const {
    const Place place = Locate(row);
    const Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    return chunk.firstKey + chunk.keys[static_cast<std::size_t>(place.index)];
}

// Gives -1 for a key no row has.
int ListRows::RowOfKey(std::int64_t key) const {
    // The last chunk that begins at or before the key.
    const auto after = std::upper_bound(
        chunks_.begin(), chunks_.end(), key,
        [](std::int64_t k, const std::unique_ptr<Chunk>& chunk) { return k < chunk->firstKey; });
    if (after == chunks_.begin()) return -1;
    const Chunk& chunk = **(after - 1);
    const std::int64_t offset = key - chunk.firstKey;
    // Must come before the cast to 16 bits, which would otherwise wrap a distant key onto some
    // other row's offset.
    if (offset >= kKeySpan) return -1;
    const auto at =
        std::lower_bound(chunk.keys.begin(), chunk.keys.end(), static_cast<std::uint16_t>(offset));
    if (at == chunk.keys.end() || *at != offset) return -1;
    return RowsBefore(static_cast<int>(after - 1 - chunks_.begin())) +
           static_cast<int>(at - chunk.keys.begin());
}

std::string ListRows::Text(int row, int column) const {
    const StoredText text = Stored(row, column);
    if (text.encoding == Encoding::Cp949) return DecodeCp949(text.bytes.data(), text.bytes.size());
    return std::string(text.bytes);
}

// The result is a view into the chunk's bytes, so a later change to the list may leave it
// dangling. A column the row lacks gives a default StoredText, while a bad row throws.
ListRows::StoredText ListRows::Stored(int row, int column) const {
    if (column < 0) return StoredText();
    const Place place = Locate(row);
    const Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    const char* at = chunk.bytes.data() + chunk.starts[static_cast<std::size_t>(place.index)];
    GetNumber(at);
    // With n sub-items, columns 0 to n exist. The ++ also steps past the count byte, and the test
    // guarantees that the loop below meets its column.
    if (column > static_cast<unsigned char>(*at++)) return StoredText();
    for (int cell = 0;; ++cell) {
        const std::uint64_t sizeAndKind = GetNumber(at);
        const auto size = static_cast<std::size_t>(sizeAndKind >> 1);
        if (cell == column) {
            return StoredText{std::string_view(at, size),
                              (sizeAndKind & 1) ? Encoding::Cp949 : Encoding::Utf8};
        }
        at += size;
    }
}

// Replaces an existing cell and throws for one the row lacks. The new bytes are copied to scratch_
// before anything moves, so they may be a view that Stored returned.
void ListRows::SetText(int row, int column, std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Cp949) bytes = bytes.substr(0, bytes.find('\0'));
    if (bytes.size() > (1u << 31) - 1) throw std::length_error("a list's text is too long");
    const Place place = Locate(row);
    const Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    const char* begin = chunk.bytes.data() + chunk.starts[static_cast<std::size_t>(place.index)];
    const char* at = begin;
    GetNumber(at);
    if (column < 0 || column > static_cast<unsigned char>(*at++)) {
        throw std::out_of_range("no such list cell");
    }
    for (int cell = 0; cell < column; ++cell) at += GetNumber(at) >> 1;
    // The cell is replaced together with its size, whose own width can change: 63 bytes need a
    // one-byte number (126), 64 need two (128).
    const auto from = static_cast<std::size_t>(at - begin);
    const std::uint64_t oldSize = GetNumber(at) >> 1;
    const std::size_t to = static_cast<std::size_t>(at - begin) + oldSize;
    scratch_.clear();
    PutNumber(scratch_, (static_cast<std::uint64_t>(bytes.size()) << 1) |
                            (encoding == Encoding::Cp949 ? 1u : 0u));
    scratch_.append(bytes.data(), bytes.size());
    Splice(place, from, to, scratch_);
}

int ListRows::SubItemCount(int row) const {
    const Place place = Locate(row);
    const Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    const char* at = chunk.bytes.data() + chunk.starts[static_cast<std::size_t>(place.index)];
    GetNumber(at);
    return static_cast<unsigned char>(*at);
}

// The new cell is marked as UTF-8, its low bit being 0. Everything from the count byte to the
// row's end is rebuilt, since the count and the last cell change together.
void ListRows::AddSubItem(int row, std::string_view utf8) {
    if (utf8.size() > (1u << 31) - 1) throw std::length_error("a list's text is too long");
    const Place place = Locate(row);
    const Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    const std::size_t start = chunk.starts[static_cast<std::size_t>(place.index)];
    const char* begin = chunk.bytes.data() + start;
    const char* at = begin;
    GetNumber(at);
    const auto countAt = static_cast<std::size_t>(at - begin);
    const auto count = static_cast<unsigned char>(*at);
    if (count == std::numeric_limits<std::uint8_t>::max()) {
        throw std::length_error("a list row has too many sub-items");
    }
    const std::size_t end = chunk.EndOf(place.index) - start;
    // The count goes up by one and the new cell follows the others.
    scratch_.assign(1, static_cast<char>(count + 1));
    scratch_.append(begin + countAt + 1, end - countAt - 1);
    PutNumber(scratch_, static_cast<std::uint64_t>(utf8.size()) << 1);
    scratch_.append(utf8.data(), utf8.size());
    Splice(place, countAt, end, scratch_);
}

std::intptr_t ListRows::Data(int row) const {
    const Place place = Locate(row);
    const Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    const char* at = chunk.bytes.data() + chunk.starts[static_cast<std::size_t>(place.index)];
    return UnZigZag(GetNumber(at));
}

// Only the leading number is replaced, but it may grow or shrink, so this too goes through Splice.
void ListRows::SetData(int row, std::intptr_t data) {
    const Place place = Locate(row);
    const Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    const char* begin = chunk.bytes.data() + chunk.starts[static_cast<std::size_t>(place.index)];
    const char* at = begin;
    GetNumber(at);
    scratch_.clear();
    PutNumber(scratch_, ZigZag(data));
    Splice(place, 0, static_cast<std::size_t>(at - begin), scratch_);
}

// Replaces bytes [from, to) of a row with `with`; both offsets count from the row's start. Views
// and pointers into the chunk may not be used afterwards.
void ListRows::Splice(Place place, std::size_t from, std::size_t to, const std::string& with) {
    Chunk& chunk = *chunks_[static_cast<std::size_t>(place.chunk)];
    std::uint32_t& start = chunk.starts[static_cast<std::size_t>(place.index)];
    const std::size_t end = chunk.EndOf(place.index);
    if (end == chunk.bytes.size()) {
        // The newest bytes of the chunk, as a row being filled has: changed in place.
        chunk.bytes.replace(start + from, to - from, with);
    } else {
        // Elsewhere the row moves to the end of the chunk; its old bytes are dead.
        const std::size_t newSize = (end - start) - (to - from) + with.size();
        // Starts are 32-bit to keep a row small; only texts of gigabytes come near.
        if (newSize > std::numeric_limits<std::uint32_t>::max() - chunk.bytes.size()) {
            throw std::length_error("a list's texts are too long");
        }
        // `start` is a reference into starts and is about to be overwritten, while the old
        // position is still needed for the copies. Replacing bytes 3 to 5 of a 10-byte row by 4
        // bytes appends 3 + 4 + 5 = 12.
        const std::size_t oldStart = start;
        chunk.deadBytes += end - oldStart;
        chunk.bytes.reserve(chunk.bytes.size() + newSize);
        start = static_cast<std::uint32_t>(chunk.bytes.size());
        chunk.bytes.append(chunk.bytes, oldStart, from);
        chunk.bytes += with;
        chunk.bytes.append(chunk.bytes, oldStart + to, end - oldStart - to);
        chunk.CompactIfMostlyDead();
    }
    if (chunk.bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a list's texts are too long");
    }
}

// Throws for a row out of range, which is how the methods taking a row number check it.
ListRows::Place ListRows::Locate(int row) const {
    if (row < 0 || row >= count_) throw std::out_of_range("no such list row");
    // The last row, which a fill changes again and again, without the tree.
    if (row == count_ - 1) {
        return Place{static_cast<int>(chunks_.size()) - 1, chunks_.back()->Size() - 1};
    }
    // Down the tree: the last chunk whose rows before it are at most `row`.
    int chunk = 0;
    // With chunks of 4096, 4096 and 10 rows, row 5000 skips the first two-chunk step (8192 is too
    // many), takes the one-chunk step and ends at chunk 1, index 904.
    int rest = row;
    int step = 1;
    while (step * 2 <= static_cast<int>(sizes_.size())) step *= 2;
    for (; step > 0; step /= 2) {
        const int next = chunk + step;
        if (next <= static_cast<int>(sizes_.size()) &&
            sizes_[static_cast<std::size_t>(next - 1)] <= rest) {
            chunk = next;
            rest -= sizes_[static_cast<std::size_t>(next - 1)];
        }
    }
    return Place{chunk, rest};
}

// i & (~i + 1) is the lowest set bit of i. Adding it leads to the next node that covers the chunk:
// chunk 4 changes nodes 5, 6, 8 and so on.
void ListRows::AddToSize(int chunk, int delta) {
    for (std::size_t i = static_cast<std::size_t>(chunk) + 1; i <= sizes_.size();
         i += i & (~i + 1)) {
        sizes_[i - 1] += delta;
    }
}

// Sums the sizes of chunks 0 to chunk - 1 by dropping the lowest bit each time: for 6 it adds
// nodes 6 and 4.
int ListRows::RowsBefore(int chunk) const {
    int rows = 0;
    for (auto i = static_cast<std::size_t>(chunk); i > 0; i -= i & (~i + 1)) rows += sizes_[i - 1];
    return rows;
}

void ListRows::PushSize(int size) {
    // Node i of the tree covers the chunks (i - lowbit(i), i].
    const std::size_t i = sizes_.size() + 1;
    const std::size_t low = i & (~i + 1);
    // The new node's total is its own size plus the chunks before it that it covers. Node 6 covers
    // chunks 5 and 6, so it adds RowsBefore(5) - RowsBefore(4).
    sizes_.push_back(size + RowsBefore(static_cast<int>(i - 1)) -
                     RowsBefore(static_cast<int>(i - low)));
}

// Needed when a chunk is inserted or removed in the middle, since the later nodes then cover other
// chunks. Each node is complete when reached and hands its total to its parent: sizes 3, 1, 2 give
// 3, 4, 2.
void ListRows::RebuildSizes() {
    sizes_.assign(chunks_.size(), 0);
    for (std::size_t i = 1; i <= sizes_.size(); ++i) {
        sizes_[i - 1] += chunks_[i - 1]->Size();
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= sizes_.size()) sizes_[parent - 1] += sizes_[i - 1];
    }
}
