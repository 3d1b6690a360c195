// What a command has done, told to a screen reader through UI Automation's
// notification event from the form's window, once the event being handled is
// done. Wine has no such event: a recording one stands in (seam/ReaderRecord.h).
#include <windows.h>

#include <string>
#include <vector>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "ReaderRecord.h"
#include "Unit1.h"

namespace {

class AnnouncementTest : public ProgramTest {
protected:
    AnnouncementTest() {
        SetNotificationEventPresent(true);
        Start();
        ProcessEvents();
        ClearNotifications();
    }
    ~AnnouncementTest() override { SetNotificationEventPresent(true); }

    // The texts told, once the window has handled what is pending.
    static std::vector<std::wstring> ToldTexts() {
        ProcessEvents();
        std::vector<std::wstring> texts;
        for (const RaisedNotification& raised : RaisedNotifications()) {
            texts.push_back(raised.text);
        }
        ClearNotifications();
        return texts;
    }
};

TEST_F(AnnouncementTest, GoesOutFromTheFormOnceTheEventIsHandled) {
    const HWND focus = GetFocus();
    Form1->Announce("김철수 학생을 추가하였소.");
    // Still inside the event that announced it.
    EXPECT_TRUE(RaisedNotifications().empty());

    ProcessEvents();
    ASSERT_EQ(RaisedNotifications().size(), 1u);
    const RaisedNotification& raised = RaisedNotifications()[0];
    EXPECT_EQ(raised.window, HandleOf(Form1));
    EXPECT_EQ(raised.text, L"김철수 학생을 추가하였소.");
    EXPECT_EQ(raised.kind, 2);        // NotificationKind_ActionCompleted
    EXPECT_EQ(raised.processing, 0);  // NotificationProcessing_ImportantAll
    EXPECT_FALSE(raised.activityId.empty());
    EXPECT_EQ(GetFocus(), focus);
}

TEST_F(AnnouncementTest, SeveralInARowAreEachToldInOrder) {
    Form1->Announce("하나");
    Form1->Announce("둘");
    ProcessEvents();
    Form1->Announce("셋");
    EXPECT_EQ(ToldTexts(), (std::vector<std::wstring>{L"하나", L"둘", L"셋"}));
}

TEST_F(AnnouncementTest, WithoutTheEventNothingIsToldNorKeptForLater) {
    SetNotificationEventPresent(false);
    Form1->Announce("하나");
    EXPECT_EQ(ToldTexts(), std::vector<std::wstring>{});
    EXPECT_TRUE(WindowOpen());

    SetNotificationEventPresent(true);
    Form1->Announce("둘");
    EXPECT_EQ(ToldTexts(), std::vector<std::wstring>{L"둘"});
}

}  // namespace
