#include "ListRows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Cp949.h"

namespace {

// Room for a short name and a short number per row; longer texts make the
// arena grow as usual.
const std::size_t kTextBytesPerRow = 16;

}  // namespace

void ListRows::Reserve(int rows) {
    if (rows <= 0) return;
    reserved_ = data_.size() + static_cast<std::size_t>(rows);
    data_.reserve(reserved_);
    subItemCounts_.reserve(reserved_);
    for (std::vector<TextRef>& column : columns_) column.reserve(reserved_);
    arena_.reserve(arena_.size() + static_cast<std::size_t>(rows) * kTextBytesPerRow);
}

void ListRows::Append() {
    data_.push_back(0);
    subItemCounts_.push_back(0);
    for (std::vector<TextRef>& column : columns_) column.emplace_back();
}

void ListRows::Erase(int row) {
    const auto at = static_cast<std::ptrdiff_t>(row);
    data_.erase(data_.begin() + at);
    subItemCounts_.erase(subItemCounts_.begin() + at);
    for (std::vector<TextRef>& column : columns_) column.erase(column.begin() + at);
    if (data_.empty()) arena_.clear();
}

std::string ListRows::Text(int row, int column) const {
    if (column < 0 || column > SubItemCount(row)) return std::string();
    const TextRef text = columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    const char* bytes = arena_.data() + text.offset;
    if (text.cp949) return DecodeCp949(bytes, text.size);
    return std::string(bytes, text.size);
}

ListRows::StoredText ListRows::Stored(int row, int column) const {
    if (column < 0 || column > SubItemCount(row)) return StoredText();
    const TextRef text = columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    return StoredText{std::string_view(arena_.data() + text.offset, text.size),
                      text.cp949 ? Encoding::Cp949 : Encoding::Utf8};
}

void ListRows::SetText(int row, int column, std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Cp949) bytes = bytes.substr(0, bytes.find('\0'));
    columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
        Store(bytes, encoding);
}

void ListRows::AddSubItem(int row, std::string_view utf8) {
    std::uint8_t& count = subItemCounts_[static_cast<std::size_t>(row)];
    if (count == std::numeric_limits<std::uint8_t>::max()) {
        throw std::length_error("a list row has too many sub-items");
    }
    const std::size_t column = count + 1u;
    if (column == columns_.size()) {
        columns_.emplace_back();
        columns_.back().reserve(std::max(reserved_, data_.size()));
        columns_.back().resize(data_.size());
    }
    columns_[column][static_cast<std::size_t>(row)] = Store(utf8, Encoding::Utf8);
    ++count;
}

ListRows::TextRef ListRows::Store(std::string_view bytes, Encoding encoding) {
    // Offsets and sizes are 32-bit to keep a row small; no list comes near.
    if (bytes.size() > (1u << 31) - 1 ||
        bytes.size() > std::numeric_limits<std::uint32_t>::max() - arena_.size()) {
        throw std::length_error("a list's texts are too long");
    }
    TextRef text;
    text.offset = static_cast<std::uint32_t>(arena_.size());
    text.size = static_cast<std::uint32_t>(bytes.size());
    text.cp949 = encoding == Encoding::Cp949;
    arena_.append(bytes);
    return text;
}
