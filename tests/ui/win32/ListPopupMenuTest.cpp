// The list's popup menu on the real window: where a right click, the Menu
// key and Shift+F10 open it (its window watched as the system shows it),
// what its items show, that a grayed item cannot be chosen, and that a
// chosen command runs once the menu has closed.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

// Where each popup menu opened, as its window's bounds when it was shown.
std::vector<RECT>* openedNow = nullptr;

LRESULT CALLBACK NoteMenuShown(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    wchar_t className[16] = {};
    if (code == HC_ACTION && openedNow && sent.message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(sent.lParam)->flags & SWP_SHOWWINDOW) &&
        GetClassNameW(sent.hwnd, className, 16) && lstrcmpW(className, L"#32768") == 0) {
        RECT bounds;
        GetWindowRect(sent.hwnd, &bounds);
        openedNow->push_back(bounds);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool MenuOpen() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
}

POINT OnScreen(HWND hwnd, POINT point) {
    ClientToScreen(hwnd, &point);
    return point;
}

class ListPopupMenuTest : public ProgramTest {
protected:
    ListPopupMenuTest() {
        openedNow = &opened;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, NoteMenuShown, nullptr, GetCurrentThreadId());
    }
    ~ListPopupMenuTest() override {
        UnhookWindowsHookEx(hook_);
        openedNow = nullptr;
    }

    // Starts the program with three rows and a menu whose third item is
    // grayed and whose items record their clicks, in place of the form's.
    void StartRecording() {
        Start();
        ASSERT_TRUE(Add("1", "김철수", "20").empty());
        ASSERT_TRUE(Add("2", "이영희", "21").empty());
        ASSERT_TRUE(Add("3", "박민수", "22").empty());
        list = Form1->LV1;
        hwnd = HandleOf(list);
        TPopupMenu& menu = list->PopupMenu;
        menu.OnPopup = [&menu](TObject*) {
            for (int i = 0; i < menu.Count(); ++i) menu.Items(i)->SetEnabled(i != 2);
        };
        for (int i = 0; i < menu.Count(); ++i) {
            menu.Items(i)->OnClick = [this, i](TObject*) {
                clicked.push_back(i);
                EXPECT_FALSE(MenuOpen()) << "the command runs once the menu has closed";
            };
        }
    }

    // The bounds of the one menu `open` showed.
    RECT OpenedBy(const std::function<void()>& open, int highlighted) {
        opened.clear();
        const std::vector<ShownMenuItem> items = UseMenu(open);
        EXPECT_EQ(static_cast<int>(items.size()), list->PopupMenu.Count());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].highlighted, static_cast<int>(i) == highlighted) << i;
        }
        EXPECT_EQ(opened.size(), 1u);
        return opened.empty() ? RECT{} : opened.front();
    }

    TListView* list = nullptr;
    HWND hwnd = nullptr;
    std::vector<int> clicked;
    std::vector<RECT> opened;

private:
    HHOOK hook_ = nullptr;
};

TEST_F(ListPopupMenuTest, OpensAtThePointerOrUnderTheRowFromTheKeyboard) {
    StartRecording();
    // A right click: at the pointer, on the row it selects first.
    RECT cell{LVIR_BOUNDS, 1, 0, 0};
    SendMessageW(hwnd, LVM_GETSUBITEMRECT, 2, reinterpret_cast<LPARAM>(&cell));
    const POINT pointer =
        OnScreen(hwnd, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    RECT menu = OpenedBy([this] { RightClickCell(list, 2, 1); }, -1);
    EXPECT_EQ(menu.left, pointer.x);
    EXPECT_EQ(menu.top, pointer.y);
    EXPECT_EQ(list->ItemIndex(), 2);

    // From the keyboard: under the selected row's caption, its first item
    // that can act highlighted, whichever key asks.
    for (Key key : {Key::Menu, Key::ShiftF10}) {
        list->SetItemIndex(1);
        RECT label{LVIR_LABEL, 0, 0, 0};
        SendMessageW(hwnd, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&label));
        const POINT under = OnScreen(hwnd, {label.left + (label.bottom - label.top), label.bottom});
        menu = OpenedBy([key] { Press(key); }, 0);
        EXPECT_EQ(menu.left, under.x);
        EXPECT_EQ(menu.top, under.y);
        EXPECT_EQ(list->ItemIndex(), 1);
    }

    // No row: at the top left of the rows, below the header.
    while (list->Items.Count() > 0) list->Items.Item(0).Delete();
    RECT header;
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETHEADER, 0, 0)), &header);
    const POINT corner = OnScreen(hwnd, {0, 0});
    menu = OpenedBy([] { Press(Key::ShiftF10); }, 0);
    EXPECT_EQ(menu.left, corner.x);
    EXPECT_EQ(menu.top, header.bottom);
    EXPECT_EQ(clicked, std::vector<int>{});
}

TEST_F(ListPopupMenuTest, ShowsEachCaptionWithItsKeyAndNeverRunsAGrayedItem) {
    StartRecording();
    // An ampersand in a caption is the caption's, not an access key.
    TPopupMenu& menu = list->PopupMenu;
    menu.Add("A&B");
    std::vector<ShownMenuItem> expected;
    for (int i = 0; i < menu.Count(); ++i) {
        const TMenuItem& item = *menu.Items(i);
        expected.push_back({item.Caption(), item.ShortCut(), i != 2, i == 0});
    }
    ASSERT_EQ(expected[2].caption, "삭제");
    ClickCell(list, 0, 0);
    EXPECT_EQ(UseMenu([] { Press(Key::Menu); }, "삭제"), expected);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(clicked, std::vector<int>{});

    // The keys go to the list again once the menu has closed: Shift+F10
    // leaves no menu bar mode behind.
    int deleteKeys = 0;
    list->OnDeleteKey = [&deleteKeys](TObject*, TListItem*) { ++deleteKeys; };
    UseMenu([] { Press(Key::ShiftF10); });
    Press(Key::Delete);
    EXPECT_EQ(deleteKeys, 1);
}

TEST_F(ListPopupMenuTest, TheChosenCommandRunsOnceAfterTheMenuAndMayOpenABox) {
    StartRecording();
    list->PopupMenu.Items(3)->OnClick = [this](TObject*) {
        clicked.push_back(3);
        EXPECT_FALSE(MenuOpen());
        MessageBoxW(HandleOf(Form1), L"되돌리기", L"", MB_OK);
    };
    ClickCell(list, 1, 1);
    const std::vector<ShownBox> boxes =
        AnswerBoxes([] { UseMenu([] { Press(Key::ShiftF10); }, "되돌리기"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "되돌리기");
    EXPECT_EQ(clicked, std::vector<int>{3});

    UseMenu([this] { RightClickCell(list, 0, 0); }, "나이 바꾸기");
    EXPECT_EQ(clicked, (std::vector<int>{3, 1}));
}

}  // namespace
