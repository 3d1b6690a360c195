/*
 * Builds the byte strings that the tests write as registers or compare with the tool's files,
 * going from UTF-8 text to code page 949 names, then to records, then to whole images.
 */
#include "ToolFiles.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "Cp949.h"
#include "RecordFixtures.h"

std::string Cp949(const std::string& utf8) {
    const std::optional<std::string> bytes = EncodeCp949(utf8);
    // Throwing makes a mistyped test name fail at once instead of giving a record with a wrong
    // name.
    if (!bytes) throw std::invalid_argument("code page 949 cannot hold " + utf8);
    return *bytes;
}

StudentRecord StudentWithBytes(int no, const std::string& nameBytes, int age) {
    StudentRecord record = Student(no, "", age);
    // A name longer than the array is cut; one that fills it leaves no NUL, which some tests may
    // want.
    std::memcpy(record.name, nameBytes.data(), std::min(nameBytes.size(), sizeof(record.name)));
    return record;
}

std::string RegisterImage(int slots, const std::vector<std::pair<int, StudentRecord>>& records) {
    std::string image(static_cast<std::size_t>(slots) * sizeof(StudentRecord), '\0');
    for (const auto& [slot, record] : records) {
        // The replaced range and the new bytes are both one record long, so later slots keep their
        // offsets.
        image.replace(static_cast<std::size_t>(slot) * sizeof(record), sizeof(record),
                      FileImageOf(record));
    }
    return image;
}

std::string WithoutMark(std::string text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}
