// Taking back the window's changes and making them again, with the keys a
// user presses: each kind of change restores the same slot, the same bytes
// and the same row; steps go back and forth in order; a new change drops the
// steps that could be made again; an edit box's own typing comes first; and
// what is taken back is journaled like any change, so a kill keeps it.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "ChildSession.h"
#include "Clipboard.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

namespace fs = std::filesystem;

// Two students, with bytes in the parts of a record nobody shows, and room
// for more; slot 1 is empty, so an Add goes between them.
std::string Initial() {
    StudentRecord alice = Student(1, "alice", 20);
    alice.reserved[0] = 0x5A;
    alice.filler[1] = 7;
    return FileImageOf(alice) + std::string(212, '\0') + FileImageOf(Student(2, "bob", 30)) +
           std::string(212 * 7, '\0');
}

class UndoTest : public ProgramTest {
protected:
    void SetUp() override {
        WriteBytes(DataFile(), Initial());
        Start();
    }

    // A key pressed with the focus on the list, as after a click on it.
    static void PressInList(Key key) {
        Form1->LV1->SetFocus();
        Press(key);
    }
};

TEST_F(UndoTest, EachKindOfChangeIsTakenBackExactlyAndMadeAgain) {
    const auto atStart = TableBytes();
    const std::vector<std::string> rowsAtStart = RowCaptions();

    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> rowsAfter;
    };
    const Case cases[] = {
        {"add", [] { EXPECT_TRUE(Add("3", "carol", "40").empty()); }, {"alice", "bob", "carol"}},
        {"delete by its button", [] { EXPECT_TRUE(Delete("1").empty()); }, {"bob"}},
        {"delete by Esc",
         [] {
             Type(Form1->EditNo2, "2");
             Press(Key::Escape);
         },
         {"alice"}},
        {"delete by the list's Delete key",
         [] {
             ClickRow(Form1->LV1, 1);
             Press(Key::Delete);
         },
         {"alice"}},
        {"rename", [] { EXPECT_TRUE(Rename(0, "zed").empty()); }, {"zed", "bob"}},
        {"age correction", [] { EXPECT_TRUE(CorrectAge(1, "31").empty()); }, {"alice", "bob"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const auto changed = TableBytes();
        EXPECT_EQ(RowCaptions(), c.rowsAfter);

        PressInList(Key::Undo);
        EXPECT_EQ(TableBytes(), atStart);
        EXPECT_EQ(RowCaptions(), rowsAtStart);

        PressInList(Key::Redo);
        EXPECT_EQ(TableBytes(), changed);
        EXPECT_EQ(RowCaptions(), c.rowsAfter);

        // Back to the start for the next case; Ctrl+Shift+Z is a redo too.
        PressInList(Key::Undo);
        PressInList(Key::RedoShiftZ);
        EXPECT_EQ(TableBytes(), changed);
        PressInList(Key::Undo);
        EXPECT_EQ(TableBytes(), atStart);
    }
}

TEST_F(UndoTest, StepsGoBackAndForthInOrderAndANewChangeDropsTheRest) {
    const auto atStart = TableBytes();
    EXPECT_TRUE(Add("3", "carol", "40").empty());  // slot 1, its row last
    const auto afterAdd = TableBytes();
    EXPECT_TRUE(Delete("1").empty());
    EXPECT_TRUE(Rename(1, "cara").empty());  // carol, second row now
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"bob", "cara"}));

    PressInList(Key::Undo);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"bob", "carol"}));
    PressInList(Key::Undo);
    // alice's row is back first, where it was.
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob", "carol"}));
    EXPECT_EQ(TableBytes(), afterAdd);
    PressInList(Key::Undo);
    EXPECT_EQ(TableBytes(), atStart);
    PressInList(Key::Undo);  // nothing more to take back: nothing happens
    EXPECT_EQ(TableBytes(), atStart);

    PressInList(Key::Redo);
    PressInList(Key::Redo);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"bob", "carol"}));
    // A new change: the rename can no longer be made again.
    EXPECT_TRUE(Add("5", "erin", "50").empty());
    const auto afterNew = TableBytes();
    PressInList(Key::Redo);
    EXPECT_EQ(TableBytes(), afterNew);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"bob", "carol", "erin"}));
}

TEST_F(UndoTest, AnEditBoxTakesBackItsOwnTypingFirst) {
    EXPECT_TRUE(Add("3", "carol", "40").empty());
    Type(Form1->EditName, "typed");
    Press(Key::Undo);
    // The box's typing went; the register kept carol.
    EXPECT_EQ(Form1->EditName->Text().str(), "carol");
    EXPECT_NE(students.Find(3), -1);
    // The box has nothing more of its own: the register's change goes.
    Press(Key::Undo);
    Press(Key::Undo);
    EXPECT_EQ(students.Find(3), -1);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"alice", "bob"}));
}

TEST_F(UndoTest, TheStatusLineFollowsWhatIsTakenBack) {
    ClickRow(Form1->LV1, 0);
    EXPECT_EQ(Form1->LNo->Caption().str(), "alice 의 학번은 1");
    EXPECT_TRUE(Rename(0, "zed").empty());
    EXPECT_EQ(Form1->LNo->Caption().str(), "zed 의 학번은 1");
    PressInList(Key::Undo);
    EXPECT_EQ(Form1->LNo->Caption().str(), "alice 의 학번은 1");
}

TEST_F(UndoTest, AnUndoneChangeIsSavedAtClose) {
    EXPECT_TRUE(Delete("1").empty());
    PressInList(Key::Undo);
    EXPECT_TRUE(Close().empty());
    EXPECT_EQ(ReadBytes(DataFile()), Initial());
}

// A random run of changes (pastes of a few rows among them), undos and
// redos against a plain model of the table: after each step the table is
// the model, slot for slot, and the list shows the table's students.
TEST_F(UndoTest, RandomChangesUndosAndRedosKeepTheTableAsAPlainModelSays) {
    std::mt19937 random(5);
    std::vector<std::vector<std::vector<unsigned char>>> states{TableBytes()};
    std::size_t at = 0;  // states[at] is now; states after it can be made again
    for (int round = 0; round < 60; ++round) {
        const int choice = static_cast<int>(random() % 6);
        if (choice == 0 && at > 0) {
            PressInList(Key::Undo);
            --at;
        } else if (choice == 1 && at + 1 < states.size()) {
            PressInList(Key::Redo);
            ++at;
        } else {
            const std::string no = std::to_string(1 + random() % 8);
            bool changed = false;
            if (random() % 4 == 0) {
                // Refused whole when a number is held or the slots are too few.
                std::string rows;
                for (int i = 0, count = 1 + static_cast<int>(random() % 3); i < count; ++i) {
                    const std::string pasted = std::to_string(1 + random() % 8);
                    rows += pasted + "\tp" + pasted + "\t" + std::to_string(round) + "\n";
                }
                EXPECT_TRUE(PutOnClipboard(rows));
                changed = AnswerBoxes([] { PressInList(Key::Paste); }).empty();
            } else if (random() % 2 == 0) {
                changed = Add(no, "s" + no, std::to_string(10 + round)).empty();
            } else if (!RowCaptions().empty() && random() % 2 == 0) {
                const int row = static_cast<int>(random() % RowCaptions().size());
                changed = random() % 2 == 0
                              ? Rename(row, "r" + std::to_string(round)).empty()
                              : CorrectAge(row, std::to_string(50 + round)).empty();
            } else {
                changed = Delete(no).empty();
            }
            if (changed) {
                states.resize(at + 1);
                states.push_back(TableBytes());
                ++at;
            }
        }
        ASSERT_EQ(TableBytes(), states[at]) << "round " << round;
        std::vector<std::string> shown = RowCaptions();
        std::vector<std::string> held;
        for (std::int32_t slot = 0; slot < students.count; ++slot) {
            if (students.data[slot].used) held.emplace_back(students.data[slot].name);
        }
        std::sort(shown.begin(), shown.end());
        std::sort(held.begin(), held.end());
        ASSERT_EQ(shown, held) << "round " << round;
    }
}

using DeleteKeyTest = ProgramTest;

TEST_F(DeleteKeyTest, DeletesTheSelectedRowsOwnSlotEvenWhereANumberIsHeldTwice) {
    // Only a file holds a number twice; the second row is the second slot.
    WriteBytes(DataFile(), FileImageOf(Student(5, "first", 20)) +
                               FileImageOf(Student(5, "second", 21)) +
                               FileImageOf(Student(6, "third", 22)) + std::string(212 * 5, '\0'));
    Start();
    ClickRow(Form1->LV1, 1);
    Press(Key::Delete);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(students.data[0].used, 1);
    EXPECT_EQ(students.data[1].used, 0);

    // Nothing selected: the key does nothing.
    ClickBelowRows(Form1->LV1);
    Press(Key::Delete);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"first", "third"}));

    Press(Key::Undo);
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(students.data[1].used, 1);
}

// The session of the kill test below, in a process of its own.
class KilledAfterUndo : public ProgramTest {
protected:
    void SetUp() override {
        if (ChildDirectory().empty()) GTEST_SKIP() << "the session of a kill test";
        fs::current_path(fs::u8path(ChildDirectory()));
    }
};

TEST_F(KilledAfterUndo, Session) {
    Start();
    EXPECT_TRUE(Delete("1").empty());
    EXPECT_TRUE(Add("3", "carol", "40").empty());
    // The form's commands as its keys give them.
    Form1->OnCommand(Form1, FormCommand::Undo);  // carol goes
    Form1->OnCommand(Form1, FormCommand::Undo);  // alice comes back
    Form1->OnCommand(Form1, FormCommand::Redo);  // alice goes again
    // An age corrected in place, then taken back and made again.
    EXPECT_TRUE(CorrectAge(0, "33").empty());  // bob, the one row left
    Form1->OnCommand(Form1, FormCommand::Undo);
    Form1->OnCommand(Form1, FormCommand::Redo);
    // Rows pasted from a spreadsheet, taken back and pasted again.
    ASSERT_TRUE(PutOnClipboard("8\tdan\t18\r\n9\teve\t19\r\n"));
    Form1->LV1->OnPasteKey(Form1->LV1);
    Form1->OnCommand(Form1, FormCommand::Undo);
    Form1->OnCommand(Form1, FormCommand::Redo);
    DieAtOnce();
}

using UndoKillTest = ProgramTest;

TEST_F(UndoKillTest, AKillAfterAnUndoKeepsTheUndo) {
    WriteBytes(DataFile(), Initial());
    ASSERT_TRUE(RunChildSession("KilledAfterUndo.Session", dir.Path().u8string()));
    // The start brings the work back, and says so.
    EXPECT_EQ(Start().size(), 1u);
    EXPECT_EQ(students.Find(1), -1);
    EXPECT_EQ(students.Find(3), -1);
    ASSERT_NE(students.Find(2), -1);
    EXPECT_EQ(students.data[students.Find(2)].age, 33);
    // The pasted rows went into the free slots 0 and 1; a start shows slot order.
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"dan", "eve", "bob"}));
}

}  // namespace
