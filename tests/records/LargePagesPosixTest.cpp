// A large table asks for large pages: without them a pass over ten million
// slots leaves every other translation of the program to be walked again.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "TempDir.h"

namespace {

// Whether the mapping holding `address` carries the large-page advice.
bool AdvisedLarge(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= wanted && wanted < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return (line + ' ').find(" hg ") != std::string::npos;
        }
    }
    return false;
}

bool SystemHasLargePages() {
    return std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled").good();
}

TEST(LargePagesTest, NewAndLoadedTablesOfManySlotsAskForThem) {
    if (!SystemHasLargePages()) GTEST_SKIP() << "no transparent huge pages here";
    const int slots = 40000;  // 8 MiB
    CStudent table(slots);
    EXPECT_TRUE(AdvisedLarge(table.data + slots / 2));

    TempDir dir;
    const std::string file = dir.File("Student.dat");
    WriteBytes(file, FileImage(slots));
    ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
    EXPECT_TRUE(AdvisedLarge(table.data + slots / 2));
    EXPECT_EQ(table.Find(1000 + slots - 1), slots - 1);  // the records arrived whole
}

}  // namespace
