// `check`: what is odd in a register, one line per finding, naming its slot.
// It reads the file as it is, tail included, and never writes.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Cp949Cache.h"
#include "NameText.h"
#include "OsFile.h"
#include "Output.h"
#include "TFILE.h"

namespace {

bool AllZero(const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    return std::all_of(at, at + size, [](unsigned char b) { return b == 0; });
}

// Findings of one slot that need no other slot.
void CheckSlot(std::int32_t slot, const StudentRecord& record, Cp949Cache& codec, Output& out,
               long long& findings) {
    auto finding = [&](const std::string& what) {
        out << "slot " << slot << ": " << what << '\n';
        ++findings;
    };
    if (record.used == 0) {
        if (!AllZero(&record, sizeof(record))) finding("empty (used 0) but holds non-zero bytes");
        return;
    }
    if (record.used != 1) finding("used byte is " + std::to_string(record.used) + ", not 0 or 1");
    if (record.no == 0) finding("used, with number 0");
    if (record.age == 0) finding("used, with age 0");
    if (std::memchr(record.name, '\0', sizeof(record.name)) == nullptr) {
        finding("the name has no NUL in its 100 bytes");
    }
    if (!DecodeName(record, codec).valid) finding("the name is not valid code page 949");
}

}  // namespace

int RunCheck(const CheckOptions& options, Output& out, Output& err) {
    TFILE file(options.file, "rb");
    const std::int64_t length = file.fp ? file.Size() : -1;
    if (!file.fp || length < 0) {
        err << "studentdat: cannot read " << options.file << ": "
            << (file.error.notFound ? std::string("no such file") : file.error.text) << '\n';
        return kUsage;
    }
    if (!osfile::IsRegularFile(file.fp)) {
        err << "studentdat: cannot read " << options.file << ": not a regular file\n";
        return kUsage;
    }
    const std::int64_t records = length / static_cast<std::int64_t>(sizeof(StudentRecord));
    // Slots are counted in 32 bits, by the window as here.
    if (records > std::numeric_limits<std::int32_t>::max()) {
        err << "studentdat: cannot read " << options.file
            << ": it holds more records than a register can count\n";
        return kUsage;
    }
    long long findings = 0;

    // One record at a time, numbers kept for the duplicates.
    std::vector<std::pair<std::int32_t, std::int32_t>> numbers;  // number, slot
    StudentRecord record;
    Cp949Cache codec;
    for (std::int64_t slot = 0; slot < records; ++slot) {
        if (file.Read(&record, sizeof(record), 1) != 1) {
            err << "studentdat: cannot read " << options.file << ": " << file.error.text << '\n';
            return kUsage;
        }
        const auto index = static_cast<std::int32_t>(slot);
        CheckSlot(index, record, codec, out, findings);
        if (record.used != 0) numbers.emplace_back(record.no, index);
    }

    std::sort(numbers.begin(), numbers.end());
    std::size_t first = 0;  // of the run of equal numbers at hand
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (numbers[i].first != numbers[first].first) {
            first = i;
            continue;
        }
        out << "slot " << numbers[i].second << ": number " << numbers[i].first
            << " is also in slot " << numbers[first].second << '\n';
        ++findings;
    }

    const std::int64_t tail = length - records * static_cast<std::int64_t>(sizeof(StudentRecord));
    if (tail != 0) {
        out << "slot " << static_cast<long long>(records) << ": a tail of "
            << static_cast<long long>(tail) << " bytes, shorter than a record\n";
        ++findings;
    }
    if (findings == 0) {
        out << options.file << ": " << static_cast<long long>(records)
            << " slots, nothing to report\n";
    }
    return out.Flush() && findings == 0 ? kSuccess : kFailure;
}
