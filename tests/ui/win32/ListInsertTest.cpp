// A row put back among the rows of the real list (an owner-data list view):
// the control learns the new count, the selection and the focus stay on the
// same student, and what the screen shows is what the rows hold.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

using ListInsertTest = ProgramTest;

// The pixels of `hwnd`'s client area as the screen shows them.
std::vector<std::uint32_t> Shot(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC window = GetDC(hwnd);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(window);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + client.right * client.bottom);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(hwnd, window);
    return pixels;
}

int NativeRow(HWND list, UINT which) {
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(which, 0)));
}

// A row taken out of the list, to be put back under its key.
struct TakenRow {
    std::int64_t key;
    std::intptr_t data;
    std::vector<std::string> texts;  // caption, then sub-items
};

TakenRow TakeOut(TListView* list, int row) {
    TListItem item = list->Items.Item(row);
    TakenRow taken{item.Key(), item.Data(), {item.Caption().str()}};
    for (int i = 0; i < item.SubItems().Count(); ++i) {
        taken.texts.push_back(item.SubItems().Strings(i).str());
    }
    item.Delete();
    return taken;
}

void PutBack(TListView* list, const TakenRow& taken) {
    std::vector<ListRows::Cell> cells;
    for (const std::string& text : taken.texts) cells.push_back({text});
    list->Items.Insert(taken.key, taken.data, cells.data(), static_cast<int>(cells.size()));
}

TEST_F(ListInsertTest, TheSelectedStudentStaysSelectedAndTheScreenShowsTheRows) {
    Start();
    ASSERT_TRUE(Add("1", "김철수", "20").empty());
    ASSERT_TRUE(Add("2", "이영희", "21").empty());
    ASSERT_TRUE(Add("3", "박민수", "22").empty());
    ASSERT_TRUE(Add("4", "최지우", "23").empty());
    TListView* list = Form1->LV1;
    HWND hwnd = HandleOf(list);

    const struct {
        const char* what;
        int taken;     // the row taken out and put back
        int clicked;   // the row selected while it is out
        int selected;  // where that student's row is once it is back
    } cases[] = {
        {"in the middle, before the selection", 1, 1, 2},
        {"in the middle, after the selection", 2, 0, 0},
        {"before the first row", 0, 0, 1},
        {"after the last row", 3, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickBelowRows(list);
        const TakenRow taken = TakeOut(list, c.taken);
        ClickRow(list, c.clicked);
        ASSERT_EQ(list->ItemIndex(), c.clicked);
        const std::string student = list->Items.Item(c.clicked).Caption().str();

        int changes = 0;
        const auto formChange = list->OnChange;
        list->OnChange = [&changes](TObject*, TListItem*, TItemChange) { ++changes; };
        PutBack(list, taken);
        list->OnChange = formChange;
        ProcessEvents();

        EXPECT_EQ(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0), 4);
        EXPECT_EQ(list->ItemIndex(), c.selected);
        EXPECT_EQ(NativeRow(hwnd, LVNI_FOCUSED), c.selected);
        EXPECT_EQ(list->Items.Item(list->ItemIndex()).Caption().str(), student);
        EXPECT_EQ(changes, 0) << "the same student stayed selected";
        // What the screen shows now is what the list draws from its rows.
        UpdateWindow(hwnd);
        const std::vector<std::uint32_t> shown = Shot(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        EXPECT_TRUE(shown == Shot(hwnd)) << "rows left drawn as they were before the insert";
    }
    EXPECT_EQ(RowCaptions(), (std::vector<std::string>{"김철수", "이영희", "박민수", "최지우"}));
}

}  // namespace
