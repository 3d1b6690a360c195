// The editor of a sub-item cell on the real list: an edit box of ours over
// the cell, since the system's list view edits only its first column. Where
// it opens and at what scale, which click or key opens which editor, and
// how each way of ending it treats what was typed.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

// An edit as the list's handlers are given it; column 0 is the caption.
struct CellEdit {
    int row;
    int column;
    std::string text;
    bool operator==(const CellEdit& other) const {
        return row == other.row && column == other.column && text == other.text;
    }
};
std::ostream& operator<<(std::ostream& out, const CellEdit& edit) {
    return out << "row " << edit.row << " column " << edit.column << ": " << edit.text;
}
using Edits = std::vector<CellEdit>;

UINT DisplayDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// The window as if moved to a monitor at `dpi`, as DisplayScaleTest does.
void MoveToScale(UINT dpi) {
    const RECT suggested{10, 20, 10 + MulDiv(621, dpi, 96), 20 + MulDiv(541, dpi, 96)};
    SendMessageW(HandleOf(Form1), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    ProcessEvents();
}

// Lets the window run for a while: long enough for a click on the selected
// row to have started the caption's editor, had it been going to.
void RunFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        ProcessEvents();
        Sleep(5);
    }
}

RECT SubItemBounds(HWND list, int row, int column) {
    RECT cell{LVIR_BOUNDS, column, 0, 0};
    SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
    return cell;
}

class ListCellEditorTest : public ProgramTest {
protected:
    void StartRecording() {
        Start();
        ASSERT_TRUE(Add("1", "김철수", "20").empty());
        ASSERT_TRUE(Add("2", "이영희", "21").empty());
        ASSERT_TRUE(Add("3", "박민수", "22").empty());
        Record();
    }

    // Recording handlers in place of the form's: the rows keep their texts.
    void Record() {
        list = Form1->LV1;
        hwnd = HandleOf(list);
        edits.clear();
        list->OnEdited = [this](TObject*, TListItem* item, const AnsiString& text) {
            edits.push_back({item->Index(), 0, text.str()});
        };
        list->OnSubItemEdited = [this](TObject*, TListItem* item, int subItem,
                                       const AnsiString& text) {
            edits.push_back({item->Index(), subItem + 1, text.str()});
        };
    }

    // The open cell editor: an edit box in the list that is not the list's
    // own label editor; null when there is none.
    HWND Box() const {
        HWND label = reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETEDITCONTROL, 0, 0));
        for (HWND child = FindWindowExW(hwnd, nullptr, L"Edit", nullptr); child;
             child = FindWindowExW(hwnd, child, L"Edit", nullptr)) {
            if (child != label && IsWindowVisible(child)) return child;
        }
        return nullptr;
    }
    // Whether the open cell editor lies exactly over the cell of `row` in `column`.
    ::testing::AssertionResult BoxOverCell(int row, int column) const {
        HWND box = Box();
        if (!box) return ::testing::AssertionFailure() << "no cell editor";
        RECT bounds;
        GetWindowRect(box, &bounds);
        MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&bounds), 2);
        const RECT cell = SubItemBounds(hwnd, row, column);
        if (EqualRect(&bounds, &cell)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << bounds.left << "," << bounds.top << "-" << bounds.right << "," << bounds.bottom
               << " over " << cell.left << "," << cell.top << "-" << cell.right << ","
               << cell.bottom;
    }
    HWND LabelEditor() const {
        return reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETEDITCONTROL, 0, 0));
    }

    // Opens the age's editor on `row` with a double click and types `text`
    // over the age.
    void TypeAge(int row, const std::string& text) {
        DoubleClickCell(list, row, 1);
        ASSERT_NE(Box(), nullptr);
        Press(Key::Delete);
        TypeIntoFocus(text);
    }

    TListView* list = nullptr;
    HWND hwnd = nullptr;
    Edits edits;
};

TEST_F(ListCellEditorTest, IsAnEditBoxOverItsCellInTheListsFontAtEachScale) {
    StartRecording();
    // The display's scale (the test command runs this at 150 % too), then
    // twice the layout's.
    for (UINT dpi : {DisplayDpi(), 192u}) {
        SCOPED_TRACE(dpi);
        if (dpi != DisplayDpi()) MoveToScale(dpi);
        DoubleClickCell(list, 1, 1);
        HWND box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(list->IsEditing());
        EXPECT_EQ(GetFocus(), box);

        EXPECT_TRUE(BoxOverCell(1, 1));
        // The cell is the age's, where the scale puts it: after the name.
        const RECT cell = SubItemBounds(hwnd, 1, 1);
        EXPECT_NEAR(cell.left, MulDiv(200, dpi, 96), 1);
        EXPECT_NEAR(cell.right - cell.left, MulDiv(50, dpi, 96), 1);

        EXPECT_EQ(SendMessageW(box, WM_GETFONT, 0, 0), SendMessageW(hwnd, WM_GETFONT, 0, 0));
        EXPECT_EQ(WindowText(box), "21");
        DWORD first = 1, last = 0;
        SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                     reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(last, 2u);
        Press(Key::Escape);
    }
    EXPECT_EQ(edits, Edits{});
}

TEST_F(ListCellEditorTest, EnterCommitsOnceAndEscCancels) {
    StartRecording();
    const struct {
        const char* name;
        Key key;
        Edits expected;
    } keys[] = {{"Enter", Key::Enter, {{1, 1, "44"}}}, {"Esc", Key::Escape, {}}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        edits.clear();
        TypeAge(1, "44");
        Press(key.key);
        ProcessEvents();
        EXPECT_EQ(edits, key.expected);
        EXPECT_FALSE(list->IsEditing());
        EXPECT_EQ(Box(), nullptr);
        EXPECT_TRUE(list->Focused());
    }
}

TEST_F(ListCellEditorTest, FinishEditingHandsTheEditOverBeforeReturning) {
    StartRecording();
    TypeAge(2, "44");
    list->FinishEditing();
    EXPECT_EQ(edits, (Edits{{2, 1, "44"}}));
    EXPECT_EQ(Box(), nullptr);
    ProcessEvents();
    EXPECT_EQ(edits.size(), 1u);
}

// Another window taking the keyboard ends the edit as a click elsewhere
// does; coming back, the user is in the list again, not in the editor gone.
TEST_F(ListCellEditorTest, LeavingTheWindowKeepsTheEditAndComingBackFindsTheList) {
    StartRecording();
    TypeAge(1, "44");
    HWND other = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    ProcessEvents();
    EXPECT_EQ(edits, (Edits{{1, 1, "44"}}));
    EXPECT_EQ(Box(), nullptr);
    SetForegroundWindow(HandleOf(Form1));
    ProcessEvents();
    DestroyWindow(other);
    EXPECT_TRUE(list->Focused());
}

// However the editor's cell moves or goes, no editor stays behind over
// another cell: it ends keeping what was typed, for the row where it now
// is, or with nothing when its row is gone. Rows that come and go below it
// leave it open.
TEST_F(ListCellEditorTest, EndsWhenItsCellMovesOrGoes) {
    StartRecording();
    const struct {
        const char* name;
        std::function<void(TListView*)> end;
        Edits expected;
        bool staysOpen = false;
    } cases[] = {
        {"a click on another row", [](TListView* list) { ClickCell(list, 0, 0); }, {{1, 1, "44"}}},
        {"the list scrolled",
         [](TListView* list) {
             SendMessageW(HandleOf(list), WM_VSCROLL, SB_PAGEDOWN, 0);
             EXPECT_GT(SendMessageW(HandleOf(list), LVM_GETTOPINDEX, 0, 0), 0);
         },
         {{1, 1, "44"}}},
        {"a column made wider",
         [](TListView* list) { SendMessageW(HandleOf(list), LVM_SETCOLUMNWIDTH, 0, 250); },
         {{1, 1, "44"}}},
        {"the window moved to another scale", [](TListView*) { MoveToScale(192); }, {{1, 1, "44"}}},
        {"a row above removed",
         [](TListView* list) { list->Items.Item(0).Delete(); },
         {{0, 1, "44"}}},
        {"its row removed", [](TListView* list) { list->Items.Item(1).Delete(); }, {}},
        {"a row put back above it",
         [](TListView* list) {
             const ListRows::Cell cells[] = {{"최지우"}, {"23"}};
             list->Items.Insert(list->Items.Item(0).Key() - 1, 0, cells, 2);
         },
         {{2, 1, "44"}}},
        {"a row below removed", [](TListView* list) { list->Items.Item(2).Delete(); }, {}, true},
        {"rows around it removed together",
         [](TListView* list) { list->Items.DeleteRange(0, 2); },
         {}},
        {"rows below removed together",
         [](TListView* list) { list->Items.DeleteRange(2, 4); },
         {},
         true},
    };
    bool first = true;
    for (const auto& movement : cases) {
        SCOPED_TRACE(movement.name);
        if (!first) {
            Restart();
            Record();
        }
        first = false;
        // Enough rows that the list can scroll.
        for (int i = 0; i < 40; ++i) {
            TListItem row = list->Items.Add();
            row.SetCaption("행");
            row.SubItems().Add("0");
        }
        TypeAge(1, "44");
        movement.end(list);
        ProcessEvents();
        EXPECT_EQ(edits, movement.expected);
        EXPECT_EQ(list->IsEditing(), movement.staysOpen);
        if (movement.staysOpen) {
            ASSERT_NE(Box(), nullptr);
            EXPECT_EQ(WindowText(Box()), "44");
            EXPECT_TRUE(BoxOverCell(1, 1));
            Press(Key::Escape);
        }
        EXPECT_EQ(Box(), nullptr);
    }
}

TEST_F(ListCellEditorTest, EachClickAndF2OpensTheEditorOfItsCell) {
    StartRecording();
    // F2 edits the selected row's cell in the column last clicked, the
    // caption's before any click.
    list->SetFocus();
    list->SetItemIndex(1);
    const struct {
        int clickedColumn;  // -1: no click
        int row;
    } presses[] = {{-1, 1}, {1, 2}, {0, 0}, {1, 1}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.clickedColumn);
        if (press.clickedColumn >= 0) ClickCell(list, press.row, press.clickedColumn);
        ASSERT_EQ(list->ItemIndex(), press.row);
        Press(Key::F2);
        if (press.clickedColumn == 1) {
            EXPECT_TRUE(BoxOverCell(press.row, 1));
        } else {
            EXPECT_NE(LabelEditor(), nullptr);
            EXPECT_EQ(Box(), nullptr);
        }
        Press(Key::Escape);
        EXPECT_FALSE(list->IsEditing());
    }
    // No row selected: F2 has nothing to edit.
    ClickBelowRows(list);
    Press(Key::F2);
    EXPECT_FALSE(list->IsEditing());

    // A double click on a caption edits nothing, nor does a click on the
    // selected row's age, even once the time has passed after which a click
    // on its caption edits the caption.
    DoubleClickCell(list, 0, 0);
    RunFor(GetDoubleClickTime() + 300);
    EXPECT_FALSE(list->IsEditing());
    ClickCell(list, 0, 1);
    RunFor(GetDoubleClickTime() + 300);
    EXPECT_FALSE(list->IsEditing());
    ClickToEditRow(list, 0);
    EXPECT_NE(LabelEditor(), nullptr);
    Press(Key::Escape);
    EXPECT_EQ(edits, Edits{});
}

}  // namespace
