/*
 * Checks that a student table goes to disk and back without losing or altering slots, and that a
 * load or save that fails, stops or throws leaves what was there before. Most tests write bytes
 * from FileImage() or FileImageOf() to a file in a temporary directory, load them into a CStudent,
 * and compare the table, or the file it saves, with those bytes. Listing the directory afterwards
 * shows whether a save left extra files behind. The later tests turn to file stamps, leftovers of
 * killed saves and copies written under a new name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "SafeSave.h"
#include "TempDir.h"

namespace {

// GoogleTest builds a new fixture for every test, so no test sees another's files. dir has to be
// declared before file, because members are initialised in that order and file takes its path from
// dir.
class DataFileTest : public ::testing::Test {
protected:
    TempDir dir;
    const std::string file = dir.File("Student.dat");
};

TEST_F(DataFileTest, LoadThenSaveRewritesTheFileByteForByte) {
    // The table starts with 100 slots, so these counts lie below, at and above that size: the slot
    // count must follow the file, shrinking to 0 or growing to 300.
    for (int records : {0, 1, 3, 100, 300}) {
        SCOPED_TRACE(records);
        const std::string image = FileImage(records);
        WriteBytes(file, image);
        CStudent table(100);
        const LoadResult loaded = table.Load(file);
        EXPECT_EQ(loaded.status, LoadStatus::Loaded) << loaded.reason;
        EXPECT_EQ(table.count, records);
        ASSERT_TRUE(table.Save(file));
        EXPECT_EQ(ReadBytes(file), image);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
    }
}

// Progress comes between pieces of 1 MiB, rising to the whole file; a load
// told to stop leaves the table as it was, whichever piece it stopped after.
TEST_F(DataFileTest, ReadsAndWritesTellHowFarTheyHaveComeAndAReadCanStop) {
    // At 212 bytes a record this is 2,544,000 bytes. Two pieces of 1 MiB cover 2,097,152 of them,
    // and the third is a partial one.
    const int records = 12000;  // three pieces
    const std::uint64_t size = records * sizeof(StudentRecord);
    WriteBytes(file, FileImage(records));
    std::vector<std::uint64_t> told;
    const auto note = [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, size);
        told.push_back(done);
        return true;
    };
    const auto threePiecesToTheEnd = [&] {
        // A failed ASSERT inside a lambda ends only the lambda, not the test, but it does keep
        // told[0] to told[2] from being read when fewer calls came.
        ASSERT_EQ(told.size(), 3u);
        EXPECT_TRUE(told[0] < told[1] && told[1] < told[2]);
        EXPECT_EQ(told[2], size);
        // Emptied so that the save's three calls are counted apart from the load's.
        told.clear();
    };
    CStudent table(5);
    ASSERT_EQ(table.Load(file, note).status, LoadStatus::Loaded);
    threePiecesToTheEnd();
    ASSERT_TRUE(table.Save(file, {}, note));
    threePiecesToTheEnd();
    EXPECT_EQ(ReadBytes(file), FileImage(records));

    // With 1 the very first call returns false. With 3 the calls return true, true, false, so the
    // stop comes when the whole file has been read and must still be honoured.
    for (std::size_t piecesRead : {1u, 3u}) {
        SCOPED_TRACE(piecesRead);
        CStudent kept(5);
        kept.Add(Student(7, "Lee", 30));
        std::size_t calls = 0;
        const LoadResult loaded =
            kept.Load(file, [&](std::uint64_t, std::uint64_t) { return ++calls < piecesRead; });
        EXPECT_EQ(loaded.status, LoadStatus::Stopped);
        EXPECT_EQ(kept.count, 5);
        // Student 7 is still in slot 0, where Add put it, and number 1000, the file's first, can't
        // be found: neither slots nor index took anything from the file.
        EXPECT_EQ(kept.Find(7), 0);
        EXPECT_EQ(kept.Find(1000), -1);
    }
}

// A load tells of its slots as they are indexed: each once, in order, read
// whole by then; and should that throw, the load ends with the table as it
// was and the throw passes on. A file of one piece, and one of three, whose
// pieces are indexed while the next is read.
TEST_F(DataFileTest, ALoadTellsOfItsSlotsInOrderAndAThrowFromThatKeepsTheTable) {
    for (const int records : {7, 12000}) {
        SCOPED_TRACE(records);
        WriteBytes(file, FileImage(records));
        CStudent table(5);
        std::int32_t next = 0;
        std::int64_t numbers = 0;
        // The range is half-open, first up to but not including last, and slots points at the
        // table's slot 0 rather than at first. Matching first against the previous last rules out
        // gaps and overlaps.
        const auto tally = [&](const StudentRecord* slots, std::int32_t first, std::int32_t last) {
            EXPECT_EQ(first, next);
            EXPECT_LT(first, last);
            for (std::int32_t i = first; i < last; ++i) numbers += slots[i].no;
            next = last;
        };
        ASSERT_EQ(table.Load(file, {}, tally).status, LoadStatus::Loaded);
        EXPECT_EQ(next, records);
        // Numbers 1000 and up, empty slots' too.
        EXPECT_EQ(numbers,
                  std::int64_t{records} * 1000 + std::int64_t{records} * (records - 1) / 2);

        CStudent kept(5);
        kept.Add(Student(7, "Lee", 30));
        // Throws at the latest moment, when the last slot is told of. With 12000 records the
        // earlier ranges have by then been passed on without a throw.
        const auto throwAtTheEnd = [&](const StudentRecord*, std::int32_t, std::int32_t last) {
            if (last == records) throw std::runtime_error("no room for the rows");
        };
        EXPECT_THROW(kept.Load(file, {}, throwAtTheEnd), std::runtime_error);
        EXPECT_EQ(kept.count, 5);
        EXPECT_EQ(kept.Find(7), 0);
    }
}

TEST_F(DataFileTest, LoadedSlotsKeepTheirPositionsAndUsedBytes) {
    WriteBytes(file, FileImage(9));
    CStudent table(100);
    table.Load(file);
    EXPECT_EQ(table.Find(1000), 0);
    EXPECT_EQ(table.Find(1002), -1);  // slot 2 is empty despite its bytes
    EXPECT_EQ(table.Find(1006), 6);   // used byte 7
    // Slots 0 and 1 are in use, so the lowest empty one is 2, the same slot that Find(1002) passes
    // over.
    EXPECT_EQ(table.FindEmpty(), 2);
    // The name fills all 100 bytes with no NUL to end it, so reading must stop at the field's
    // size.
    EXPECT_EQ(table.data[1].Name(), std::string(100, 'N'));
}

TEST_F(DataFileTest, ZeroByteFileGivesAZeroSlotTable) {
    WriteBytes(file, "");
    CStudent table(100);
    EXPECT_EQ(table.Load(file).status, LoadStatus::Loaded);
    EXPECT_EQ(table.count, 0);
    // With no slots there is nowhere to put a student, and Add reports that with -1 instead of
    // growing the table.
    EXPECT_EQ(table.Add(Student(1, "Kim", 20)), -1);
    ASSERT_TRUE(table.Save(file));
    EXPECT_EQ(ReadBytes(file), "");
}

TEST_F(DataFileTest, TailShorterThanARecordIsDropped) {
    const std::string image = FileImage(2);
    // The file is 2 * 212 + 211 = 635 bytes, one short of a third record. Saving afterwards writes
    // 424 bytes, so the tail is gone from the file too.
    WriteBytes(file, image + std::string(211, '\x5A'));
    CStudent table(100);
    EXPECT_EQ(table.Load(file).status, LoadStatus::Loaded);
    EXPECT_EQ(table.count, 2);
    ASSERT_TRUE(table.Save(file));
    EXPECT_EQ(ReadBytes(file), image);
}

TEST_F(DataFileTest, DuplicateNumbersFromAFileFindTheLowestSlot) {
    std::string image;
    for (const StudentRecord& r : {Student(5, "A", 1), Student(7, "B", 2), Student(5, "C", 3)}) {
        image += FileImageOf(r);
    }
    WriteBytes(file, image);
    CStudent table(100);
    table.Load(file);
    EXPECT_EQ(table.Find(5), 0);
    // Takes the slot, not the number. Slot 2 holds the other 5, so the lookup has to fall through
    // to it once slot 0 is emptied.
    table.Remove(0);
    EXPECT_EQ(table.Find(5), 2);
}

TEST_F(DataFileTest, MissingFileLeavesTheTableAndFirstSaveWritesEverySlot) {
    CStudent table(100);
    table.Add(Student(17, "Kim", 20));
    const LoadResult loaded = table.Load(file);
    EXPECT_EQ(loaded.status, LoadStatus::Missing);
    // A missing file has a status of its own and no reason text, unlike a failed load.
    EXPECT_EQ(loaded.reason, "");
    EXPECT_EQ(table.Find(17), 0);

    ASSERT_TRUE(table.Save(file));
    const std::string bytes = ReadBytes(file);
    // 100 slots of 212 bytes: unused slots are written too, as zeros, so a slot's place in the
    // file is its index times 212.
    ASSERT_EQ(bytes.size(), 21200u);
    EXPECT_EQ(bytes.substr(0, 212), FileImageOf(Student(17, "Kim", 20)));
    EXPECT_EQ(bytes.find_first_not_of('\0', 212), std::string::npos);
}

TEST_F(DataFileTest, DirectoryAtTheNameFailsLoadAndSaveAndWritesNothing) {
    std::filesystem::create_directory(file);
    CStudent table(100);
    table.Add(Student(17, "Kim", 20));

    const LoadResult loaded = table.Load(file);
    EXPECT_EQ(loaded.status, LoadStatus::Failed);
    EXPECT_NE(loaded.reason, "");
    EXPECT_EQ(table.count, 100);
    EXPECT_EQ(table.Find(17), 0);

    const SaveResult saved = table.Save(file);
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.reason, "");
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // A save must put nothing inside the directory, and the listing below shows nothing left
    // beside it either.
    EXPECT_TRUE(std::filesystem::is_empty(file));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
}

TEST_F(DataFileTest, SaveIntoAMissingDirectoryFailsWithAReason) {
    CStudent table(100);
    const SaveResult saved = table.Save(dir.File("nowhere/Student.dat"));
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.reason, "");
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(DataFileTest, StampsTellWhetherTheLoadedFileIsStillThere) {
    WriteBytes(file, FileImage(3));
    CStudent table(100);
    const LoadResult loaded = table.Load(file);
    ASSERT_TRUE(loaded.stamp.exists);
    EXPECT_EQ(StampOf(file), loaded.stamp);

    const SaveResult saved = table.Save(file);
    ASSERT_TRUE(saved);
    // The bytes are the same as before, yet the stamp differs, so after a save only the stamp it
    // returned matches the file.
    EXPECT_NE(saved.stamp, loaded.stamp);  // a new file took the name
    EXPECT_EQ(StampOf(file), saved.stamp);

    WriteBytes(file, FileImage(4));  // rewritten in place
    EXPECT_NE(StampOf(file), saved.stamp);
    std::filesystem::remove(file);
    EXPECT_FALSE(StampOf(file).exists);
    EXPECT_EQ(table.Load(file).stamp, FileStamp{});
}

TEST_F(DataFileTest, ASaveRemovesTheLeftoversOfKilledSavesAndNothingElse) {
    // Only the file's own name followed by ".new-" and digits alone counts as a leftover. These
    // names each miss that: another file, no digits, a letter after them, or a different suffix.
    // They stand in the order Entries() lists them, since the vectors are compared element by
    // element.
    const std::vector<std::string> kept = {
        "Other.dat.new-5",  "Student.dat",         "Student.dat.lock",
        "Student.dat.new-", "Student.dat.new-12a", "Student.dat.unsaved-20261215-101500"};
    for (const std::string& name : kept) WriteBytes(dir.File(name), "keep");
    for (const char* name : {"Student.dat.new-7", "Student.dat.new-123456789"}) {
        WriteBytes(dir.File(name), "left over");
    }
    CStudent table(2);
    ASSERT_TRUE(table.Save(file));
    EXPECT_EQ(dir.Entries(), kept);
    EXPECT_EQ(ReadBytes(file), std::string(2 * 212, '\0'));
}

TEST_F(DataFileTest, ANewFileIsWrittenWholeOnlyWhereNothingIs) {
    const std::string image = FileImage(3);
    const std::string copy = dir.File("Student.dat.unsaved-1");
    const SaveResult saved = SaveNewFileSafely(copy, image.data(), image.size());
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadBytes(copy), image);
    EXPECT_EQ(StampOf(copy), saved.stamp);

    // Taken: the file there stays as it is, and nothing else is left.
    const SaveResult again = SaveNewFileSafely(copy, "other", 5);
    EXPECT_FALSE(again);
    // Tells a name already in use apart by a flag, without reading the reason text.
    EXPECT_TRUE(again.nameTaken);
    EXPECT_EQ(ReadBytes(copy), image);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat.unsaved-1"});
}

}  // namespace
