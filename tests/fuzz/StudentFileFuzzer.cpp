// Any bytes as "Student.dat": loaded, listed and saved again, with one file
// call failing when the first byte says so. Every whole record comes back byte
// for byte and the tail is dropped; a failed load keeps the table as it was,
// a failed save keeps the file as it was, and no new file is ever left over.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CStudent.h"
#include "Cp949.h"
#include "FaultPlan.h"
#include "RecordFixtures.h"
#include "Require.h"
#include "TempDir.h"

namespace {

std::string ImageOf(const CStudent& table) {
    return std::string(reinterpret_cast<const char*>(table.data),
                       sizeof(StudentRecord) * static_cast<std::size_t>(table.count));
}

// What the window does with each loaded student: its name is decoded from a
// copy of exactly the field's size, so a read past the field is caught.
void ListNames(const CStudent& table) {
    for (std::int32_t i = 0; i < table.count; ++i) {
        const StudentRecord& record = table.data[i];
        if (record.used == 0) continue;
        const std::size_t size = sizeof(record.name);
        const auto field = std::make_unique<char[]>(size);
        std::memcpy(field.get(), record.name, size);
        Require(record.Name() == std::string_view(field.get(), strnlen(field.get(), size)),
                "a name is the field's bytes up to its first NUL, and never more");
        DecodeCp949(field.get(), size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TempDir dir;
    static const std::string file = dir.File("Student.dat");
    if (size == 0) return 0;

    // Byte 0 from 1 to 31 fails that file call (counted from 1) of the load
    // and the save together, when there are as many; anything else fails none.
    const unsigned failing = data[0] % 32;
    const std::string oldFile(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t whole = oldFile.size() / sizeof(StudentRecord) * sizeof(StudentRecord);
    WriteBytes(file, oldFile);

    CStudent table(100);
    table.Add(Student(17, "Kim", 20));
    const std::string before = ImageOf(table);

    faults::Reset();
    if (failing != 0) faults::FailCall(failing - 1);
    const LoadResult loaded = table.Load(file);
    if (loaded.status != LoadStatus::Loaded) {
        Require(loaded.status == LoadStatus::Failed && faults::Injected(),
                "only an injected fault fails the load of a readable file");
        Require(!loaded.reason.empty(), "a failed load says why");
        Require(ImageOf(table) == before, "a failed load leaves the table as it was");
        return 0;
    }
    Require(ImageOf(table) == oldFile.substr(0, whole),
            "the table holds every whole record of the file, byte for byte, and no more");
    ListNames(table);

    const SaveResult saved = table.Save(file);
    if (saved) {
        Require(ReadBytes(file) == oldFile.substr(0, whole),
                "the save writes every slot back byte for byte and drops the tail");
    } else {
        Require(faults::Injected(), "only an injected fault fails the save");
        Require(!saved.reason.empty(), "a failed save says why");
        Require(ReadBytes(file) == oldFile, "a failed save leaves the old file as it was");
    }
    Require(dir.Entries() == std::vector<std::string>{"Student.dat"},
            "no new file is left beside Student.dat");
    faults::Reset();
    return 0;
}
