// Any bytes as a CSV file the window imports: the reading ends; each student
// taken is a used record that Add would make, its number taken once; the
// problems kept are the first ones, and all are counted; and the students
// taken, exported in either encoding, import again as the same records.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "CStudent.h"
#include "Cp949Cache.h"
#include "CsvFileRows.h"
#include "RegisterExport.h"
#include "Require.h"

namespace {

constexpr std::size_t kKeep = 5;

void RequireSameStudents(const PastedRows& again, const PastedRows& read) {
    Require(again.problemCount == 0, "an export imports without a problem");
    Require(again.students.size() == read.students.size(), "an export imports every student");
    for (std::size_t i = 0; i < again.students.size(); ++i) {
        Require(std::memcmp(&again.students[i], &read.students[i], sizeof(StudentRecord)) == 0,
                "an export imports the same records");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Cp949Cache codec;
    const PastedRows read = ReadCsvFileRows(bytes, codec, kKeep);

    Require(read.students.size() == read.lines.size(), "a line for every student");
    Require(read.problems.size() == std::min(read.problemCount, kKeep),
            "the first problems kept, all counted");
    std::set<std::int32_t> numbers;
    for (const StudentRecord& student : read.students) {
        Require(student.used == 1 && student.no != 0 && student.age != 0, "a used record");
        Require(student.name[0] != '\0' && student.name[sizeof(student.name) - 1] == '\0',
                "a name of 1 to 99 bytes");
        Require(numbers.insert(student.no).second, "each number once");
    }
    if (read.students.empty()) return 0;

    CStudent table(static_cast<std::int32_t>(read.students.size()));
    for (const StudentRecord& student : read.students) table.Add(student);
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp949}) {
        ExportShape shape;
        shape.encoding = encoding;
        std::string exported;
        WriteExport(table, shape, [&exported](std::string_view text) { exported += text; });
        RequireSameStudents(ReadCsvFileRows(exported, codec, kKeep), read);
    }
    return 0;
}
