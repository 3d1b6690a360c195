// Typing while the list has the focus selects the first row whose name
// begins with what was typed, and the status line follows as on a click.
#include <chrono>
#include <thread>

#include "ProgramTest.h"
#include "Unit1.h"

namespace {

class TypeAheadTest : public ProgramTest {
protected:
    // Longer than any list waits before it takes the next letter as a new search.
    static void Pause() {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ProcessEvents();
    }
    static std::string Status() { return Form1->LNo->Caption().str(); }
    static int Selected() { return Form1->LV1->ItemIndex(); }
};

TEST_F(TypeAheadTest, TypedLettersSelectTheRowTheNameBeginsWith) {
    Start();
    const char* names[] = {"alice", "carol", "cathy", "Bob", "김철수", "김영희"};
    int no = 1;
    for (const char* name : names) Add(std::to_string(no++), name, "20");
    ClickRow(Form1->LV1, 0);
    ASSERT_EQ(Selected(), 0);

    // Several letters typed quickly make one prefix: with each letter on its
    // own, "c", "a", "t" would end on alice.
    TypeIntoFocus("cat");
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Status(), "cathy 의 학번은 3");

    Pause();  // a new search, from the row after the selected one
    TypeIntoFocus("C");
    EXPECT_EQ(Selected(), 1) << "either case, and round past the end";
    EXPECT_EQ(Status(), "carol 의 학번은 2");

    Pause();
    TypeIntoFocus("b");
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Status(), "Bob 의 학번은 4");

    Pause();
    TypeIntoFocus("김영");
    EXPECT_EQ(Selected(), 5) << "Hangul, syllable by syllable";
    EXPECT_EQ(Status(), "김영희 의 학번은 6");

    Pause();
    TypeIntoFocus("a");
    EXPECT_EQ(Selected(), 0) << "past the end and round again";
    EXPECT_EQ(Status(), "alice 의 학번은 1");

    Pause();
    TypeIntoFocus("x");
    EXPECT_EQ(Selected(), 0) << "no name begins with x";
    EXPECT_EQ(Status(), "alice 의 학번은 1");
}

}  // namespace
