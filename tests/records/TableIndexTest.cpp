// The table's index of numbers and of empty slots agrees with the slots
// themselves after every kind of change: Add (a duplicate number included),
// Remove, Put, a load of a file with duplicates and gaps, SetSize, and slots
// written directly and then reindexed; registers where many slots share one
// number, in runs or far apart; and a load of several pieces.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "TempDir.h"

namespace {

// What Find, FindEmpty and Used mean, read from the slots one by one.
std::int32_t ScanFind(const CStudent& table, std::int32_t no) {
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (table.data[i].used != 0 && table.data[i].no == no) return i;
    }
    return -1;
}

std::int32_t ScanEmpty(const CStudent& table) {
    for (std::int32_t i = 0; i < table.count; ++i) {
        if (table.data[i].used == 0) return i;
    }
    return -1;
}

std::int32_t ScanUsed(const CStudent& table) {
    std::int32_t used = 0;
    for (std::int32_t i = 0; i < table.count; ++i) used += table.data[i].used != 0;
    return used;
}

// Every number in the table, in empty slots too, and a few that are in none.
void ExpectIndexAgrees(const CStudent& table) {
    std::set<std::int32_t> numbers = {0, -1, 1, INT_MIN, INT_MAX};
    for (std::int32_t i = 0; i < table.count; ++i) numbers.insert(table.data[i].no);
    for (std::int32_t no : numbers) {
        ASSERT_EQ(table.Find(no), ScanFind(table, no)) << "number " << no;
    }
    ASSERT_EQ(table.FindEmpty(), ScanEmpty(table));
    ASSERT_EQ(table.Used(), ScanUsed(table));
}

// One slot of a file image: a student, or an empty slot that keeps a number.
struct FileSlot {
    int used;
    int no;
};

std::string ImageOf(const std::vector<FileSlot>& slots) {
    std::string image;
    for (const FileSlot& slot : slots) {
        StudentRecord record = Student(slot.no, "Kim", 20);
        record.used = static_cast<std::uint8_t>(slot.used);
        image += FileImageOf(record);
    }
    return image;
}

enum class Op { Add, Remove, Load, SetSize, WriteAndReindex };

struct Step {
    Op op;
    int a;  // Add: the number; Remove, WriteAndReindex: the slot; SetSize: the count
    int b;  // WriteAndReindex: the number written (0: the slot is emptied)
    std::int32_t expected;  // what Add returns; the slot Find(a) gives after the others
};

TEST(TableIndexTest, AgreesWithTheSlotsAfterEveryKindOfChange) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    // Number 7 three times, gaps that keep old numbers, a used byte of 5, a
    // full run at the end.
    WriteBytes(
        file,
        ImageOf(
            {{1, 7}, {0, 3}, {1, 7}, {1, 3}, {0, 9}, {1, 7}, {5, 9}, {0, 0}, {1, 11}, {1, 12}}));
    const Step steps[] = {
        {Op::Load, 0, 0, -1},
        {Op::Remove, 0, 0, -1},  // the lowest 7 goes; the next is slot 2
        {Op::Add, 7, 0, 0},      // a duplicate through Add lands below the others
        {Op::Remove, 2, 0, -1},  // a middle one goes
        {Op::Remove, 0, 0, -1},  // and the lowest again: slot 5 is left
        {Op::Add, 40, 0, 0},     // first fit
        {Op::Add, 41, 0, 1},
        {Op::Add, 42, 0, 2},
        {Op::Add, 43, 0, 4},
        {Op::Add, 44, 0, 7},
        {Op::Add, 45, 0, -1},     // full
        {Op::Remove, 10, 0, -1},  // outside the table
        {Op::Remove, -1, 0, -1},
        {Op::Remove, 6, 0, -1},           // the used byte of 5
        {Op::WriteAndReindex, 3, 9, -1},  // a number changed in place
        {Op::WriteAndReindex, 5, 0, -1},  // a slot emptied in place
        {Op::Add, 46, 0, 5},
        {Op::SetSize, 3, 0, -1},
        {Op::Add, 1, 0, 0},
        {Op::SetSize, 0, 0, -1},
        {Op::Add, 1, 0, -1},
        {Op::Load, 0, 0, -1},  // the file again, over a table of no slots
        {Op::Remove, 9, 0, -1},
        {Op::Add, 12, 0, 1},
    };
    CStudent table(100);
    for (std::size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (step.op) {
            case Op::Add:
                EXPECT_EQ(table.Add(Student(step.a, "Lee", 30)), step.expected);
                break;
            case Op::Remove:
                table.Remove(step.a);
                break;
            case Op::Load:
                ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
                break;
            case Op::SetSize:
                table.SetSize(step.a);
                break;
            case Op::WriteAndReindex:
                table.data[step.a].used = step.b != 0;
                table.data[step.a].no = step.b;
                table.Reindex();
                break;
        }
        ExpectIndexAgrees(table);
    }
}

TEST(TableIndexTest, AgreesThroughLongRunsOfSharedAndCollidingNumbers) {
    // Few numbers for many slots: every number is shared, probe paths are
    // long and cross each other, and removals shift entries back along them.
    std::mt19937 random(20240601);
    CStudent table(300);
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int choice = static_cast<int>(random() % 10);
        if (choice < 5) {
            table.Add(Student(static_cast<int>(random() % 25), "Kim", 20));
        } else if (choice < 9) {
            table.Remove(static_cast<std::int32_t>(random() % 310));
        } else {
            // A student turned into another number in place, then reindexed.
            const auto slot = static_cast<std::int32_t>(random() % 300);
            table.data[slot].no = static_cast<int>(random() % 25);
            table.Reindex();
        }
        ExpectIndexAgrees(table);
    }
}

TEST(TableIndexTest, FindGivesTheNextLowestAsSharedSlotsComeAndGo) {
    // Number 5 in slots 0, 3, 4 and 9 of a file; other numbers between.
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    WriteBytes(
        file,
        ImageOf({{1, 5}, {1, 6}, {0, 5}, {1, 5}, {1, 5}, {1, 6}, {0, 0}, {1, 7}, {1, 6}, {1, 5}}));
    CStudent table(0);
    ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
    struct Change {
        int slot;
        int no;  // 0: the slot is removed; otherwise Put a student of that number
        std::int32_t find5;
    };
    const Change changes[] = {
        {0, 0, 3},  // the lowest goes
        {2, 5, 2},  // a new lowest, between the highest and the old lowest
        {6, 5, 2},  // into the middle of the ring
        {9, 0, 2},  // the highest goes
        {2, 0, 3}, {3, 0, 4}, {4, 0, 6}, {6, 6, -1},  // the last one turns into another number
        {9, 5, 9},                                    // and the number comes back alone
        {0, 5, 0},                                    // below it
        {9, 5, 0},                                    // Put over a slot that already holds it
    };
    for (const Change& change : changes) {
        SCOPED_TRACE("slot " + std::to_string(change.slot) + ", number " +
                     std::to_string(change.no));
        if (change.no == 0) {
            table.Remove(change.slot);
        } else {
            table.Put(change.slot, Student(change.no, "Lee", 30));
        }
        EXPECT_EQ(table.Find(5), change.find5);
        ExpectIndexAgrees(table);
    }
}

// A register of several pieces of the file, each indexed while the next one
// is read: numbers shared across the pieces' edges, and a run of empty slots
// over one edge, come out of the load as a scan sees them.
TEST(TableIndexTest, AgreesWithAScanAfterALoadOfSeveralPieces) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    const int slots = 15000;  // four pieces of 1 MiB
    std::vector<FileSlot> image;
    for (int i = 0; i < slots; ++i) {
        const bool used = i % 50 != 7 && (i < 4900 || i > 5000);
        // Number 1 every thousand slots, the others every 311.
        image.push_back({used, i % 1000 == 0 ? 1 : 2 + i % 311});
    }
    WriteBytes(file, ImageOf(image));
    CStudent table(0);
    ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
    ExpectIndexAgrees(table);
    table.Remove(0);
    EXPECT_EQ(table.Find(1), 1000);
    EXPECT_EQ(table.Add(Student(1, "Lee", 30)), 0);
    EXPECT_EQ(table.Add(Student(9999, "Lee", 30)), 7);
    ExpectIndexAgrees(table);
}

// Registers loaded from files where many slots share a number, then changed
// at random through Add, Remove and Put, checked against a scan after each.
struct SharedShape {
    const char* name;
    int slots;
    int (*numberOf)(int slot);  // 0: an empty slot
    int numbers;                // changes draw their numbers from 1 .. numbers
};

const SharedShape kSharedShapes[] = {
    {"every slot one number", 400, [](int) { return 1; }, 2},
    {"runs of one number", 400, [](int slot) { return 1 + slot / 50; }, 9},
    {"two numbers interleaved, gaps", 400,
     [](int slot) { return slot % 7 == 3 ? 0 : 1 + slot % 2; }, 3},
    {"a few copies far apart", 400, [](int slot) { return slot % 100 == 0 ? 1 : 1000 + slot; }, 2},
};

TEST(TableIndexTest, AgreesWithAScanWhereManySlotsShareANumber) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    for (const SharedShape& shape : kSharedShapes) {
        SCOPED_TRACE(shape.name);
        std::vector<FileSlot> slots;
        for (int i = 0; i < shape.slots; ++i) {
            const int no = shape.numberOf(i);
            slots.push_back({no != 0, no});
        }
        WriteBytes(file, ImageOf(slots));
        CStudent table(0);
        ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
        ExpectIndexAgrees(table);
        std::mt19937 random(7);
        for (int round = 0; round < 1500; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const auto slot = static_cast<std::int32_t>(random() % shape.slots);
            const int no = 1 + static_cast<int>(random() % shape.numbers);
            switch (random() % 4) {
                case 0:
                    table.Add(Student(no, "Kim", 20));
                    break;
                case 1:
                    table.Remove(slot);
                    break;
                case 2:
                    table.Put(slot, Student(no, "Kim", 20));
                    break;
                default: {
                    // An empty record that keeps a number.
                    StudentRecord record = Student(no, "Kim", 20);
                    record.used = 0;
                    table.Put(slot, record);
                }
            }
            ExpectIndexAgrees(table);
        }
    }
}

}  // namespace
