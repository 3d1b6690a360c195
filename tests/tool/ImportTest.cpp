// `studentdat import` on real CSV files, as people and spreadsheets write
// them: what it writes, every refusal with its line and reason, and that a
// refused import leaves the folder as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "RegisterHold.h"
#include "RunTool.h"
#include "TempDir.h"
#include "ToolFiles.h"
#include "WindowSession.h"

namespace {

// Runs the tool on a CSV file in a temporary directory. GoogleTest makes a new fixture for each
// test, so files never carry over from one test to the next; within a test they stay until
// something removes them.
class ImportTest : public ::testing::Test {
protected:
    // Writes the CSV file anew on each call, then runs the tool inside the directory. That is why
    // the tests can give bare names such as Student.dat and find the same bare names in the
    // messages.
    ToolRun Import(const std::string& csv, std::vector<std::string> options = {}) {
        WriteBytes(dir.File("students.csv"), csv);
        // The command and its file go in front of whatever options the test gave.
        options.insert(options.begin(), {"import", "students.csv"});
        return RunTool(options, dir.Path().u8string());
    }
    // The bytes of the register under the name import writes to when no -o is given.
    std::string Register() const { return ReadBytes(dir.File("Student.dat")); }

    TempDir dir;
};

// Each case gives a CSV text and the exact register it must become. Comparing whole file images
// also checks the empty slots and the size of the table, not just the students.
TEST_F(ImportTest, BuildsTheRegisterTheRowsDescribe) {
    const struct {
        const char* what;
        std::string csv;
        std::vector<std::string> options;
        // The slot count of the expected register: 100 unless --slots or a high slot asks for
        // something else. A row for slot 149 needs slots 0 to 149, so 150.
        int slots;
        // Slot and record pairs. Rows without a slot take the lowest one that no row has claimed,
        // wherever the claiming row stands: with 17 given slot 1, student 18 lands in slot 0 and
        // 19 in slot 2.
        std::vector<std::pair<int, StudentRecord>> students;
    } cases[] = {
        {"quoted names, a mark and CRLF",
         "\xEF\xBB\xBFnumber,name,age\r\n1,\"Kim, \"\"J\"\"\",20\r\n2,\"two\r\nlines\",30\r\n",
         {},
         100,
         {{0, Student(1, "Kim, \"J\"", 20)}, {1, Student(2, "two\r\nlines", 30)}}},
        {"columns in any order, slots given and not, LF",
         "age,slot,name,number\n20,1,\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98,17\n21,,Lee,18\n"
         "22,,Park,19\n",
         {},
         100,
         {{0, Student(18, "Lee", 21)},
          {1, StudentWithBytes(17, Cp949("김철수"), 20)},
          {2, Student(19, "Park", 22)}}},
        {"blanks around a name are kept, quoted or not",
         "number,name,age\n1,\"  Kim \",20\n2, Lee ,21\n3,   ,22\n",
         {},
         100,
         {{0, Student(1, "  Kim ", 20)}, {1, Student(2, " Lee ", 21)}, {2, Student(3, "   ", 22)}}},
        {"numbers read as the number boxes read them",
         "number,name,age\n 42,A,-5\n$2B,B,0x10\n$FFFFFFFF,C,007\n",
         {},
         100,
         {{0, Student(42, "A", -5)}, {1, Student(43, "B", 16)}, {2, Student(-1, "C", 7)}}},
        {"--slots", "number,name,age\n1,A,20\n", {"--slots", "3"}, 3, {{0, Student(1, "A", 20)}}},
        {"as many slots as a high slot needs",
         "slot,number,name,age\n149,1,A,20\n",
         {},
         150,
         {{149, Student(1, "A", 20)}}},
        {"a header alone makes an empty register", "number,name,age\n", {}, 100, {}},
        {"a Korean spreadsheet's CSV: code page 949, CRLF, no mark, blank columns after",
         Cp949("학번,성명,나이,,\r\n17,김철수,20,,\r\n18,이영희,21,,\r\n"),
         {},
         100,
         {{0, StudentWithBytes(17, Cp949("김철수"), 20)},
          {1, StudentWithBytes(18, Cp949("이영희"), 21)}}},
        {"the other Korean words, and a blank column between",
         "존함,,연세,학번\n김,,20,1\n",
         {},
         100,
         {{0, StudentWithBytes(1, Cp949("김"), 20)}}},
        {"any case, spaces trimmed; rows may leave out the blank columns at the end",
         "  NUMBER , Name ,aGe,,\n1,A,20\n2,B,21,,\n",
         {},
         100,
         {{0, Student(1, "A", 20)}, {1, Student(2, "B", 21)}}},
        {"semicolons",
         "number;name;age\r\n1;\"a;b\";20\r\n2;c,d;21\r\n",
         {},
         100,
         {{0, Student(1, "a;b", 20)}, {1, Student(2, "c,d", 21)}}},
        {"tabs",
         "slot\tnumber\tname\tage\n3\t1\tKim, J\t20\n",
         {},
         100,
         {{3, Student(1, "Kim, J", 20)}}},
        {"the apostrophe that keeps a formula from running comes off, and only that one",
         "number,name,age\n1,'=SUM(A1),20\n2,'x,21\n3,''@y,22\n4,'-,23\n",
         {},
         100,
         {{0, Student(1, "=SUM(A1)", 20)},
          {1, Student(2, "'x", 21)},
          {2, Student(3, "'@y", 22)},
          {3, Student(4, "-", 23)}}},
        // C2 A1 is both the UTF-8 of an inverted exclamation mark and a
        // Hangul syllable in code page 949.
        {"text that is UTF-8 is read as UTF-8",
         "number,name,age\n1,\xC2\xA1,20\n",
         {},
         100,
         {{0, StudentWithBytes(1, Cp949("\xC2\xA1"), 20)}}},
        {"unless the encoding is given",
         "number,name,age\n1,\xC2\xA1,20\n",
         {"--encoding", "cp949"},
         100,
         {{0, StudentWithBytes(1, "\xC2\xA1", 20)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Import(c.csv, c.options);
        EXPECT_EQ(run.status, 0) << run.err;
        // A successful import must not print so much as a warning.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Register(), RegisterImage(c.slots, c.students));
        // Without this the next case would be refused, since import does not write over an
        // existing file unless --replace is given.
        std::remove(dir.File("Student.dat").c_str());
    }
}

// Each case is one CSV text with the refusals it must bring. Several cases hold more than one bad
// row, which shows that import goes on after the first bad row and reports the later ones too.
TEST_F(ImportTest, RefusesEveryBadRowWithItsLineAndWritesNothing) {
    // One byte more than the 99 that a name may take.
    const std::string tooLong(100, 'x');
    // Fifty syllables take 150 bytes in UTF-8 but 100 in code page 949. The expected message says
    // 100, so the limit must be applied to the converted name and not to the text as it stands in
    // the file.
    std::string fiftyHangul;
    for (int i = 0; i < 50; ++i) fiftyHangul += "\xED\x95\x9C";  // 한: 2 bytes in code page 949
    const struct {
        const char* what;
        std::string csv;
        std::vector<std::string> options;
        std::vector<std::string> messages;
    } cases[] = {
        {"a missing column",
         "number,name\n1,A\n",
         {},
         {"students.csv:1: the header has no column for: age"}},
        {"an extra column",
         "number,name,age,email\n1,A,20,a@b\n",
         {},
         {"students.csv:1: unknown column \"email\""}},
        {"no separator that makes a header",
         "number|name|age\n1|A|20\n",
         {},
         {"students.csv:1: unknown column \"number|name|age\""}},
        {"a column twice",
         "number,name,age,Name\n",
         {},
         {"students.csv:1: the column \"Name\" is named twice"}},
        {"a column twice in Korean",
         "학번,이름,나이,성명\n",
         {},
         {"students.csv:1: the column \"성명\" is named twice"}},
        {"a value in a column without a header",
         "number,name,age,\n1,A,20,\n2,B,21,x\n",
         {},
         {"students.csv:3: field 4 holds \"x\", but its column has no header"}},
        {"neither encoding: the line where the better reading broke",
         "number,name,age\n1," + Cp949("김") + ",20\n2,B,20\n3,\xFF,20\n",
         {},
         {"students.csv:4: neither UTF-8 nor code page 949 text"}},
        {"a file that is not in the encoding given",
         "number,name,age\n1," + Cp949("김") + ",20\n",
         {"--encoding", "utf-8"},
         {"students.csv:2: not UTF-8 text"}},
        {"a byte-order mark, then bytes that are not UTF-8",
         "\xEF\xBB\xBFnumber,name,age\n1,A,20\n\n2," + Cp949("김") + ",20\n",
         {},
         {"students.csv:4: not UTF-8 text"}},
        {"a first character that begins as a byte-order mark does is part of the header",
         "\xEF\xBB\x80number,name,age\n1,A,20\n",
         {},
         {"students.csv:1: unknown column \"\xEF\xBB\x80number\""}},
        {"an empty file", "", {}, {"students.csv:1: the file is empty"}},
        {"missing and extra fields",
         "number,name,age\n1,A\n2,B,20,x\n",
         {},
         {"students.csv:2: the row has 2 fields, the header 3",
          "students.csv:3: the row has 4 fields, the header 3"}},
        {"bad numbers and ages",
         "number,name,age\nabc,A,20\n0,B,20\n42 ,C,20\n4,D,0\n5,E,\t5\n",
         {},
         {"students.csv:2: the number \"abc\" is not a student number",
          "students.csv:3: the number \"0\"", "students.csv:4: the number \"42 \"",
          "students.csv:5: the age \"0\" is not an age", "students.csv:6: the age \"\\t5\""}},
        {"names too long, empty or outside code page 949",
         "number,name,age\n1," + tooLong + ",20\n2," + fiftyHangul +
             ",20\n3,,20\n"
             "4,\xF0\x9F\x98\x80,20\n",
         {},
         {"students.csv:2: the name is 100 bytes in code page 949, more than 99",
          "students.csv:3: the name is 100 bytes", "students.csv:4: the name is empty",
          "students.csv:5: the name \"\xF0\x9F\x98\x80\" has a character that code page 949 "
          "cannot hold"}},
        {"every reason of a row",
         "number,name,age\nx,,0\n",
         {},
         {"students.csv:2: the number \"x\" is not a student number (a whole number other than "
          "0); the name is empty; the age \"0\" is not an age"}},
        {"a duplicate number, also across slots given and not",
         "slot,number,name,age\n,7,A,20\n,8,B,20\n,7,C,20\n0,8,D,20\n",
         {},
         {"students.csv:4: the number 7 is already on line 2",
          "students.csv:5: the number 8 is already on line 3"}},
        {"slots out of range",
         "slot,number,name,age\n-1,1,A,20\n5000000,2,B,20\nx,3,C,20\n",
         {},
         {"students.csv:2: the slot -1 is negative",
          "students.csv:3: the slot 5000000 is too large: the window loads registers of at most "
          "5000000 slots",
          "students.csv:4: the slot \"x\" is not a slot number"}},
        {"a slot outside --slots",
         "slot,number,name,age\n2,1,A,20\n",
         {"--slots", "2"},
         {"students.csv:2: the slot 2 is outside the table's 2 slots"}},
        {"a slot taken twice",
         "slot,number,name,age\n3,1,A,20\n3,2,B,20\n",
         {},
         {"students.csv:3: the slot 3 is already taken by line 2"}},
        {"no room left",
         "number,name,age\n1,A,20\n2,B,20\n",
         {"--slots", "1"},
         {"students.csv:3: no empty slot is left in the table's 1 slots"}},
        {"lines counted through quoted line breaks",
         "number,name,age\n1,\"a\r\nb\nc\",20\nx,C,20\n",
         {},
         {"students.csv:5: the number \"x\""}},
        {"a quote never closed",
         "number,name,age\n1,A,20\n2,\"B,20\n3,C,20\n",
         {},
         {"students.csv:3: a quoted field is never closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Import(c.csv, c.options);
        EXPECT_EQ(run.status, 1);
        // Where the search for the next message starts. It only moves forward, so a message that
        // comes out before its predecessor is not found.
        std::size_t at = 0;
        for (const std::string& message : c.messages) {
            // In line order, each at the start of its own line.
            const std::size_t found = run.err.find(message, at);
            EXPECT_NE(found, std::string::npos) << "no \"" << message << "\" in:\n" << run.err;
            // Leaves the search position alone, so that one missing message does not hide whether
            // the later ones are there. It also keeps npos out of the index below.
            if (found == std::string::npos) continue;
            // Rules out a match in the middle of some other line.
            EXPECT_TRUE(found == 0 || run.err[found - 1] == '\n');
            at = found;
        }
        // Whatever the reason, the closing line must tell the user that there is no new register.
        EXPECT_NE(run.err.find("studentdat: Student.dat was not written\n"), std::string::npos);
        EXPECT_EQ(run.out, "");
        // The CSV file alone is left: no register, and no lock or temporary file either.
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"students.csv"}));
    }
}

// The same import is tried without and then with --replace over an existing file. The first try
// must leave the old bytes as they are, and the second must put a whole register in their place.
TEST_F(ImportTest, ReplacesAFileOnlyWhenAskedTo) {
    // These bytes are not a register, so the replacement cannot depend on the old file being
    // readable as one.
    WriteBytes(dir.File("Student.dat"), "old");
    const ToolRun refused = Import("number,name,age\n1,A,20\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "studentdat: Student.dat already exists; give --replace to replace it\n");
    EXPECT_EQ(Register(), "old");

    // Here -o names the file that import would choose by itself, so the option is exercised
    // without changing the target.
    const ToolRun replaced =
        Import("number,name,age\n1,A,20\n", {"--replace", "-o", "Student.dat"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "studentdat: 1 students in 100 slots written to Student.dat\n");
    // The image is compared in full, so nothing of the old content may remain.
    EXPECT_EQ(Register(), RegisterImage(100, {{0, Student(1, "A", 20)}}));
}

TEST_F(ImportTest, LeavesARegisterWithUnsavedChangesBesideItAlone) {
    // A window ended without saving: its journal would be replayed over
    // whatever import wrote.
    WriteBytes(dir.File("Student.dat"), "old");
    WriteBytes(dir.File("Student.dat.journal"), "changes");
    // Two ways to a target with a journal beside it: replacing the existing register, and writing
    // a new file whose journal is there although the file itself is not. Even --replace must not
    // get past the journal.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--replace"}, std::vector<std::string>{"-o", "New.dat"}}) {
        if (extra[0] == "-o") {
            // The one journal moves to the second target's name. After this Student.dat has none,
            // so the second refusal can only come from the journal beside New.dat.
            std::filesystem::rename(dir.File("Student.dat.journal"), dir.File("New.dat.journal"));
        }
        const ToolRun run = Import("number,name,age\n1,A,20\n", extra);
        EXPECT_EQ(run.status, 1);
        const std::string target = extra[0] == "-o" ? "New.dat" : "Student.dat";
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the text without searching the rest of it.
        EXPECT_EQ(run.err.rfind("studentdat: " + target +
                                    " has changes that a window did not "
                                    "save (" +
                                    target + ".journal); open " + target +
                                    " in the student "
                                    "register window to bring them back",
                                0),
                  0u)
            << run.err;
    }
    // Neither run wrote: the old register has its bytes, and the second target was never created.
    EXPECT_EQ(Register(), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.File("New.dat")));
}

TEST_F(ImportTest, FindsTheJournalThroughALinkToTheRegister) {
    // The window's journal is beside the file a link leads to, where the
    // hold's lock and the save go: a name beside the link would miss it.
    WriteBytes(dir.File("Student.dat"), RegisterImage(3, {{0, Student(1, "A", 20)}}));
    {
        WindowSession window(dir.File("Student.dat"));
        window.Add(2, "B", 21);
    }  // killed
    std::error_code error;
    // The link's target is a relative name, which is resolved from the directory of the link, so
    // it leads to the register next to it.
    std::filesystem::create_symlink("Student.dat", dir.Path() / "link.dat", error);
    // Making a symbolic link may need a right that the account running the tests lacks, or a file
    // system that supports them. The test is then skipped, not failed.
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    // Taken after the session has ended, so that any difference found later is the work of the
    // import.
    const std::string registerBytes = Register();
    const std::string journalBytes = ReadBytes(dir.File("Student.dat.journal"));

    const ToolRun run = Import("number,name,age\n7,C,22\n", {"-o", "link.dat", "--replace"});
    EXPECT_EQ(run.status, 1);
    // The message names the register as the user gave it, link.dat, but the journal by its real
    // name, Student.dat.journal.
    EXPECT_EQ(run.err.rfind("studentdat: link.dat has changes that a window did not save "
                            "(Student.dat.journal); open link.dat",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(Register(), registerBytes);
    EXPECT_EQ(ReadBytes(dir.File("Student.dat.journal")), journalBytes);
    // A save that renamed a new file over the link would leave a plain file here, and the register
    // behind it untouched.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.dat"));
}

// Holds the register as an open window does, then lets it go and repeats the same import. That the
// second one succeeds shows that the hold was the only thing in the way.
TEST_F(ImportTest, LeavesARegisterThatAWindowHoldsAlone) {
    WriteBytes(dir.File("Student.dat"), "held");
    RegisterHold window;
    // An assertion that ends the test: without the hold, the refusal expected below would have no
    // cause.
    ASSERT_EQ(window.Take(dir.File("Student.dat")).status, HoldStatus::Taken);

    const ToolRun run = Import("number,name,age\n1,A,20\n", {"--replace"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "studentdat: Student.dat is open in the student register window; close the window "
              "first\n");
    // The hold has to be checked before anything is written, so the bytes are still the old ones.
    EXPECT_EQ(Register(), "held");

    window.Release();
    EXPECT_EQ(Import("number,name,age\n1,A,20\n", {"--replace"}).status, 0);
}

// Import must take a hold on its target before it writes. When the lock cannot be made, it has to
// give up instead of writing without one.
TEST_F(ImportTest, RefusesToWriteWhenNoHoldCanBeTaken) {
    // Something that is not a file where the lock file goes.
    std::filesystem::create_directory(dir.Path() / "Student.dat.lock");
    const ToolRun run = Import("number,name,age\n1,A,20\n", {"--replace"});
    EXPECT_EQ(run.status, 1);
    // The message is checked in two parts, because the reason between the brackets is not fixed
    // here and may differ between systems.
    EXPECT_EQ(run.err.rfind("studentdat: Student.dat cannot be held against other programs "
                            "while it is written (",
                            0),
              0u)
        << run.err;
    EXPECT_NE(run.err.find("); it was not written\n"), std::string::npos) << run.err;
    // The directory in the lock's place is still there and no Student.dat has appeared, although
    // --replace was given.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Student.dat.lock", "students.csv"}));
}

// A long run of bad rows must not flood the user. The first hundred are named one by one and the
// rest only counted, yet the count covers the whole file.
TEST_F(ImportTest, ReportsTheFirstHundredBadRowsAndHowManyMore) {
    std::string csv = "number,name,age\n";
    for (int i = 0; i < 300000; ++i) csv += "x,A,20\n";
    const ToolRun run = Import(csv);
    EXPECT_EQ(run.status, 1);
    const std::string first = "students.csv:2: the number \"x\" is not a student number";
    // The output is cut to 200 characters in the failure text, so that a broken limit does not
    // fill the test log.
    EXPECT_EQ(run.err.rfind(first, 0), 0u) << run.err.substr(0, 200);
    EXPECT_NE(run.err.find("\nstudents.csv:101: the number \"x\""), std::string::npos);
    EXPECT_EQ(run.err.find("students.csv:102:"), std::string::npos);
    // 300000 bad rows less the 100 named leaves 299900.
    const std::string end =
        "studentdat: and 299900 more bad rows, 300000 in all\n"
        "studentdat: Student.dat was not written\n";
    // Guards the subtraction below, which is unsigned and would wrap round if the output were
    // shorter than the expected ending.
    ASSERT_GE(run.err.size(), end.size());
    EXPECT_EQ(run.err.substr(run.err.size() - end.size()), end);
    // 100 lines for the rows and the 2 closing lines; anything more would be a message that the
    // checks above do not know.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 102);
}

// Calls RunTool directly, since the Import helper would first write students.csv and the directory
// has to stay empty.
TEST_F(ImportTest, TheCsvFileMustBeReadable) {
    // A name that cannot be shown as it is comes out escaped.
    const ToolRun run = RunTool({"import", "absent\tfile.csv"}, dir.Path().u8string());
    EXPECT_EQ(run.status, 1);
    // The tab in the name comes out as a backslash and a t. What follows the colon is the reason
    // for the failure and is not compared.
    EXPECT_EQ(run.err.rfind("studentdat: cannot read absent\\tfile.csv: ", 0), 0u) << run.err;
    // An import that could not even start reading must not have made an output or lock file.
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
