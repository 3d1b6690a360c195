#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class TBitBtn;
class TEdit;
class TForm;
class TListView;

// Acts on the real window the way a user does, with the backend's own input
// events, and reads and answers its real modal message boxes. Each backend
// has its own implementation; the behaviour tests are written once against it.

// Undo is Ctrl+Z; Redo is Ctrl+Y, RedoShiftZ Ctrl+Shift+Z. Menu is the
// keyboard's context menu key; Copy is Ctrl+C, Paste Ctrl+V.
enum class Key {
    Tab,
    Escape,
    AltA,
    Enter,
    Delete,
    Undo,
    Redo,
    RedoShiftZ,
    F2,
    Menu,
    ShiftF10,
    Copy,
    Paste,
    Down
};
// A button to click, or what a user does without aiming at one: press Enter
// (the default button) or Esc, or click the box's close box. A box that
// stays open after Esc or its close box is then answered No (or OK).
enum class Answer { Ok, Yes, No, Enter, Escape, CloseBox };
enum class BoxIcon { None, Question, Error, Other };

struct ShownBox {
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::None;
};

// Runs `action`; every modal message box that opens meanwhile is read and
// answered with the next of `answers` (OK once they run out). Outside such a
// call, a box that opens during a user action fails the test and is
// dismissed, so that no test can hang on a box nobody expected.
// `whileShown`, when given, runs as each box shows, before it is answered:
// what another program does while the user reads the box.
std::vector<ShownBox> AnswerBoxes(const std::function<void()>& action,
                                  std::vector<Answer> answers = {},
                                  const std::function<void(const ShownBox&)>& whileShown = {});

// Shows the form and waits until it has the keyboard.
void ShowAndActivate(TForm* form);
// Clicks into the box, selects what it holds and types `text` over it.
void Type(TEdit* edit, const std::string& text);
// Types `text` into whatever has the focus (an in-place editor, say).
void TypeIntoFocus(const std::string& text);
void Click(TBitBtn* button);
// Sends a key to whatever has the focus in the active window.
void Press(Key key);
void ClickRow(TListView* list, int row);
// Clicks the name of the (already selected) row again, as a user does to
// edit it in place, and waits until the editor is open.
void ClickToEditRow(TListView* list, int row);
// Clicks the cell of `row` in `column` (0: the caption).
void ClickCell(TListView* list, int row, int column);
// Double-clicks the cell of `row` in `column`, and waits until an editor
// opens there, if one does.
void DoubleClickCell(TListView* list, int row, int column);
// Clicks the cell of `row` in `column` with the right button.
void RightClickCell(TListView* list, int row, int column);

// A popup menu's item as a screen reader reads it: its name, its shortcut
// key in Qt's portable form ("F2", "Ctrl+Z"; empty for none), whether it
// can be chosen, and whether it is the one highlighted as the menu opened.
struct ShownMenuItem {
    std::string caption;
    std::string shortCut;
    bool enabled = true;
    bool highlighted = false;
    bool operator==(const ShownMenuItem& other) const {
        return caption == other.caption && shortCut == other.shortCut &&
               enabled == other.enabled && highlighted == other.highlighted;
    }
    friend std::ostream& operator<<(std::ostream& out, const ShownMenuItem& item) {
        return out << item.caption << " (" << item.shortCut << ")"
                   << (item.enabled ? "" : " disabled") << (item.highlighted ? " highlighted" : "");
    }
};
// Runs `action`, which opens a popup menu; reads the menu's items as it
// shows, then moves to the item captioned `choice` with the Down key and
// presses Enter, or closes the menu with Esc when `choice` is empty. Returns
// the items read: none when no menu opened.
std::vector<ShownMenuItem> UseMenu(const std::function<void()>& action,
                                   const std::string& choice = {});

// Clicks the list below its last row, which takes the selection away.
void ClickBelowRows(TListView* list);
// Lets the window handle what is pending.
void ProcessEvents();

// The system's file dialog as a user sees it: its title, the folder it
// shows, the name in its name box, the kinds of file it offers, each as
// "caption (*.extension)", and the one chosen.
struct ShownFileDialog {
    std::string title;
    std::string folder;
    std::string fileName;
    std::vector<std::string> kinds;
    std::string kind;
};
// Runs `action`, which opens a file dialog; reads the dialog as it shows,
// chooses the kind shown as `kind` (unless that is empty), types `name`
// over its name box and presses Enter, or presses Esc when `name` is empty.
// `beforeEnter`, when given, runs just before Enter: another program at work
// while the user chooses. Returns what was read: an empty title when no
// dialog opened.
ShownFileDialog UseFileDialog(const std::function<void()>& action, const std::string& name,
                              const std::string& kind = {},
                              const std::function<void()>& beforeEnter = {});
