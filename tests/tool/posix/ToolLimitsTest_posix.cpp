// The tool within the limits of the process: a flood of bad rows within a
// small address space, and an export that the file size limit stops
// part-way, as a full disk would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordFixtures.h"
#include "RegisterSize.h"
#include "RunTool.h"
#include "TempDir.h"
#include "ToolFiles.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // AddressSanitizer reserves terabytes of address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(ToolLimitsTest, AFloodOfBadRowsFitsInFixedMemory) {
    if (kSanitized) GTEST_SKIP() << "no address space limit under AddressSanitizer";
    TempDir dir;
    // 300,000 rows with a field too few: each is refused, and the table stays
    // at 100 slots, so what memory grows with is the report alone.
    std::string csv = "number,name,age\n";
    for (int i = 0; i < 300000; ++i) csv += "1,A\n";
    WriteBytes(dir.File("students.csv"), csv);
    ToolSetting setting;
    setting.addressSpace = 32LL << 20;  // the program needs about 8 MiB
    const ToolRun run = RunTool({"import", "students.csv"}, dir.Path().u8string(), setting);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 102);
    EXPECT_NE(run.err.find("studentdat: and 299900 more bad rows, 300000 in all\n"),
              std::string::npos)
        << run.err.substr(run.err.size() > 300 ? run.err.size() - 300 : 0);
}

TEST(ToolLimitsTest, BadRowsNeverSizeTheTable) {
    if (kSanitized) GTEST_SKIP() << "no address space limit under AddressSanitizer";
    // Each file would ask for a table far beyond the limit if its bad rows
    // counted: a million slots (212 MB), or five million for one slot.
    std::string millionWithoutAge = "number,name,age\n";
    for (int i = 0; i < 1000000; ++i) millionWithoutAge += "1,A,\n";
    const struct {
        const char* what;
        std::string csv;
        std::string first;  // the first reason shown
        long long total;    // bad rows in all
    } cases[] = {
        {"a million bad rows", millionWithoutAge, "students.csv:2: the age \"\" is not an age (",
         1000000},
        {"a good row before them", "number,name,age\n7,Kim,20\n" + millionWithoutAge.substr(16),
         "students.csv:3: the age \"\" is not an age (", 1000000},
        {"one bad row in the last slot there may be", "slot,number,name,age\n4999999,1,,20\n",
         "students.csv:2: the name is empty\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteBytes(dir.File("students.csv"), c.csv);
        ToolSetting setting;
        setting.addressSpace = 64LL << 20;
        const ToolRun run = RunTool({"import", "students.csv"}, dir.Path().u8string(), setting);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind(c.first, 0), 0u) << run.err.substr(0, 300);
        const std::string more =
            c.total > 100 ? "studentdat: and " + std::to_string(c.total - 100) +
                                " more bad rows, " + std::to_string(c.total) + " in all\n"
                          : "";
        const std::string end = more + "studentdat: Student.dat was not written\n";
        EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), end.size())), end);
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"students.csv"}));
    }
}

TEST(ToolLimitsTest, AFailedExportLeavesTheOlderFileAsItWas) {
    TempDir dir;
    std::vector<std::pair<int, StudentRecord>> students;
    for (int i = 0; i < 500; ++i) students.push_back({i, Student(i + 1, "Kim", 20)});
    WriteBytes(dir.File("Student.dat"), RegisterImage(500, students));
    WriteBytes(dir.File("students.csv"), "an older export\n");

    ToolSetting setting;
    setting.fileSize = 4096;  // the register is older and larger: only new writes are stopped
    const ToolRun run = RunTool({"export", "-o", "students.csv"}, dir.Path().u8string(), setting);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("studentdat: cannot write students.csv: ", 0), 0u) << run.err;
    EXPECT_EQ(ReadBytes(dir.File("students.csv")), "an older export\n");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Student.dat", "students.csv"}));
}

TEST(ToolLimitsTest, ARegisterOneSlotTooLargeToCountIsRefusedByCheckAndByTheLoad) {
    TempDir dir;
    const long long size =
        (kMostCountableSlots + 1LL) * static_cast<long long>(sizeof(StudentRecord));
    WriteBytes(dir.File("Student.dat"), "");
    ASSERT_EQ(truncate(dir.File("Student.dat").c_str(), size), 0);  // sparse: no disk used

    const ToolRun check = RunTool({"check"}, dir.Path().u8string());
    EXPECT_EQ(check.status, 2);
    EXPECT_EQ(check.err,
              "studentdat: cannot read Student.dat: it holds 2147483648 records, more than a "
              "register may have (2147483647)\n");
    // show loads it as the window does.
    const ToolRun show = RunTool({"show"}, dir.Path().u8string());
    EXPECT_EQ(show.status, 1);
    EXPECT_NE(show.err.find("2147483648 records, more than a register can count"),
              std::string::npos)
        << show.err;
}

}  // namespace
