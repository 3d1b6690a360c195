// What the window tells a screen reader beyond what it shows: the window as
// a frame with a status bar, each command's outcome, the status line as it
// changes, and the row the focus lands on in the list. Read through Qt's
// accessibility interfaces and events, as the AT-SPI bridge passes them on.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QTest>
#include <vector>

#include "NativeControl_qt.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TListView.h"
#include "TPanel.h"
#include "Unit1.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const char kKimCp949[] = "\xB1\xE8\xC3\xB6\xBC\xF6";  // 김철수
const char kLeeCp949[] = "\xC0\xCC\xBF\xB5\xC8\xF1";  // 이영희

// An accessibility event as a reader gets it: what it is about, read when
// it is sent.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    bool focused;
};

// What the bridge would have sent since the last ClearEvents.
std::vector<Heard>& Events() {
    static std::vector<Heard> events;
    return events;
}

void ClearEvents() {
    Events().clear();
}

void Record(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    if (!about) return;
    Events().push_back({event->type(), about->role(), about->text(QAccessible::Name),
                        about->state().focused != 0});
}

class AnnouncementsTest : public ProgramTest {
protected:
    void SetUp() override {
        WriteBytes(DataFile(), FileImageOf(Student(1, kKimCp949, 20)) +
                                   FileImageOf(Student(2, kLeeCp949, 21)) +
                                   std::string(212 * 8, '\0'));
        Start();
        // As when a screen reader listens: accessibility on, and the events
        // the bridge would send recorded instead.
        previousHandler_ = QAccessible::installUpdateHandler(&Record);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        ProcessEvents();
        ClearEvents();
    }
    void TearDown() override {
        ClearEvents();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(previousHandler_);
    }

    QAccessible::UpdateHandler previousHandler_ = nullptr;

    static QAccessibleInterface* Reader(const TControl* control) {
        return QAccessible::queryAccessibleInterface(WidgetOf(control));
    }

    // What appeared for a reader to say since the last ClearEvents: the
    // names of notifications shown, in order.
    static QStringList Announcements() {
        QStringList said;
        for (const Heard& event : Events()) {
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification) {
                said << event.name;
            }
        }
        return said;
    }

    static QAbstractItemView* View() { return WidgetOf<QAbstractItemView>(Form1->LV1); }
};

TEST_F(AnnouncementsTest, WindowIsAFrameWhoseStatusBarHoldsTheStatusLineAndTheNews) {
    QAccessibleInterface* window = Reader(Form1);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "CStudent Example");

    QAccessibleInterface* statusBar = Reader(Form1->Panel1);
    EXPECT_EQ(statusBar->role(), QAccessible::StatusBar);
    EXPECT_EQ(statusBar->parent(), window);
    QAccessibleInterface* statusLine = Reader(Form1->LNo);
    EXPECT_EQ(statusLine->role(), QAccessible::StaticText);
    EXPECT_EQ(statusLine->parent(), statusBar);
    EXPECT_EQ(statusLine->text(QAccessible::Name), "난 누굴까?");

    // The news appears inside the status bar, where a reader says it by its
    // text alone, and draws nothing.
    Form1->Announce("news");
    ProcessEvents();
    QAccessibleInterface* news = nullptr;
    for (int i = 0; i < statusBar->childCount(); ++i) {
        if (statusBar->child(i)->role() == QAccessible::Notification) news = statusBar->child(i);
    }
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->text(QAccessible::Name), "news");
    EXPECT_FALSE(news->state().invisible);
    EXPECT_FALSE(news->state().focusable);
}

TEST_F(AnnouncementsTest, EachCommandsOutcomeIsAnnounced) {
    EXPECT_TRUE(Add("3", "박민수", "22").empty());
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"박민수 학생을 추가하였소."});

    ClearEvents();
    EXPECT_TRUE(Delete("2").empty());
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"이영희 학생을 삭제하였소."});

    // Esc clicks Delete from the box, and is heard the same.
    ClearEvents();
    Type(Form1->EditNo2, "3");
    Press(Key::Escape);
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"박민수 학생을 삭제하였소."});

    // A rename: the outcome, then the status line that follows it.
    ClickRow(Form1->LV1, 0);
    ClearEvents();
    EXPECT_TRUE(Rename(0, "김영수").empty());
    ProcessEvents();
    EXPECT_EQ(Announcements(),
              (QStringList{"김철수 학생의 이름을 김영수로 바꾸었소.", "김영수 의 학번은 1"}));

    // An age: the outcome alone, as the status line does not show the age.
    ClearEvents();
    EXPECT_TRUE(CorrectAge(0, "23").empty());
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"김영수 학생의 나이를 23으로 바꾸었소."});

    // A refusal says nothing more than its message box.
    ClearEvents();
    EXPECT_EQ(Add("1", "someone", "30"), std::vector<std::string>{"이미 있는 학번이오"});
    ProcessEvents();
    EXPECT_TRUE(Announcements().isEmpty());
}

TEST_F(AnnouncementsTest, TakingBackAndMakingAgainAreAnnounced) {
    EXPECT_TRUE(Delete("2").empty());
    ProcessEvents();
    ClearEvents();
    Form1->LV1->SetFocus();
    Press(Key::Undo);
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"이영희 학생 삭제를 되돌렸소."});
    ClearEvents();
    Press(Key::Redo);
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"이영희 학생 삭제를 다시 하였소."});
}

TEST_F(AnnouncementsTest, NewsGoesOutAfterTheEventBeingHandled) {
    Form1->Announce("later");
    EXPECT_TRUE(Announcements().isEmpty());
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"later"});
}

TEST_F(AnnouncementsTest, StatusLineIsReadWhenItsTextChanges) {
    ClickRow(Form1->LV1, 1);
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"이영희 의 학번은 2"});

    // The arrow keys: the row is read first (its focus), then the number.
    ClearEvents();
    QTest::keyClick(View(), Qt::Key_Up);
    ProcessEvents();
    EXPECT_EQ(Announcements(), QStringList{"김철수 의 학번은 1"});
    int focus = -1;
    int news = -1;
    for (int i = 0; i < static_cast<int>(Events().size()); ++i) {
        if (Events()[i].type == QAccessible::Focus) focus = i;
        if (Events()[i].type == QAccessible::ObjectShow) news = i;
    }
    EXPECT_LT(focus, news);

    // The same text again is no news: nothing is read twice.
    ClearEvents();
    ClickBelowRows(Form1->LV1);
    ClickRow(Form1->LV1, 0);
    ProcessEvents();
    EXPECT_EQ(Form1->LNo->Caption().str(), "김철수 의 학번은 1");
    EXPECT_TRUE(Announcements().isEmpty());
}

TEST_F(AnnouncementsTest, EnteringTheListEndsOnTheFocusedRow) {
    // The reader follows the last focus it is told of: the current row's
    // cell, not the table, whose focus Qt tells after the view's own.
    Form1->LV1->SetFocus();
    ProcessEvents();
    const Heard* lastFocus = nullptr;
    for (const Heard& event : Events()) {
        if (event.type == QAccessible::Focus) lastFocus = &event;
    }
    ASSERT_NE(lastFocus, nullptr);
    EXPECT_EQ(lastFocus->role, QAccessible::Cell);
    EXPECT_EQ(lastFocus->name, "김철수");
    EXPECT_TRUE(lastFocus->focused);
}

}  // namespace
