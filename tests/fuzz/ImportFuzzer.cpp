// Any bytes as the CSV file of an import into a small table, in an encoding
// guessed or given, in English or Korean: a register that is built keeps the
// window's rules in every used slot; a refused one says why, line by line,
// in valid text, showing at most the first hundred reasons.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include "RegisterImport.h"
#include "Require.h"
#include "Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the table's size. Sizing by the rows is tried
    // only when no slot can be large, so that every table stays small.
    std::int64_t slots = data[0] < 200 ? data[0] : -1;
    ++data;
    --size;
    int digits = 0;
    for (std::size_t i = 0; i < size && slots < 0; ++i) {
        digits = data[i] >= '0' && data[i] <= '9' ? digits + 1 : 0;
        if (digits > 3) slots = 100;
    }
    // The length picks the encoding and the language.
    const std::optional<TextEncoding> encodings[] = {std::nullopt, TextEncoding::Utf8,
                                                     TextEncoding::Cp949};
    const std::optional<TextEncoding> encoding = encodings[size % 3];
    const Messages say(size % 2 ? Language::Korean : Language::English);
    RegisterImport import(
        [data, size] {
            return [data, size, at = std::size_t(0)](char* buffer, std::size_t room) mutable {
                const std::size_t n = std::min(room, size - at);
                if (n > 0) std::memcpy(buffer, data + at, n);
                at += n;
                return n;
            };
        },
        say);
    CStudent table(0);
    if (!import.Build(slots, encoding, table)) {
        const std::vector<ImportProblem> shown = import.Problems().Shown();
        Require(!shown.empty(), "a refusal has a reason");
        Require(shown.size() <= ImportProblems::kShown &&
                    import.Problems().Total() >= static_cast<long long>(shown.size()),
                "at most the first hundred shown, all counted");
        long long line = 0;
        for (const ImportProblem& problem : shown) {
            Require(problem.line >= line && problem.line >= 1, "reasons in line order");
            Require(!problem.reason.empty(), "every reason says something");
            Require(
                IsUtf8(problem.reason) && problem.reason.find_first_of("\r\n") == std::string::npos,
                "every reason is one line of valid text");
            line = problem.line;
        }
        return 0;
    }
    Require(slots < 0 || table.count == slots, "the table has the size asked for");
    Require(table.count >= 100 || slots >= 0, "at least 100 slots unless asked otherwise");
    std::set<std::int32_t> numbers;
    std::int64_t used = 0;
    for (std::int32_t i = 0; i < table.count; ++i) {
        const StudentRecord& record = table.data[i];
        for (unsigned char b : record.reserved) Require(b == 0, "reserved bytes zero");
        if (record.used == 0) continue;
        ++used;
        Require(record.used == 1 && record.no != 0 && record.age != 0,
                "a student as Add makes one");
        const std::size_t length = strnlen(record.name, sizeof(record.name));
        Require(length >= 1 && length <= 99, "a name of 1 to 99 bytes");
        Require(numbers.insert(record.no).second, "no number twice");
    }
    Require(used == import.Students(), "every student counted");
    return 0;
}
