// Any bytes as a spreadsheet's rows pasted from the clipboard: the reading
// ends; each student taken is a used record that Add would make, its line
// among the rows and its number taken once; the problems kept are the first
// ones, in line order, and all are counted; and the students taken, copied
// again, read back into the same records.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "ClipboardRows.h"
#include "Cp949.h"
#include "PastedRows.h"
#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kKeep = 5;
    const PastedRows pasted = ReadPastedRows(text, EncodeCp949, kKeep);

    Require(pasted.students.size() == pasted.lines.size(), "a line for every student");
    Require(pasted.problems.size() == std::min(pasted.problemCount, kKeep),
            "the first problems kept, all counted");
    for (std::size_t i = 1; i < pasted.problems.size(); ++i) {
        Require(pasted.problems[i - 1].line <= pasted.problems[i].line, "problems in line order");
    }
    std::set<std::int32_t> numbers;
    long long lastLine = 0;
    for (std::size_t i = 0; i < pasted.students.size(); ++i) {
        const StudentRecord& student = pasted.students[i];
        Require(student.used == 1 && student.no != 0 && student.age != 0, "a used record");
        Require(student.name[0] != '\0' && student.name[sizeof(student.name) - 1] == '\0',
                "a name of 1 to 99 bytes");
        Require(numbers.insert(student.no).second, "each number once");
        Require(pasted.lines[i] > lastLine, "rows in line order");
        lastLine = pasted.lines[i];
    }

    ClipboardRows copy(true);
    for (const StudentRecord& student : pasted.students) copy.Add(student);
    const PastedRows again = ReadPastedRows(copy.Text(), EncodeCp949, kKeep);
    Require(again.problemCount == 0, "a copy pastes without a problem");
    Require(again.students.size() == pasted.students.size(), "a copy pastes every student");
    for (std::size_t i = 0; i < again.students.size(); ++i) {
        Require(std::memcmp(&again.students[i], &pasted.students[i], sizeof(StudentRecord)) == 0,
                "a copy pastes the same records");
    }
    return 0;
}
