#include "RegisterExport.h"

#include <optional>
#include <string>

#include "Cp949Cache.h"
#include "CsvRows.h"
#include "JsonRows.h"

namespace {

// The listener hears of the rows this often, so that reading a clock there
// costs nothing beside writing the rows.
constexpr std::int32_t kSlotsPerProgress = 4096;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A row of UTF-8 in code page 949, and whether every character of it was
// one that code page holds. The row's text came from code page 949, apart
// from U+FFFD where a name's bytes formed no character; whatever does not
// go back is written as "?".
bool InCp949(const std::string& row, Cp949Cache& codec, std::string& out) {
    if (std::optional<std::string> encoded = codec.Encode(row)) {
        out = std::move(*encoded);
        return true;
    }
    out.clear();
    for (std::size_t at = 0; at < row.size();) {
        std::size_t end = at + 1;
        while (end < row.size() && (static_cast<unsigned char>(row[end]) & 0xC0) == 0x80) ++end;
        const std::optional<std::string> one =
            codec.Encode(std::string_view(row).substr(at, end - at));
        out += one ? *one : "?";
        at = end;
    }
    return false;
}

}  // namespace

void WriteExport(const CStudent& table, const ExportShape& shape,
                 const std::function<void(std::string_view)>& write,
                 const ExportListener& listener) {
    const bool csv = shape.format == ExportFormat::Csv;
    const bool cp949 = csv && shape.encoding == TextEncoding::Cp949;
    if (csv) {
        if (shape.byteOrderMark && !cp949) write(kByteOrderMark);
        write(kCsvHeaderRow);
    } else {
        write(kJsonOpening);
    }
    Cp949Cache codec;
    std::string row;
    std::string encoded;
    bool first = true;
    const auto total = static_cast<std::uint64_t>(table.count);
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        if (slot % kSlotsPerProgress == 0 && listener.progress) {
            listener.progress(static_cast<std::uint64_t>(slot), total);
        }
        const StudentRecord& record = table.data[slot];
        if (record.used == 0) continue;
        row.clear();
        bool valid = csv ? AppendCsvRow(slot, record, codec, row)
                         : AppendJsonRow(slot, record, first, codec, row);
        if (cp949) valid = InCp949(row, codec, encoded) && valid;
        if (!valid && listener.replaced) listener.replaced(slot);
        write(cp949 ? encoded : row);
        first = false;
    }
    if (!csv) write(kJsonClosing);
}
