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
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// A row of UTF-8 in code page 949. The row's text came from code page 949
// apart from U+FFFD, which stands where a name had no character.
std::string InCp949(std::string row, Cp949Cache& codec) {
    if (std::optional<std::string> encoded = codec.Encode(row)) return std::move(*encoded);
    for (std::size_t at; (at = row.find(kReplacement)) != std::string::npos;) {
        row.replace(at, kReplacement.size(), "?");
    }
    return codec.Encode(row).value_or(std::string());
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
    bool first = true;
    const auto total = static_cast<std::uint64_t>(table.count);
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        if (slot % kSlotsPerProgress == 0 && listener.progress) {
            listener.progress(static_cast<std::uint64_t>(slot), total);
        }
        const StudentRecord& record = table.data[slot];
        if (record.used == 0) continue;
        row.clear();
        const bool valid = csv ? AppendCsvRow(slot, record, codec, row)
                               : AppendJsonRow(slot, record, first, codec, row);
        if (!valid && listener.replaced) listener.replaced(slot);
        write(cp949 ? InCp949(row, codec) : row);
        first = false;
    }
    if (!csv) write(kJsonClosing);
}
