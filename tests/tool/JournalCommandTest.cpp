// `studentdat journal`: a window's journal listed as text and as CSV, and
// brought back as a register with --apply, on journals the records code
// wrote in a window's session and on torn and damaged ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "JournalFormat.h"
#include "RecordFixtures.h"
#include "RegisterHold.h"
#include "RunTool.h"
#include "TempDir.h"
#include "ToolFiles.h"
#include "WindowSession.h"

namespace {

namespace fs = std::filesystem;

// The tool prints UTF-8 while a record holds code page 949, so tests compare output with this and
// records with Cp949 of the same name.
const std::string kKim = "\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98";  // 김철수 in UTF-8

// A journal written by hand: a header for `slots` slots, then `entries`.
std::string JournalOf(int slots, const std::vector<std::string>& entries) {
    // Fields other than the slot count keep their defaults. The entries are appended as they come,
    // so a test can pass one that is cut short or has a changed byte.
    journal::Header header;
    header.slotCount = slots;
    std::string bytes = journal::EncodeHeader(header);
    for (const std::string& entry : entries) bytes += entry;
    return bytes;
}

// One journal entry that holds the whole new content of one slot. An empty StudentRecord stands
// for a slot that was emptied.
std::string Change(int slot, const StudentRecord& record) {
    return journal::EncodeChanges({{slot, record}});
}

// Each test starts from a register of 5 slots with alice in slot 0 and bob in slot 1. The
// directory is the tool's working directory, so arguments and messages use bare file names.
class JournalCommandTest : public ::testing::Test {
protected:
    JournalCommandTest() {
        WriteBytes(dir.File("Student.dat"),
                   RegisterImage(5, {{0, Student(1, "alice", 20)}, {1, Student(2, "bob", 30)}}));
    }

    ToolRun Tool(const std::vector<std::string>& arguments) {
        return RunTool(arguments, dir.Path().u8string());
    }

    // A session with each kind of change and a save among them, ended by a
    // crash: the register the window had.
    std::string CrashedSession() {
        // An added student takes the first empty slot, while Delete and Rename go by student
        // number. Carol therefore gets slot 2, and the last student gets slot 0, which deleting
        // number 1 had freed.
        WindowSession window(dir.File("Student.dat"));
        window.Add(3, "carol", 21);  // slot 2
        window.Delete(1);            // slot 0
        window.Rename(2, "zed");     // slot 1
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(window.Save());
        // Comes after the save, so this change is in the journal but not in Student.dat.
        window.Add(4, Cp949("김철수"), 22);  // slot 0 again
        // The table is read before the window is destroyed, so it includes the unsaved change.
        return window.Table();
    }

    // Every file in the directory with its bytes.
    std::map<std::string, std::string> Files() const {
        // Names and bytes together, so that comparing two of these maps shows a file that was
        // added, removed or changed.
        std::map<std::string, std::string> files;
        for (const std::string& name : dir.Entries()) files[name] = ReadBytes(dir.File(name));
        return files;
    }

    TempDir dir;
};

TEST_F(JournalCommandTest, ListsEachChangeOfAJournalAtAnyName) {
    // Only the journal it leaves behind matters here; the table it returns is not needed.
    CrashedSession();
    // The save is an entry of its own, with a number in the same count as the changes. It shows
    // the full path, the one the session was opened with, unlike the bare names given to the tool.
    const std::string expected =
        "entry 1: slot 2 holds number 3, name carol, age 21\n"
        "entry 2: slot 0 emptied\n"
        "entry 3: slot 1 holds number 2, name zed, age 30\n"
        "entry 4: " +
        dir.File("Student.dat") +
        " was saved with every change up to here\n"
        "entry 5: slot 0 holds number 4, name " +
        kKim + ", age 22\n";
    // As a start sets it aside, and under a name of the user's.
    fs::copy_file(dir.File("Student.dat.journal"), dir.File("Student.dat.journal-20240102-030405"));
    fs::copy_file(dir.File("Student.dat.journal"), dir.File("copy"));
    // The three files have the same bytes, so the listing must be the same and cannot depend on
    // the name.
    for (const char* name :
         {"Student.dat.journal", "Student.dat.journal-20240102-030405", "copy"}) {
        const ToolRun run = Tool({"journal", name});
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.out, expected) << name;
        EXPECT_EQ(run.err, "") << name;
    }
}

// The CSV output is meant to be fed to import, so the test goes the whole way: journal to CSV, and
// CSV to a new register.
TEST_F(JournalCommandTest, CsvHoldsTheStudentsTheChangesPutInAndImportTakesItBack) {
    CrashedSession();
    const ToolRun run = Tool({"journal", "Student.dat.journal", "--format", "csv"});
    EXPECT_EQ(run.status, 0);
    // Rows follow the order of the changes and not of the slots: 2, 1, 0. The entry that emptied
    // slot 0 has no row, nor has the save.
    EXPECT_EQ(run.out, "\xEF\xBB\xBFslot,number,name,age\r\n2,3,carol,21\r\n1,2,zed,30\r\n0,4," +
                           kKim + ",22\r\n");
    // The notice goes to err, so out stays a CSV file that can be saved as it is.
    EXPECT_EQ(run.err,
              "studentdat: the changes that emptied a slot are left out of the CSV (1 of them): a "
              "row is a student, and import refuses a row without one; --apply makes the "
              "register with those slots emptied\n");
    // Apart from the byte-order mark, --no-bom must change nothing.
    EXPECT_EQ(Tool({"journal", "Student.dat.journal", "--format", "csv", "--no-bom"}).out,
              WithoutMark(run.out));

    WriteBytes(dir.File("changes.csv"), run.out);
    const ToolRun imported = Tool({"import", "changes.csv", "-o", "Back.dat"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // The slot column puts each student back in the slot the journal gave. The table has import's
    // usual 100 slots and not the 5 of the register, because the CSV does not carry that size.
    EXPECT_EQ(ReadBytes(dir.File("Back.dat")),
              RegisterImage(100, {{0, StudentWithBytes(4, Cp949("김철수"), 22)},
                                  {1, Student(2, "zed", 30)},
                                  {2, Student(3, "carol", 21)}}));
}

TEST_F(JournalCommandTest, ApplyMakesTheRegisterTheWindowHad) {
    // The images are whole slots: put in order into the register the window
    // began on, or into the file its save wrote, they give the same table.
    fs::copy_file(dir.File("Student.dat"), dir.File("Before.dat"));
    const std::string had = CrashedSession();
    // Taken after the session, so it covers the journal, the saved register and the earlier copy.
    const auto before = Files();
    // Student.dat already contains the first three changes. Applying them again does no harm: slot
    // 0 is emptied and then filled by the last change, just as it is when starting from
    // Before.dat.
    for (const std::string from : {"Student.dat", "Before.dat"}) {
        const std::string out = "From" + from;
        const ToolRun run = Tool({"journal", "Student.dat.journal", "--apply", from, "-o", out});
        EXPECT_EQ(run.status, 0) << run.err;
        // 4 changes from 5 entries: the save is listed as an entry but is not counted as a change.
        EXPECT_EQ(run.out, "studentdat: 4 changes from Student.dat.journal put into " + from +
                               ", written to " + out + "\n");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadBytes(dir.File(out)), had) << from;
    }
    // Apply reads the journal and the register it starts from, and must leave both as they were.
    for (const auto& [name, bytes] : before) EXPECT_EQ(ReadBytes(dir.File(name)), bytes) << name;

    // Written again over a file of its own only when asked to.
    WriteBytes(dir.File("FromStudent.dat"), "old");
    // The same target with other content in it; --replace lets the run go over it, and the result
    // must again be the whole table.
    EXPECT_EQ(Tool({"journal", "Student.dat.journal", "--apply", "Student.dat", "-o",
                    "FromStudent.dat", "--replace"})
                  .status,
              0);
    EXPECT_EQ(ReadBytes(dir.File("FromStudent.dat")), had);
}

// Each case is one reason to refuse. The check after it is the same for them all: status 1,
// nothing on out, the exact message, and a directory that has not changed by a byte.
TEST_F(JournalCommandTest, ApplyRefusesWithoutWritingAnything) {
    // Declared outside the table because one case takes the hold in its setUp and the loop has to
    // keep it until the tool has run.
    RegisterHold window;
    const struct {
        const char* what;
        // Runs after the loop has written a good odd.journal, so a case can replace that journal
        // or add files around it.
        std::function<void()> setUp;
        std::vector<std::string> arguments;  // after `journal odd.journal --apply`
        std::string err;
    } cases[] = {
        {"the register itself",
         [] {},
         {"Student.dat", "-o", "Student.dat", "--replace"},
         "studentdat: Student.dat is the register Student.dat itself; write the new register "
         "elsewhere\n"},
        {"the journal itself",
         [] {},
         {"Student.dat", "-o", "odd.journal", "--replace"},
         "studentdat: odd.journal is the journal itself; write the new register elsewhere\n"},
        {"a file at OUT, unasked",
         [&] { WriteBytes(dir.File("New.dat"), "mine"); },
         {"Student.dat", "-o", "New.dat"},
         "studentdat: New.dat already exists; give --replace to replace it\n"},
        {"a window holds OUT",
         [&] {
             WriteBytes(dir.File("New.dat"), "held");
             // An ASSERT inside a lambda leaves only the lambda. If the hold failed, the case
             // would still run, and its message check would fail too.
             ASSERT_EQ(window.Take(dir.File("New.dat")).status, HoldStatus::Taken);
         },
         {"Student.dat", "-o", "New.dat", "--replace"},
         "studentdat: New.dat is open in the student register window; close the window first\n"},
        {"a journal beside OUT",
         [&] { WriteBytes(dir.File("New.dat.journal"), "changes"); },
         {"Student.dat", "-o", "New.dat", "--replace"},
         "studentdat: New.dat has changes that a window did not save (New.dat.journal); open "
         "New.dat in the student register window to bring them back and close it, or write "
         "elsewhere (--replace does not go over them)\n"},
        {"another size of register",
         [&] {
             // The slot it changes would fit in both registers, so the refusal comes from the slot
             // counts, 7 against 5.
             WriteBytes(dir.File("odd.journal"), JournalOf(7, {Change(0, Student(9, "x", 9))}));
         },
         {"Student.dat", "-o", "New.dat"},
         "studentdat: odd.journal is the journal of a register of 7 slots, and Student.dat has 5\n"
         "studentdat: New.dat was not written\n"},
        {"a slot past the register's, after a good change",
         [&] {
             // Slot 4 is the last of 5 and slot 5 the first outside. The good change comes first,
             // to show that it is not written when a later one is refused.
             WriteBytes(dir.File("odd.journal"), JournalOf(5, {Change(4, Student(9, "x", 9)),
                                                               Change(5, Student(8, "y", 8))}));
         },
         {"Student.dat", "-o", "New.dat"},
         "studentdat: odd.journal: entry 2 changes slot 5, which Student.dat's 5 slots do not "
         "include\nstudentdat: New.dat was not written\n"},
        {"a negative slot",
         [&] { WriteBytes(dir.File("odd.journal"), JournalOf(5, {Change(-1, StudentRecord())})); },
         {"Student.dat", "-o", "New.dat"},
         "studentdat: odd.journal: entry 1 changes slot -1, which Student.dat's 5 slots do not "
         "include\nstudentdat: New.dat was not written\n"},
        {"a damaged journal",
         [&] {
             std::string second = Change(1, Student(8, "y", 8));
             // One flipped bit in the middle keeps the length of the entry, so the whole entry
             // after it can still be found. That is what tells damage from an entry cut off at the
             // end.
             second[second.size() / 2] ^= 1;
             WriteBytes(dir.File("odd.journal"),
                        JournalOf(5, {Change(0, Student(9, "x", 9)), second,
                                      Change(2, Student(7, "z", 7))}));
         },
         {"Student.dat", "-o", "New.dat"},
         "studentdat: odd.journal: entry 2 is damaged, and whole entries follow it: from there "
         "on nothing can be trusted\nstudentdat: New.dat was not written\n"},
        {"not a journal",
         [&] { WriteBytes(dir.File("odd.journal"), "someone's notes"); },
         {"Student.dat", "-o", "New.dat"},
         "studentdat: odd.journal is not a journal of the student register\n"
         "studentdat: New.dat was not written\n"},
        {"a journal that never held a change",
         [&] { WriteBytes(dir.File("odd.journal"), ""); },
         {"Student.dat", "-o", "New.dat"},
         "studentdat: odd.journal holds no changes: the window that began it confirmed none\n"
         "studentdat: New.dat was not written\n"},
        {"no register",
         [] {},
         {"Absent.dat", "-o", "New.dat"},
         "studentdat: Absent.dat: no such file\nstudentdat: New.dat was not written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each case, since some cases put their own bytes here.
        WriteBytes(dir.File("odd.journal"), JournalOf(5, {Change(3, Student(9, "x", 9))}));
        c.setUp();
        // Taken after setUp, so the files that the case itself made count as part of the state to
        // be kept.
        const auto before = Files();
        std::vector<std::string> arguments = {"journal", "odd.journal", "--apply"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Files(), before);
        // Called for all cases, also those that took no hold, so that New.dat is free for the next
        // one.
        window.Release();
        // Removing a file that is not there is no error, so both names can be removed whichever
        // the case made.
        for (const char* name : {"New.dat", "New.dat.journal"}) fs::remove(dir.File(name));
    }
}

// Two kinds of broken journal. A cut in the last entry is the normal trace of a crash and costs
// only that entry, with status 0. Damage with whole entries after it stops the reading there, with
// status 1.
TEST_F(JournalCommandTest, ATornLastEntryIsLeftOutAndDamageStopsTheListing) {
    const std::string first = Change(0, StudentRecord());
    const std::string second = Change(4, Student(9, "x", 9));
    const std::string third = Change(1, Student(8, "y", 8));
    // A crash while the third was written.
    WriteBytes(dir.File("torn.journal"),
               JournalOf(5, {first, second, third.substr(0, third.size() / 2)}));
    // The same bit flip as in a refusal case above, with a whole third entry kept after it so that
    // it cannot be taken for a torn end.
    std::string damagedSecond = second;
    damagedSecond[damagedSecond.size() / 2] ^= 1;
    WriteBytes(dir.File("damaged.journal"), JournalOf(5, {first, damagedSecond, third}));

    const ToolRun torn = Tool({"journal", "torn.journal"});
    EXPECT_EQ(torn.status, 0);
    EXPECT_EQ(torn.out, "entry 1: slot 0 emptied\nentry 2: slot 4 holds number 9, name x, age 9\n");
    // Kept in a variable because listing and applying must both give this same notice.
    const std::string tornLine =
        "studentdat: torn.journal: entry 3 was cut off as it was written (the window stopped "
        "while writing it); it was never confirmed and is left out\n";
    EXPECT_EQ(torn.err, tornLine);

    // As the window's next start would: every whole entry.
    const ToolRun applied =
        Tool({"journal", "torn.journal", "--apply", "Student.dat", "-o", "New.dat"});
    EXPECT_EQ(applied.status, 0);
    EXPECT_EQ(applied.err, tornLine);
    // Slot 0 was emptied and slot 4 filled. Bob is still in slot 1, since the torn third entry,
    // which would have put number 8 there, was left out.
    EXPECT_EQ(ReadBytes(dir.File("New.dat")),
              RegisterImage(5, {{1, Student(2, "bob", 30)}, {4, Student(9, "x", 9)}}));

    const ToolRun damaged = Tool({"journal", "damaged.journal"});
    EXPECT_EQ(damaged.status, 1);
    // Entries before the damage are still listed; neither the damaged one nor the whole one after
    // it is.
    EXPECT_EQ(damaged.out, "entry 1: slot 0 emptied\n");
    EXPECT_EQ(damaged.err,
              "studentdat: damaged.journal: entry 2 is damaged, and whole entries follow it: "
              "from there on nothing can be trusted\n");
}

TEST_F(JournalCommandTest, ListSaysWhyThereIsNothingToList) {
    // A header alone with bad bytes is one the window was writing when it
    // stopped; with entries after it, it is damaged.
    std::string damagedHeader = JournalOf(5, {Change(0, StudentRecord())});
    // The journal has an entry after its header, so the changed byte must be reported as damage
    // and not taken for a header that was still being written.
    damagedHeader[20] ^= 1;
    // A journal without changes is not a failure: an empty file gives a notice and a header alone
    // gives none, both with status 0. A damaged header or some other file gives status 1.
    const struct {
        const char* what;
        std::string bytes;
        int status;
        std::string err;
    } cases[] = {
        {"nothing written", "", 0,
         "studentdat: j holds no changes: the window that began it confirmed none\n"},
        {"a header alone", JournalOf(5, {}), 0, ""},
        {"a damaged header", damagedHeader, 1,
         "studentdat: j: the journal's header is damaged; none of its entries can be read\n"},
        {"another file", "slot,number,name,age\r\n", 1,
         "studentdat: j is not a journal of the student register\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the bytes of the case before, so the cases can share one name.
        WriteBytes(dir.File("j"), c.bytes);
        const ToolRun run = Tool({"journal", "j"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    const ToolRun missing = Tool({"journal", "absent"});
    EXPECT_EQ(missing.status, 1);
    // Only the beginning is compared, because the reason after the colon is not fixed here.
    EXPECT_EQ(missing.err.rfind("studentdat: cannot read absent: ", 0), 0u) << missing.err;
}

}  // namespace
