// The main form's layout: what it shows, where, and which handler each event reaches.
#include "FormLayout.h"
#include "Unit1.h"

namespace {

// The order fixes the column indices the rest of the window uses: 0 is the name and 1 the age, as
// kNameColumn and kAgeColumn say in the list's menu. A column put in front or between would send
// those edits to the wrong cell. The widths add up to 250, inside the 313 that LV1's row gives the
// list.
const TListColumn kLV1Columns[] = {
    {"성명", 200},
    {"나이", 50},
};

// Filled by position, so the values must stay in the order FormSpec declares them; two
// neighbouring numbers swapped would still compile. FormKeyCommand is also reached from the popup
// menu, whose undo and redo items call it directly.
const FormSpec<TForm1> kForm1 = {
    "CStudent Example",
    213,
    114,
    621,
    541,
    "굴림",
    12,
    &TForm1::FormCreate,
    &TForm1::FormClose,
    &TForm1::FormEndSession,
    &TForm1::FormKeyCommand,
};

ControlSettings CheckMark() {
    ControlSettings settings;
    settings.glyph = Glyph::CheckMark;
    return settings;
}

// Used for BitBtn2, the button captioned Delete, which gets the cancel flag along with the glyph.
ControlSettings CancelButton() {
    ControlSettings settings;
    settings.glyph = Glyph::Cancel;
    settings.cancel = true;
    return settings;
}

// The count comes from the array itself, 2 for the two rows now there, so a column added to
// kLV1Columns is counted without a change here.
ControlSettings Columns() {
    ControlSettings settings;
    settings.columns = kLV1Columns;
    settings.columnCount = sizeof(kLV1Columns) / sizeof(kLV1Columns[0]);
    return settings;
}

// Takes the control's name and not the control, because the labels come before their edits in
// kForm1Controls: Label1 names "EditNo", whose row is nine further down. The text must match that
// row's name exactly; the compiler can't check it.
ControlSettings Names(const char* control) {
    ControlSettings settings;
    settings.focusControl = control;
    return settings;
}

ControlSettings StatusBar() {
    ControlSettings settings;
    settings.lowered = true;
    settings.statusBar = true;
    return settings;
}

// Used for LNo, the label that sits inside Panel1, while the panel itself takes StatusBar().
ControlSettings Live() {
    ControlSettings settings;
    settings.live = true;
    return settings;
}

// In creation order. Positions are relative to the parent.
// clang-format off
const ControlSpec<TForm1> kForm1Controls[] = {
    // member           name        parent    left  top width height caption       tab order   settings        event
    {&TForm1::Label1,   "Label1",   nullptr,    32,  64,  24,  12, "학번",         kNoTabStop, Names("EditNo"),  {}},
    {&TForm1::Label2,   "Label2",   nullptr,    32,  96,  24,  12, "존함",         kNoTabStop, Names("EditName"), {}},
    {&TForm1::Label3,   "Label3",   nullptr,    32, 128,  24,  12, "연세",         kNoTabStop, Names("EditAge"), {}},
    {&TForm1::Label4,   "Label4",   nullptr,    24, 368,  24,  12, "학번",         kNoTabStop, Names("EditNo2"), {}},
    {&TForm1::EditName, "EditName", nullptr,    88,  96, 145,  20, "",             1,          {},             {}},
    {&TForm1::EditAge,  "EditAge",  nullptr,    88, 128, 145,  20, "",             2,          {},             {}},
    {&TForm1::BitBtn1,  "BitBtn1",  nullptr,    88, 168, 145,  41, "&Add",         3,          CheckMark(),    &TForm1::BitBtn1Click},
    {&TForm1::EditNo2,  "EditNo2",  nullptr,    80, 368, 145,  20, "",             4,          {},             {}},
    {&TForm1::BitBtn2,  "BitBtn2",  nullptr,    80, 400, 145,  41, "Delete",       5,          CancelButton(), &TForm1::BitBtn2Click},
    {&TForm1::EditNo,   "EditNo",   nullptr,    88,  64, 145,  20, "",             0,          {},             {}},
    {&TForm1::LV1,      "LV1",      nullptr,   256,  64, 313, 369, "",             6,          Columns(),      {&TForm1::LV1Change, &TForm1::LV1Edited, &TForm1::LV1DeleteKey, &TForm1::LV1SubItemEdited, &TForm1::LV1CopyKey, &TForm1::LV1PasteKey}},
    {&TForm1::Panel1,   "Panel1",   nullptr,   256, 440, 313,  33, "",             7,          StatusBar(),    {}},
    {&TForm1::LNo,      "LNo",      "Panel1",   16,  10,  58,  12, "난 누굴까?",   kNoTabStop, Live(),         {}},
};
// clang-format on

// The list's popup menu, in the order it shows.
const MenuItemRow<TForm1> kLV1Menu[] = {
    {&TForm1::MenuRename, "이름 바꾸기", "F2", &TForm1::MenuRenameClick},
    {&TForm1::MenuAge, "나이 바꾸기", "", &TForm1::MenuAgeClick},
    {&TForm1::MenuDelete, "삭제", "Del", &TForm1::MenuDeleteClick},
    {&TForm1::MenuUndo, "되돌리기", "Ctrl+Z", &TForm1::MenuUndoClick},
    {&TForm1::MenuRedo, "다시 실행", "Ctrl+Y", &TForm1::MenuRedoClick},
    {&TForm1::MenuCopy, "복사", "Ctrl+C", &TForm1::LV1CopyKey},
    {&TForm1::MenuCopyAll, "목록 전체 복사", "", &TForm1::MenuCopyAllClick},
    {&TForm1::MenuPaste, "붙여넣기", "Ctrl+V", &TForm1::LV1PasteKey},
    {&TForm1::MenuExport, "내보내기…", "", &TForm1::MenuExportClick},
    {&TForm1::MenuImport, "가져오기…", "", &TForm1::MenuImportClick},
};

}  // namespace

// The controls are built first because the menu hangs on form.LV1, a member that a row of
// kForm1Controls fills. The copy and paste items share LV1CopyKey and LV1PasteKey with the list's
// own events, so key and menu run the same code.
void LoadFormResource(TForm1& form) {
    BuildForm(form, kForm1, kForm1Controls);
    BuildPopupMenu(form, form.LV1->PopupMenu, &TForm1::LV1MenuPopup, kLV1Menu);
}
