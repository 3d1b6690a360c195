/*
 * Checks single records and the table of slots in memory, with no file involved. Where whole
 * records matter they are compared byte by byte, so filler and reserved bytes count as much as the
 * named fields. The table is filled through Add or by writing slots directly; after direct writes
 * Reindex has to run before the lookups, which answer from an index and not from the slots. A
 * result of -1 means no such student or no room.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "CStudent.h"
#include "RecordFixtures.h"

namespace {

bool SameBytes(const StudentRecord& a, const StudentRecord& b) {
    return std::memcmp(&a, &b, sizeof(StudentRecord)) == 0;
}

TEST(StudentRecordTest, NewAndClearedRecordsAreAllZero) {
    const StudentRecord zero = [] {
        StudentRecord r;
        return r;
    }();
    for (unsigned char byte : std::string(reinterpret_cast<const char*>(&zero), 212)) {
        EXPECT_EQ(byte, 0);
    }
    StudentRecord record = Student(5, "Lee", 30);
    record.reserved[99] = 9;
    record.Clear();
    EXPECT_TRUE(SameBytes(record, zero));
}

TEST(StudentRecordTest, NameStopsAtTheFieldEndWithoutATerminator) {
    StudentRecord record = Student(1, "Park", 3);
    EXPECT_EQ(record.Name(), "Park");
    // Fills the whole field and leaves no NUL in it, so the length can come from the field's size
    // alone.
    std::memset(record.name, 'x', sizeof(record.name));
    record.age = 0x41414141;  // would show up if Name() read past the field
    EXPECT_EQ(record.Name(), std::string(100, 'x'));
}

TEST(CStudentTest, ZeroSlotTableFindsNothingAndIsFull) {
    CStudent table(0);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.Find(0), -1);
    EXPECT_EQ(table.FindEmpty(), -1);
    EXPECT_EQ(table.Add(Student(1, "Kim", 20)), -1);
    table.Remove(0);
    EXPECT_EQ(table.count, 0);
}

TEST(CStudentTest, HundredSlotsFillInOrderThenReportFull) {
    CStudent table(100);
    EXPECT_EQ(table.FindEmpty(), 0);
    EXPECT_EQ(table.Find(0), -1);  // empty slots never match, whatever their number
    for (int i = 0; i < 100; ++i) ASSERT_EQ(table.Add(Student(i + 1, "Kim", 20)), i);
    EXPECT_EQ(table.FindEmpty(), -1);
    EXPECT_EQ(table.Add(Student(500, "Lee", 21)), -1);
    EXPECT_EQ(table.Find(500), -1);
}

TEST(CStudentTest, RemovedSlotIsReusedFirst) {
    CStudent table(100);
    for (int i = 0; i < 10; ++i) table.Add(Student(i + 1, "Kim", 20));
    // Slots 0 to 9 are in use, so freeing 3 makes it the lowest empty one. Once 77 has taken it,
    // the next is 10.
    table.Remove(3);
    EXPECT_EQ(table.Find(4), -1);
    EXPECT_TRUE(SameBytes(table.data[3], StudentRecord()));
    EXPECT_EQ(table.Add(Student(77, "Choi", 22)), 3);
    EXPECT_EQ(table.Find(77), 3);
    EXPECT_EQ(table.Add(Student(78, "Choi", 22)), 10);
}

TEST(CStudentTest, AddCopiesTheWholeRecordAsGiven) {
    CStudent table(2);
    StudentRecord record = Student(9, "Han", 40);
    record.used = 0;  // Add leaves `used` to its caller
    record.filler[2] = 0xEE;
    record.reserved[50] = 0x77;
    EXPECT_EQ(table.Add(record), 0);
    EXPECT_TRUE(SameBytes(table.data[0], record));
}

TEST(CStudentTest, AnyNonZeroUsedByteCountsAsUsed) {
    CStudent table(3);
    // The used byte is a flag by being non-zero: 7 counts like 1. Numbers in empty slots are
    // ignored, so 43 is not found.
    table.data[0].used = 7;
    table.data[0].no = 42;
    table.data[1].no = 43;  // empty slot with a leftover number
    table.Reindex();
    EXPECT_EQ(table.Find(42), 0);
    EXPECT_EQ(table.Find(43), -1);
    EXPECT_EQ(table.FindEmpty(), 1);
}

TEST(CStudentTest, DuplicateNumbersFindTheLowestSlot) {
    CStudent table(5);
    // Written directly to leave gaps, as Add would have used slots 0 and 1. Removing slot 2 must
    // bring up slot 4, not lose the number.
    table.data[2] = Student(8, "B", 2);
    table.data[4] = Student(8, "C", 3);
    table.Reindex();
    EXPECT_EQ(table.Find(8), 2);
    table.Remove(2);
    EXPECT_EQ(table.Find(8), 4);
}

TEST(CStudentTest, RemoveOutsideTheTableChangesNothing) {
    CStudent table(4);
    for (int i = 0; i < 4; ++i) table.Add(Student(i + 1, "Kim", 20));
    // Both edges, -1 and 4, and the lowest int, written as a subtraction because 2147483648 does
    // not fit in an int.
    for (int index : {-1, 4, 1000, -2147483647 - 1}) {
        table.Remove(index);
        SCOPED_TRACE(index);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(table.Find(i + 1), i);
    }
}

TEST(CStudentTest, SetSizeDiscardsSlotsAndTreatsNegativeAsZero) {
    CStudent table(3);
    table.Add(Student(1, "Kim", 20));
    // Growing from three slots to five does not carry student 1 over.
    table.SetSize(5);
    EXPECT_EQ(table.count, 5);
    EXPECT_EQ(table.Find(1), -1);
    table.SetSize(-4);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.Add(Student(1, "Kim", 20)), -1);
}

}  // namespace
