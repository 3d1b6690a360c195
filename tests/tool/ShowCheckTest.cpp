// `show`, `check` and the command line itself, on the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordFixtures.h"
#include "RegisterHold.h"
#include "RunTool.h"
#include "TempDir.h"
#include "ToolFiles.h"
#include "WindowSession.h"

namespace {

class ToolTest : public ::testing::Test {
protected:
    ToolRun Tool(const std::vector<std::string>& arguments) {
        return RunTool(arguments, dir.Path().u8string());
    }
    TempDir dir;
};

TEST_F(ToolTest, CheckReportsChangesAWindowDidNotSave) {
    WriteBytes(dir.File("Student.dat"), RegisterImage(3, {{0, Student(1, "A", 20)}}));
    EXPECT_EQ(Tool({"check"}).status, 0);
    // The text is no real journal: for this report it is enough that the file is there. The status
    // 0 just before shows that the register itself adds no finding.
    WriteBytes(dir.File("Student.dat.journal"), "changes");
    const ToolRun run = Tool({"check"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Student.dat.journal: changes a window did not save; opening the register in the "
              "window brings them back\n");
}

TEST_F(ToolTest, CheckTellsALiveWindowsJournalFromAKilledOnes) {
    WriteBytes(dir.File("Student.dat"), RegisterImage(3, {{0, Student(1, "A", 20)}}));
    // The temporary session ends with this statement, without Save or Close, so the journal stays
    // behind holding one added student.
    WindowSession(dir.File("Student.dat")).Add(2, "B", 21);  // and killed
    const std::string journal = ReadBytes(dir.File("Student.dat.journal"));

    RegisterHold window;
    // Holding the register from the test makes it look open in a window, so the same journal must
    // now be reported as live.
    ASSERT_EQ(window.Take(dir.File("Student.dat")).status, HoldStatus::Taken);
    const ToolRun live = Tool({"check"});
    EXPECT_EQ(live.status, 1);
    EXPECT_EQ(live.out,
              "Student.dat.journal: changes of the window that has the register open now; they "
              "reach the file when it saves\n");

    // Nothing but the hold changes between the two runs; the journal's bytes are the same, so the
    // different message can only come from the hold.
    window.Release();
    const ToolRun killed = Tool({"check"});
    EXPECT_EQ(killed.status, 1);
    EXPECT_EQ(killed.out,
              "Student.dat.journal: changes a window did not save; opening the register in the "
              "window brings them back\n");
    // The hold it took to tell is given back, and its lock file gone.
    EXPECT_EQ(window.Take(dir.File("Student.dat")).status, HoldStatus::Taken);
    window.Release();
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Student.dat", "Student.dat.journal"}));
    // Neither run of `check` may recover, trim or remove the journal, since it is the sole copy of
    // the added student.
    EXPECT_EQ(ReadBytes(dir.File("Student.dat.journal")), journal);
}

TEST_F(ToolTest, ShowAndExportSayAWindowsChangesAreNotInTheFileYet) {
    WriteBytes(dir.File("Student.dat"), RegisterImage(3, {{0, Student(1, "A", 20)}}));
    const std::vector<std::vector<std::string>> commands = {
        {"show"}, {"export"}, {"export", "--format", "json"}};
    std::vector<std::string> without;
    // These outputs are taken while no journal exists, as the baseline for the runs below.
    for (const auto& command : commands) without.push_back(Tool(command).out);

    WindowSession(dir.File("Student.dat")).Add(2, "B", 21);  // and killed
    std::vector<std::string> names = {"Student.dat"};
    std::error_code error;
    std::filesystem::create_symlink("Student.dat", dir.Path() / "link.dat", error);
    // Where the system refuses to make a symbolic link, the error code is set instead of an
    // exception thrown, and the test goes on with the plain name only.
    if (!error) names.push_back("link.dat");
    for (const std::string& name : names) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            std::vector<std::string> arguments = commands[i];
            // The name goes right after the command and before its options, as in `export link.dat
            // --format json`.
            arguments.insert(arguments.begin() + 1, name);
            SCOPED_TRACE(testing::PrintToString(arguments));
            const ToolRun run = Tool(arguments);
            EXPECT_EQ(run.status, 0);
            // The notice must not touch standard output, and the journal's student must not appear
            // there: the text equals the baseline taken before the session.
            EXPECT_EQ(run.out, without[i]);
            // The register is named as it was given, but the journal by the file it belongs to:
            // for link.dat it is still Student.dat.journal.
            EXPECT_EQ(run.err, "studentdat: " + name +
                                   " does not hold a window's latest changes yet: they are in "
                                   "Student.dat.journal (studentdat journal Student.dat.journal "
                                   "lists them)\n");
        }
    }
}

TEST_F(ToolTest, ShowLinesUpKoreanNamesByTheirWidth) {
    WriteBytes(dir.File("Student.dat"),
               RegisterImage(120, {{0, StudentWithBytes(17, Cp949("김철수"), 20)},
                                   {5, Student(1234567, "Lee", 7)},
                                   {119, Student(-3, "a\nb", 100)}}));
    // The three syllables take 6 columns, so the name column is 6 wide and Lee gets 3 blanks of
    // padding. The 7-digit number widens its column past the 6 of its heading. The line feed in
    // a\nb is shown as the one-column sign U+240A, which keeps the row on one line.
    const ToolRun run = Tool({"show"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "slot   number  name    age\n"
              "   0       17  \xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98   20\n"
              "   5  1234567  Lee       7\n"
              " 119       -3  a\xE2\x90\x8A"
              "b     100\n");
    EXPECT_EQ(run.err, "");

    WriteBytes(dir.File("Other.dat"), "");
    // With no rows, each column is as wide as its heading, and an empty file is not an error.
    EXPECT_EQ(Tool({"show", "Other.dat"}).out, "slot  number  name  age\n");
}

TEST_F(ToolTest, CheckReportsEachOddThingWithItsSlot) {
    // The window's odd file: used bytes up to 7, non-zero bytes in the empty
    // slots 2, 5 and 8, slot 1's name with no NUL; then a duplicate, number
    // and age 0, a name that is not code page 949, and a tail of 211 bytes.
    std::string image = FileImage(9);
    // FileImage(9) fills slots 0 to 8, so these three land in slots 9, 10 and 11 and the tail
    // starts where slot 12 would. Number 1003 is already in slot 3, which makes slot 9 the
    // duplicate.
    image += FileImageOf(Student(1003, "Dup", 20));
    image += FileImageOf(Student(0, "Zero", 0));
    image += FileImageOf(StudentWithBytes(2000, "\x80", 20));
    image += std::string(211, '\x5A');
    WriteBytes(dir.File("Student.dat"), image);

    const ToolRun run = Tool({"check"});
    EXPECT_EQ(run.status, 1);
    // Findings about single slots come first in slot order, then duplicates, then the tail; that
    // is why slot 9 is listed after slot 11.
    EXPECT_EQ(run.out,
              "slot 1: used byte is 2, not 0 or 1\n"
              "slot 1: the name has no NUL in its 100 bytes\n"
              "slot 2: empty (used 0) but holds non-zero bytes\n"
              "slot 3: used byte is 4, not 0 or 1\n"
              "slot 4: used byte is 5, not 0 or 1\n"
              "slot 5: empty (used 0) but holds non-zero bytes\n"
              "slot 6: used byte is 7, not 0 or 1\n"
              "slot 8: empty (used 0) but holds non-zero bytes\n"
              "slot 10: used, with number 0\n"
              "slot 10: used, with age 0\n"
              "slot 11: the name is not valid code page 949\n"
              "slot 9: number 1003 is also in slot 3\n"
              "slot 12: a tail of 211 bytes, shorter than a record\n");
    EXPECT_EQ(ReadBytes(dir.File("Student.dat")), image);  // never written
}

TEST_F(ToolTest, CheckShowsTheFirstHundredFindingsAndHowManyMore) {
    std::string image;
    StudentRecord leftover;  // emptied, but with a name left in it
    leftover.name[0] = 'x';
    // Each of the 150 slots gives exactly one finding, so 100 are listed and 150 - 100 = 50 are
    // left for the closing line.
    for (int i = 0; i < 150; ++i) image += FileImageOf(leftover);
    WriteBytes(dir.File("Student.dat"), image);

    const ToolRun run = Tool({"check"});
    EXPECT_EQ(run.status, 1);
    std::string expected;
    for (int slot = 0; slot < 100; ++slot) {
        expected += "slot " + std::to_string(slot) + ": empty (used 0) but holds non-zero bytes\n";
    }
    expected += "and 50 more findings, 150 in all\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(ToolTest, CheckIsQuietAboutAWindowsRegisterAndSaysWhenItCannotRead) {
    WriteBytes(dir.File("Student.dat"), RegisterImage(100, {{4, Student(1, "Kim", 20)}}));
    const ToolRun clean = Tool({"check"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "Student.dat: 100 slots, nothing to report\n");

    const ToolRun missing = Tool({"check", "Absent.dat"});
    // Status 2 means that the check could not be made, so a script can tell it from 1, which means
    // findings.
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "studentdat: Absent.dat: no such file\n");
}

TEST_F(ToolTest, CommandLine) {
    const ToolRun version = Tool({"--version"});
    EXPECT_EQ(version.status, 0);
    // The macro has to be a string literal, as it is joined to the "\n" at compile time.
    EXPECT_EQ(version.out, STUDENTDAT_EXPECTED_VERSION "\n");

    for (const char* command : {"show", "export", "import", "check", "journal"}) {
        const ToolRun help = Tool({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find(std::string("studentdat ") + command), std::string::npos);
    }
    EXPECT_NE(Tool({"--help"}).out.find("import"), std::string::npos);
    EXPECT_NE(Tool({"export", "--help"}).out.find("--no-bom"), std::string::npos);

    // `-o` without `--apply` is refused for `journal`, and so is `--apply` without `-o`. The slot
    // counts -1 and 5000001 are both outside the accepted range.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"list"},
        {"show", "a", "b"},
        {"export", "--format", "xml"},
        {"import"},
        {"import", "a.csv", "--slots", "-1"},
        {"import", "a.csv", "--slots", "5000001"},
        {"check", "--fast"},
        {"journal"},
        {"journal", "j", "--format", "json"},
        {"journal", "j", "-o", "New.dat"},
        {"journal", "j", "--apply", "Student.dat"},
        {"journal", "j", "--apply", "Student.dat", "-o", "New.dat", "--format", "csv"},
        {"journal", "j", "--replace"},
    };
    for (const auto& arguments : wrong) {
        const ToolRun run = Tool(arguments);
        // Wrong usage ends with 2, unlike the 1 of an export whose register is missing, and writes
        // nothing to standard output that a pipe could take for data.
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        EXPECT_NE(run.err, "") << testing::PrintToString(arguments);
        EXPECT_EQ(run.out, "");
    }
    // None of the runs may leave a file behind, not even those that name an output.
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
