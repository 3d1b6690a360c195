// A start whose work throws (out of memory while the list's rows are made,
// before or after the journal of a crash was replayed) is a failed read: the
// user is told why, the journal stays for the next start, nothing is
// overwritten unasked, and the work of this window goes beside. The rows'
// maker is wrapped at link time to throw on the call a test asks for.
#include <filesystem>
#include <new>

#include "CStudent.h"
#include "JournalRecovery.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "RegisterJournal.h"
#include "TableRows.h"
#include "Unit1.h"

namespace {

// Which call of AppendRowsOf throws, counted from 1; 0: none.
int throwOnCall = 0;
int calls = 0;

}  // namespace

extern "C" void __real__Z12AppendRowsOfR8ListRowsPK13StudentRecordii(ListRows&,
                                                                     const StudentRecord*,
                                                                     std::int32_t, std::int32_t);

extern "C" void __wrap__Z12AppendRowsOfR8ListRowsPK13StudentRecordii(ListRows& rows,
                                                                     const StudentRecord* slots,
                                                                     std::int32_t first,
                                                                     std::int32_t last) {
    if (++calls == throwOnCall) throw std::bad_alloc();
    __real__Z12AppendRowsOfR8ListRowsPK13StudentRecordii(rows, slots, first, last);
}

namespace {

namespace fs = std::filesystem;

class StartFailureTest : public ProgramTest {
protected:
    // "Student.dat" with alice and bob, and the journal of a window that
    // added carol and was killed.
    void CrashedWithCarol() {
        WriteBytes(DataFile(), FileImageOf(Student(1, "alice", 20)) +
                                   FileImageOf(Student(2, "bob", 30)) + std::string(212 * 8, '\0'));
        CStudent table(0);
        const LoadResult loaded = table.Load(DataFile());
        RegisterJournal journal;
        BeginWindowJournal(DataFile(), loaded, table, {}, journal, 0);
        const std::int32_t slot = table.Add(Student(3, "carol", 40));
        ASSERT_TRUE(journal.Record({{slot, table.data[slot]}}));
        journal.Abandon();
    }
};

TEST_F(StartFailureTest, AThrowWhileTheRowsAreMadeIsAFailedReadAndTheNextStartBringsTheWorkBack) {
    struct Case {
        const char* what;
        int call;
    };
    // The first call makes the file's rows as it is read; the second the
    // rows of the table the journal changed.
    for (const Case c : {Case{"before the replay", 1}, Case{"after the replay", 2}}) {
        SCOPED_TRACE(c.what);
        CrashedWithCarol();
        const std::string journalBytes = ReadBytes(dir.File("Student.dat.journal"));
        const std::string registerBytes = ReadBytes(DataFile());

        calls = 0;
        throwOnCall = c.call;
        const std::vector<ShownBox> boxes = Start();
        throwOnCall = 0;
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, "Student.dat 파일을 읽지 못하였소.\nnot enough memory");
        EXPECT_NE(boxes[1].text.find("Student.dat.journal 파일에 그대로 두었소."),
                  std::string::npos)
            << boxes[1].text;
        EXPECT_TRUE(RowCaptions().empty());
        EXPECT_EQ(ReadBytes(dir.File("Student.dat.journal")), journalBytes);

        // The window works; its close asks before "Student.dat" is replaced,
        // and Enter keeps both.
        EXPECT_TRUE(Add("4", "dave", "50").empty());
        const std::vector<ShownBox> closing = Close({Answer::Enter});
        ASSERT_EQ(closing.size(), 2u);
        EXPECT_EQ(closing[0].text, "Student.dat 파일을 읽지 못하였었소. 지금 내용으로 덮어쓰겠소?");
        ASSERT_EQ(UnsavedCopies().size(), 1u);
        EXPECT_GE(SlotIn(UnsavedCopies()[0], 4), 0);
        EXPECT_EQ(ReadBytes(DataFile()), registerBytes);
        EXPECT_EQ(ReadBytes(dir.File("Student.dat.journal")), journalBytes);
        EXPECT_TRUE(dir.EntriesStartingWith("Student.dat.journal-").empty());

        const std::vector<ShownBox> again = Start();
        ASSERT_EQ(again.size(), 1u);
        EXPECT_NE(again[0].text.find("그때 바꾼 내용 1건을 되살렸소."), std::string::npos);
        EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob", "carol"}));
        EXPECT_TRUE(Close().empty());
        fs::remove(dir.File(UnsavedCopies()[0]));
    }
}

}  // namespace
