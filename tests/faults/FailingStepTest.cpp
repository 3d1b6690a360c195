// Every file call of a load and of a save, failed in turn through the
// fault-injecting file layer: the failure is reported, and neither the table
// nor "Student.dat" loses anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CStudent.h"
#include "FaultPlan.h"
#include "RecordFixtures.h"
#include "TempDir.h"

namespace {

// The file calls a save is made of; the save must survive the failure of each.
const char* const kSaveSteps[] = {"ResolveSaveTarget",
                                  "CreateNew",
                                  "SetPermissions",
                                  "Write",
                                  "Flush",
                                  "Sync",
                                  "Close",
                                  "Replace"};
const char* const kLoadSteps[] = {"Open", "IsRegularFile", "Seek", "Tell", "Read"};

std::vector<std::string> CallsOf(const std::function<void()>& action) {
    faults::Reset();
    action();
    std::vector<std::string> calls = faults::Calls();
    faults::Reset();
    return calls;
}

bool Contains(const std::vector<std::string>& calls, const std::string& name) {
    return std::find(calls.begin(), calls.end(), name) != calls.end();
}

std::string ImageOf(const CStudent& table) {
    return std::string(reinterpret_cast<const char*>(table.data),
                       sizeof(StudentRecord) * static_cast<std::size_t>(table.count));
}

class FailingStepTest : public ::testing::Test {
protected:
    void TearDown() override { faults::Reset(); }

    TempDir dir;
    const std::string file = dir.File("Student.dat");
};

TEST_F(FailingStepTest, SaveFailingAtAnyStepKeepsTheOldFileAndLeavesNoNewOne) {
    const std::string oldImage = FileImage(4) + "tail";
    CStudent table(150);
    table.Add(Student(17, "Kim", 20));

    for (const bool oldFileExists : {true, false}) {
        SCOPED_TRACE(oldFileExists ? "over an old file" : "the first save");
        const auto putOldFile = [&] {
            std::filesystem::remove(file);
            if (oldFileExists) WriteBytes(file, oldImage);
        };
        putOldFile();
        const std::vector<std::string> calls = CallsOf([&] { ASSERT_TRUE(table.Save(file)); });
        for (const std::string step : kSaveSteps) {
            // A first save has no old permissions to copy.
            if (step == "SetPermissions" && !oldFileExists) continue;
            EXPECT_TRUE(Contains(calls, step)) << "the save makes no " << step << " call";
        }

        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE("failing call " + std::to_string(i) + ", " + calls[i]);
            putOldFile();
            faults::FailCall(i);
            const SaveResult saved = table.Save(file);
            ASSERT_TRUE(faults::Injected());
            EXPECT_FALSE(saved);
            // The reason is the failing call's own, not that of a later clean-up.
            EXPECT_NE(saved.reason.find(faults::InjectedMark(calls[i])), std::string::npos)
                << saved.reason;
            if (oldFileExists) {
                EXPECT_EQ(ReadBytes(file), oldImage);
                EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
            } else {
                EXPECT_TRUE(dir.Entries().empty());
            }
            faults::Reset();
        }
    }
}

// A file of one piece, and one of three, whose later pieces are read while
// the ones before them are indexed.
TEST_F(FailingStepTest, LoadFailingAtAnyStepKeepsTheTable) {
    for (const int records : {7, 12000}) {
        SCOPED_TRACE(std::to_string(records) + " records");
        const std::string image = FileImage(records);
        WriteBytes(file, image);
        CStudent table(100);
        table.Add(Student(17, "Kim", 20));
        const std::string before = ImageOf(table);

        const std::vector<std::string> calls = CallsOf([&] {
            CStudent other(0);
            ASSERT_EQ(other.Load(file).status, LoadStatus::Loaded);
        });
        for (const std::string step : kLoadSteps) {
            EXPECT_TRUE(Contains(calls, step)) << "the load makes no " << step << " call";
        }

        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE("failing call " + std::to_string(i) + ", " + calls[i]);
            faults::FailCall(i);
            const LoadResult loaded = table.Load(file);
            ASSERT_TRUE(faults::Injected());
            faults::Reset();
            if (calls[i] == "Close") {
                // Closing a file that has been read in full loses nothing.
                EXPECT_EQ(loaded.status, LoadStatus::Loaded);
                EXPECT_EQ(ImageOf(table), image);
                table.SetSize(100);
                table.Add(Student(17, "Kim", 20));
                continue;
            }
            EXPECT_EQ(loaded.status, LoadStatus::Failed);
            EXPECT_NE(loaded.reason, "");
            EXPECT_EQ(ImageOf(table), before);
            EXPECT_EQ(table.Find(17), 0);
        }
        EXPECT_EQ(ReadBytes(file), image);
    }
}

}  // namespace
