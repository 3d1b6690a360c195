#!/usr/bin/python3
"""The real program read over the real accessibility bus, as a screen reader
reads it: the labels, the edit boxes and buttons by role and name, the message
boxes' texts, and the list as a table whose rows, cells, headers and selection
follow the register.

    accessibility_bus_test.py STUDENT_REGISTER STUDENTDAT

Run it inside a session bus of its own and on an X display (the AT-SPI bridge
comes with Qt's xcb platform): xvfb-run -a dbus-run-session -- ...
Each part runs in a fresh folder as the program's current directory."""

import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from atspi_window import Atspi, NotFound, Program, Role, click, extents, find_all, press, wait_for

FAILURES = []
PASSES = []
XK_DOWN = 0xFF54
XK_F2 = 0xFFBF
XK_RETURN = 0xFF0D

# The register the window opens with, in slot order: (number, name, age).
REGISTER = [(1, "김철수", 20), (2, "Lee", 21), (3, "박영희", 22), (5, "최민수", 23)]


def check(what, ok, detail=""):
    (PASSES if ok else FAILURES).append(what)
    print(f"{'ok  ' if ok else 'FAIL'} {what}" + ("" if ok or not detail else f": {detail}"))
    return ok


def make_register(tool, folder, rows, slots):
    csv = Path(folder) / "students.csv"
    with open(csv, "w", encoding="utf-8") as out:
        out.write("number,name,age\n")
        out.writelines(f"{no},{name},{age}\n" for no, name, age in rows)
    subprocess.run([tool, "import", str(csv), "-o", "Student.dat", "--slots", str(slots)],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL)


def stored_rows(tool, folder):
    out = subprocess.run([tool, "export", "Student.dat", "--format", "json"], cwd=folder,
                         check=True, capture_output=True, text=True).stdout
    return [(s["number"], s["name"], s["age"]) for s in json.loads(out)]


class Window:
    """The controls of the main form, found by role and by the label beside them."""

    def __init__(self, program):
        self.program = program
        window = program.window
        self.labels = sorted(find_all(window, Role.LABEL), key=lambda n: extents(n)[1])
        self.edits = sorted(find_all(window, Role.TEXT), key=lambda n: extents(n)[1])
        self.add = next(iter(find_all(window, Role.PUSH_BUTTON, "Add")), None)
        self.delete = next(iter(find_all(window, Role.PUSH_BUTTON, "Delete")), None)
        self.status = next((l for l in self.labels if l.get_name() == "난 누굴까?"), None)

    def label_of(self, edit):
        """The edit box's name; without one, the label a screen reader infers:
        a labelled-by relation, else the label on its line to its left."""
        if edit.get_name():
            return edit.get_name()
        for relation in edit.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                return relation.get_target(0).get_name()
        x, y, _, h = extents(edit)

        def on_its_left(label):
            lx, ly, lw, lh = extents(label)
            return lx + lw <= x and y <= ly + lh / 2 <= y + h

        beside = [l for l in self.labels if on_its_left(l)]
        return max(beside, key=lambda l: extents(l)[0]).get_name() if beside else None

    def boxes(self):
        """The edit boxes by their labels, top to bottom: the three of Add
        above its button, the number of Delete above its own."""
        return [(self.label_of(e), e) for e in self.edits]

    def fill(self, texts):
        for edit, text in zip(self.edits, texts):
            if text is not None:
                edit.set_text_contents(text)
                wait_for(lambda: edit.get_text(0, -1) == text, f"{text!r} in an edit box",
                         refresh=self.program.refresh)

    def click(self, button):
        """Presses a button and waits until its click has run: the press
        animates, and the button is up again once its handler has been called."""
        press(button)
        wait_for(lambda: not button.get_state_set().contains(Atspi.StateType.PRESSED)
                 or self.program.dialogs(), "the button's click", refresh=self.program.refresh)


def check_controls(win):
    names = [l.get_name() for l in win.labels]
    check("labels 학번, 존함, 연세, 학번, 난 누굴까? top to bottom",
          names == ["학번", "존함", "연세", "학번", "난 누굴까?"], f"found {names}")
    boxes = [(label, e.get_interfaces()) for label, e in win.boxes()]
    check("four edit boxes, each beside its label, each editable",
          [b[0] for b in boxes] == ["학번", "존함", "연세", "학번"]
          and all("EditableText" in b[1] for b in boxes), f"found {boxes}")
    named = [(e.get_name(), [r.get_target(0).get_name() for r in e.get_relation_set()
                             if r.get_relation_type() == Atspi.RelationType.LABELLED_BY])
             for e in win.edits]
    check("each edit box is named by its label, and labelled by it",
          named == [(n, [n]) for n in ["학번", "존함", "연세", "학번"]], f"found {named}")
    check("buttons Add and Delete", win.add is not None and win.delete is not None)


# What a command refuses: the boxes (number, name, age, number to delete),
# the button, and what the message box says.
REFUSALS = [
    ("Add with empty boxes", ("", "", "", None), "add", "제대로 입력하시오."),
    ("Add of a number already there", ("1", "누구", "30", None), "add", "이미 있는 학번이오"),
    ("Delete of a number not there", (None, None, None, "999"), "delete", "없는 학번이오"),
]


def check_message_boxes(program, win):
    for what, texts, button, message in REFUSALS:
        win.fill(texts)
        win.click(getattr(win, button))
        try:
            box = wait_for(lambda: next(iter(program.dialogs()), None), "a message box",
                           refresh=program.refresh)
        except NotFound as error:
            check(f"{what}: a message box says {message!r}", False, str(error))
            continue
        said = [l.get_name() for l in find_all(box, Role.LABEL) if l.get_name()]
        ok = find_all(box, Role.PUSH_BUTTON, "OK")
        check(f"{what}: a message box ({box.get_role_name()}) says {message!r} with an OK button",
              message in said and len(ok) == 1, f"its labels {said}, OK buttons {len(ok)}")
        if ok:
            press(ok[0])
        try:
            wait_for(lambda: not program.dialogs(), "the message box gone", refresh=program.refresh)
        except NotFound as error:
            check(f"{what}: OK closes the message box", False, str(error))
            return False
    return True


def find_table(program):
    tables = find_all(program.window, Role.TABLE)
    return tables[0] if tables else None


def table_rows(table):
    """Every row's cells as a screen reader reads them, by row and column."""
    return [tuple(table.get_accessible_at(r, c).get_name() for c in range(table.get_n_columns()))
            for r in range(table.get_n_rows())]


def shown(rows):
    return [(name, str(age)) for _, name, age in rows]


def wait_rows(table, rows, what):
    try:
        wait_for(lambda: table.get_n_rows() == len(rows), f"{len(rows)} rows")
        # A rename reaches the row once its editor has closed.
        wait_for(lambda: table_rows(table) == shown(rows), "the rows' cells")
        check(what, True)
    except NotFound as error:
        check(what, False, f"{error}; read {table_rows(table)}")


def check_table(program, table):
    check("the list is a table with two columns and a row per student",
          table.get_n_columns() == 2 and table.get_n_rows() == len(REGISTER),
          f"{table.get_n_columns()} columns, {table.get_n_rows()} rows")
    headers = [table.get_column_header(c) for c in range(table.get_n_columns())]
    check("column headers 성명 and 나이 (Table.GetColumnHeader)",
          [h.get_name() if h else None for h in headers] == ["성명", "나이"])
    # Qt 6.4's bridge exports no TableCell interface; a later one does, and
    # then each cell names its column's header as well.
    cell = table.get_accessible_at(0, 1)
    cell_headers = [h.get_name() for h in cell.get_column_header_cells()] \
        if "TableCell" in cell.get_interfaces() else ["나이"]
    check("a cell is a table cell (and names its column's header where the bridge can say)",
          cell.get_role() == Role.TABLE_CELL and cell_headers == ["나이"],
          f"role {cell.get_role_name()}, headers {cell_headers}")
    check("cells: the register's names, decoded, and ages", table_rows(table) == shown(REGISTER),
          f"read {table_rows(table)}")


def check_selected(program, win, table, row, what):
    no, name, _ = REGISTER[row]
    status = f"{name} 의 학번은 {no}"
    try:
        wait_for(lambda: list(table.get_selected_rows()) == [row], f"row {row} selected")
        wait_for(lambda: win.status.get_name() == status, f"the status line {status!r}",
                 refresh=program.refresh)
        check(what, True)
    except NotFound as error:
        check(what, False, f"{error}; selected {list(table.get_selected_rows())}, "
                           f"status {win.status.get_name()!r}")


def check_selection(program, win, table):
    """The selected row as the table reports it, and as the window shows it,
    however it was selected."""
    table.add_row_selection(1)
    check_selected(program, win, table, 1, "a row selected through Table.AddRowSelection is reported")
    click(table.get_accessible_at(0, 0))
    check_selected(program, win, table, 0, "a row clicked is reported selected")
    Atspi.generate_keyboard_event(XK_DOWN, None, Atspi.KeySynthType.SYM)
    check_selected(program, win, table, 1, "Down moves the reported selection to the next row")


def small_register(program_path, tool):
    print("-- a register of four students")
    with tempfile.TemporaryDirectory() as folder:
        make_register(tool, folder, REGISTER, 10)
        program = Program(program_path, folder)
        try:
            win = Window(program)
            check_controls(win)
            if not check_message_boxes(program, win):
                return program.tree()
            table = find_table(program)
            if check("the list is an object of role table", table is not None,
                     "no table under the window"):
                check_table(program, table)
                check_selection(program, win, table)
            expected = REGISTER + [(7, "정다은", 24)]
            win.fill(("7", "정다은", "24", None))
            win.click(win.add)
            check("Add brings no message box", not program.dialogs())
            if table:
                wait_rows(table, expected, "after an Add, the table's rows and cells follow")
            expected = [r for r in expected if r[0] != 2]
            win.fill((None, None, None, "2"))
            win.click(win.delete)
            check("Delete brings no message box", not program.dialogs())
            if table:
                wait_rows(table, expected, "after a Delete, the table's rows and cells follow")
                # The cell a reader already holds says the new name.
                cell = table.get_accessible_at(0, 0)
                rename_first_row(table)
                expected = [(expected[0][0], "zed", expected[0][2])] + expected[1:]
                wait_rows(table, expected, "after a rename, the table's rows and cells follow")
                try:
                    wait_for(lambda: cell.get_name() == "zed", "the held cell renamed")
                    check("a cell held across the rename says the new name", True)
                except NotFound as error:
                    check("a cell held across the rename says the new name", False,
                          f"{error}; it says {cell.get_name()!r}")
            diagnostics = program.tree() if FAILURES else None
        finally:
            status = program.close()
        check("the window ends saved", status == 0 and stored_rows(tool, folder) == expected,
              f"status {status}, stored {stored_rows(tool, folder)}")
        return diagnostics


def rename_first_row(table):
    """A rename in the list with the keyboard, as a reader's user does: the
    row selected and the list focused through the bus, then F2, the name and
    Enter."""
    table.add_row_selection(0)
    wait_for(lambda: list(table.get_selected_rows()) == [0], "row 0 selected")
    table.grab_focus()
    wait_for(lambda: table.get_state_set().contains(Atspi.StateType.FOCUSED), "the list focused")
    Atspi.generate_keyboard_event(XK_F2, None, Atspi.KeySynthType.SYM)
    # The editor takes the focus from the list.
    wait_for(lambda: not table.get_state_set().contains(Atspi.StateType.FOCUSED),
             "the editor open")
    Atspi.generate_keyboard_event(0, "zed", Atspi.KeySynthType.STRING)
    Atspi.generate_keyboard_event(XK_RETURN, None, Atspi.KeySynthType.SYM)


def killed_register(program_path, tool):
    """The program killed after Add, Delete and a rename: the next start
    tells of the work it brought back, and the table holds it."""
    print("-- the program killed after Add, Delete and a rename")
    with tempfile.TemporaryDirectory() as folder:
        make_register(tool, folder, REGISTER, 10)
        program = Program(program_path, folder)
        expected = REGISTER + [(7, "정다은", 24)]
        try:
            win = Window(program)
            table = find_table(program)
            win.fill(("7", "정다은", "24", "2"))
            win.click(win.add)
            win.click(win.delete)
            expected = [r for r in expected if r[0] != 2]
            rename_first_row(table)
            expected = [(expected[0][0], "zed", expected[0][2])] + expected[1:]
            wait_rows(table, expected, "the work is in the table before the kill")
        finally:
            program.kill()
        check("the kill saved nothing", stored_rows(tool, folder) == REGISTER,
              f"stored {stored_rows(tool, folder)}")

        program = Program(program_path, folder, wait_window=False)
        try:
            box = wait_for(lambda: next(iter(program.dialogs()), None), "a message box",
                           refresh=program.refresh)
            said = " ".join(l.get_name() for l in find_all(box, Role.LABEL) if l.get_name())
            check("the next start says how many changes came back", "3건을 되살렸소" in said,
                  f"it says {said!r}")
            ok = find_all(box, Role.PUSH_BUTTON, "OK")
            if ok:
                press(ok[0])
            program.wait_window()
            table = find_table(program)
            wait_rows(table, expected, "the table holds the work brought back")
        finally:
            status = program.close()
        check("ended normally, the register holds the work and the journal is gone",
              status == 0 and stored_rows(tool, folder) == expected
              and not (Path(folder) / "Student.dat.journal").exists(),
              f"status {status}, stored {stored_rows(tool, folder)}")
    return None


def damaged_journal(program_path, tool):
    """A killed window's journal with its first entry damaged: the next start
    says so in a message box a reader reads whole, which Enter alone
    answers; nothing of the journal is in the table."""
    print("-- a killed window's journal, damaged inside")
    with tempfile.TemporaryDirectory() as folder:
        make_register(tool, folder, REGISTER, 10)
        program = Program(program_path, folder)
        try:
            win = Window(program)
            find_table(program)
            win.fill(("7", "정다은", "24", "2"))
            win.click(win.add)
            win.click(win.delete)
            journal = Path(folder) / "Student.dat.journal"
            wait_for(lambda: journal.exists() and journal.stat().st_size >= 64 + 2 * 232,
                     "two entries in the journal")
        finally:
            program.kill()
        damaged = bytearray(journal.read_bytes())
        damaged[64 + 100] ^= 0x10  # inside the first of the two entries
        journal.write_bytes(bytes(damaged))

        program = Program(program_path, folder, wait_window=False)
        try:
            box = wait_for(lambda: next(iter(program.dialogs()), None), "a message box",
                           refresh=program.refresh)
            said = " ".join(l.get_name() for l in find_all(box, Role.LABEL) if l.get_name())
            kept = sorted(p.name for p in Path(folder).glob("Student.dat.journal-*"))
            check("the damage is read out with its entry and where the journal is kept",
                  "1번째 것이 망가졌소" in said and len(kept) == 1
                  and f"{kept[0]} 파일에 보관하였소" in said, f"it says {said!r}, kept {kept}")
            check("the box has one OK button", len(find_all(box, Role.PUSH_BUTTON, "OK")) == 1)
            Atspi.generate_keyboard_event(XK_RETURN, None, Atspi.KeySynthType.SYM)
            wait_for(lambda: not program.dialogs(), "the box answered by Enter",
                     refresh=program.refresh)
            program.wait_window()
            wait_rows(find_table(program), REGISTER, "nothing of the damaged journal is replayed")
        finally:
            status = program.close()
        check("ended normally, the register as it was and the journal kept whole",
              status == 0 and stored_rows(tool, folder) == REGISTER
              and (Path(folder) / kept[0]).read_bytes() == bytes(damaged),
              f"status {status}, stored {stored_rows(tool, folder)}")
    return None


def large_register(program_path, tool):
    print("-- a register of 200,000 students")
    count = 200_000
    rows = [(n, f"학생{n}", 10 + n % 80) for n in range(1, count + 1)]
    with tempfile.TemporaryDirectory() as folder:
        make_register(tool, folder, rows, count)
        program = Program(program_path, folder)
        try:
            try:
                # The register is read before the window shows: the table is there with it.
                table = wait_for(lambda: find_table(program), "a table in the window",
                                 timeout=10, refresh=program.refresh)
            except NotFound as error:
                check("200,000 students: the row count and the last row", False, str(error))
                return program.tree()
            start = time.monotonic()
            n = table.get_n_rows()
            last = tuple(table.get_accessible_at(n - 1, c).get_name() for c in range(2)) if n else None
            took = time.monotonic() - start
            check("200,000 students: the row count and the last row, within a second",
                  n == count and last == shown(rows[-1:])[0] and took < 1.0,
                  f"{n} rows, last {last}, in {took:.3f} s")
        finally:
            program.close()
    return None


def main():
    program_path, tool = (str(Path(a).resolve()) for a in sys.argv[1:3])
    trees = []
    for part in (small_register, killed_register, damaged_journal, large_register):
        try:
            trees.append(part(program_path, tool))
        except NotFound as error:
            check(part.__name__.replace("_", " "), False, str(error))
    for found in filter(None, trees):
        print("\nWhat the accessibility bus showed of the program:\n" + found)
    print(f"\nchecks of the accessibility bus: {len(PASSES)} held, {len(FAILURES)} failed")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
