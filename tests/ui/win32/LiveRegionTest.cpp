// The status line is a live region: each new text it shows is told to a
// screen reader (EVENT_OBJECT_LIVEREGIONCHANGED, which readers answer by
// reading the label), once the event that set it has been handled. Watched
// here as a reader watches, through a WinEvent hook.
#include <windows.h>

#include <string>
#include <vector>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "TLabel.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

// EVENT_OBJECT_LIVEREGIONCHANGED; the headers give it only to programs for Windows 8.
const DWORD kLiveRegionChanged = 0x8019;

struct Told {
    HWND hwnd;
    LONG object;
    LONG child;
    std::wstring text;  // what the window showed as the reader was told
};

std::vector<Told>* toldNow = nullptr;

void CALLBACK NoteLiveRegionChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                                   DWORD) {
    if (!toldNow) return;
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    toldNow->push_back({hwnd, object, child, text});
}

class LiveRegionTest : public ProgramTest {
protected:
    LiveRegionTest() {
        toldNow = &told;
        hook_ =
            SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, NoteLiveRegionChange,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~LiveRegionTest() override {
        UnhookWinEvent(hook_);
        toldNow = nullptr;
    }

    // The texts told since the last call, once the window has handled what is pending.
    std::vector<std::wstring> ToldTexts() {
        ProcessEvents();
        std::vector<std::wstring> texts;
        for (const Told& change : told) texts.push_back(change.text);
        told.clear();
        return texts;
    }

    std::vector<Told> told;

private:
    HWINEVENTHOOK hook_ = nullptr;
};

std::wstring Shown(TLabel* label) {
    return Widen(label->Caption());
}

TEST_F(LiveRegionTest, EachRowSelectedTellsTheNewStatusLineOnce) {
    Start();
    ASSERT_TRUE(Add("1", "김철수", "20").empty());
    ASSERT_TRUE(Add("2", "이영희", "21").empty());
    ToldTexts();

    ClickRow(Form1->LV1, 1);
    ProcessEvents();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].hwnd, HandleOf(Form1->LNo));
    EXPECT_EQ(told[0].object, OBJID_CLIENT);
    EXPECT_EQ(told[0].child, CHILDID_SELF);
    EXPECT_EQ(told[0].text, L"이영희 의 학번은 2");
    told.clear();

    ClickRow(Form1->LV1, 0);
    EXPECT_EQ(ToldTexts(), std::vector<std::wstring>{L"김철수 의 학번은 1"});

    // Selected again after none was: the status line says what it said, and
    // the reader is not told it twice.
    ClickBelowRows(Form1->LV1);
    ClickRow(Form1->LV1, 0);
    EXPECT_EQ(Shown(Form1->LNo), L"김철수 의 학번은 1");
    EXPECT_EQ(ToldTexts(), std::vector<std::wstring>{});
}

TEST_F(LiveRegionTest, CaptionsSetInOneEventAreToldOnceAsTheyEnd) {
    Start();
    const struct {
        const char* what;
        bool live;  // LNo, or Label1, a label that is no live region
        std::vector<const char*> captions;
        std::vector<std::wstring> told;
    } cases[] = {
        {"the text it shows", true, {"처음"}, {}},
        {"a new text", true, {"새 글"}, {L"새 글"}},
        {"two new texts", true, {"하나", "둘"}, {L"둘"}},
        {"a label that is not live", false, {"새 글"}, {}},
    };
    for (const auto& c : cases) {
        TLabel* label = c.live ? Form1->LNo : Form1->Label1;
        label->SetCaption("처음");
        ToldTexts();
        for (const char* caption : c.captions) label->SetCaption(caption);
        EXPECT_EQ(ToldTexts(), c.told) << c.what;
    }
}

}  // namespace
