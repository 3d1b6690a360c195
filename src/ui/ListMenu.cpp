// The list's popup menu: the commands that act on the selected student, and
// undo and redo, each enabled only when it can act.
#include "Clipboard.h"
#include "Unit1.h"

namespace {

// These follow the order of the list's columns in the form's layout.
constexpr int kNameColumn = 0;
constexpr int kAgeColumn = 1;

}  // namespace

void TForm1::LV1MenuPopup(TObject*) {
    const int row = LV1->ItemIndex();
    // The row is tested first, so SlotOfRow is never asked about a negative index.
    const bool student = row >= 0 && SlotOfRow(row) != -1;
    MenuRename->SetEnabled(student);
    MenuAge->SetEnabled(student);
    MenuDelete->SetEnabled(student);
    MenuUndo->SetEnabled(history.CanUndo());
    MenuRedo->SetEnabled(history.CanRedo());
    MenuCopy->SetEnabled(student);
    // Needs rows but no selection, unlike Copy.
    MenuCopyAll->SetEnabled(LV1->Items.Count() > 0);
    // Text that is there but holds no valid rows still enables Paste; the text isn't parsed here.
    const std::optional<std::string> clipboard = ClipboardText();
    MenuPaste->SetEnabled(clipboard && !clipboard->empty());
}

void TForm1::MenuRenameClick(TObject*) {
    LV1->EditCell(LV1->ItemIndex(), kNameColumn);
}

void TForm1::MenuAgeClick(TObject*) {
    LV1->EditCell(LV1->ItemIndex(), kAgeColumn);
}

// The item is a local whose address is lent to LV1DeleteKey for the call.
void TForm1::MenuDeleteClick(TObject*) {
    const int row = LV1->ItemIndex();
    if (row < 0) return;
    TListItem item = LV1->Items.Item(row);
    LV1DeleteKey(LV1, &item);
}

void TForm1::MenuUndoClick(TObject* Sender) {
    FormKeyCommand(Sender, FormCommand::Undo);
}

void TForm1::MenuRedoClick(TObject* Sender) {
    FormKeyCommand(Sender, FormCommand::Redo);
}
