#!/usr/bin/python3
"""The real program used by keyboard alone with the Orca screen reader, as a
blind user works it: each step's keys are typed into the X server and what
Orca says is read from its log. It checks that every change and every answer
of the window is heard: the boxes' labels, the list on entry and under the
arrows, a selected student's number, the window's title and status bar, Add,
Delete by its button and by Esc, a rename, a refusal and the focus coming back
after it; students copied and pasted back, rows of a spreadsheet pasted in,
an export and an import through the file dialogs and the import taken back.
It prints how long Orca took to say something after each key, with 3
students and with 200,000.

    screen_reader_test.py STUDENT_REGISTER STUDENTDAT

Run it through screen_reader_test.sh: a display, a window manager and a
session bus of its own."""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from orca_session import ORCA_KEY, Orca, other_orcas

FAILURES = []
SKIPPED = 77  # CTest's word for a test that could not run here
WINDOW_TITLE = "CStudent Example"


def check(what, ok, detail=""):
    if not ok:
        FAILURES.append(what)
    print(f"{'ok  ' if ok else 'FAIL'} {what}" + ("" if ok else f": {detail}"), flush=True)
    return ok


def make_register(tool, folder, rows):
    csv = Path(folder) / "students.csv"
    with open(csv, "w", encoding="utf-8") as out:
        out.write("number,name,age\n")
        out.writelines(f"{no},{name},{age}\n" for no, name, age in rows)
    subprocess.run([tool, "import", str(csv), "-o", "Student.dat", "--slots",
                    str(max(100, len(rows) + 10))],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL)
    csv.unlink()


class SpreadsheetClipboard:
    """Rows on the X clipboard as a spreadsheet puts them there: tab-separated
    text, held by a small GTK program (Orca's own toolkit, so wherever Orca
    is) until the window takes it or the test ends it."""

    OWNER = (
        "import sys, gi\n"
        "gi.require_version('Gtk', '3.0')\n"
        "gi.require_version('Gdk', '3.0')\n"
        "from gi.repository import Gdk, Gtk\n"
        "Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(sys.argv[1], -1)\n"
        "Gdk.Display.get_default().flush()\n"
        "print('held', flush=True)\n"
        "Gtk.main()\n")

    def __init__(self, rows):
        text = "".join("\t".join(str(cell) for cell in row) + "\r\n" for row in rows)
        # Kept off the accessibility bus: it has no window for Orca to read.
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", self.OWNER, text],
                                        stdout=subprocess.PIPE, text=True,
                                        env=dict(os.environ, NO_AT_BRIDGE="1"))
        if self.process.stdout.readline().strip() != "held":
            raise RuntimeError("the clipboard's owner did not start")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def is_key_echo(utterance):
    # Orca echoes a key by its name and a space; what it says of the window
    # has none after it.
    return utterance.text.endswith(" ")


class Session:
    """The program in `folder` under the Orca session `orca`, driven by keys."""

    def __init__(self, orca, program_path, folder):
        self.orca = orca
        self.latencies = {}
        orca.drain()
        self.process = subprocess.Popen([program_path], cwd=folder,
                                        env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        self.opening = orca.listen(until=WINDOW_TITLE, quiet=1.0, timeout=120)

    def keys(self, *keys, until=None, name=None, timeout=15.0):
        """Types `keys` (xdotool's names) and returns what Orca said after
        them, waiting for `until` when given. The time from the keys to
        Orca's first word about the window is kept under `name`."""
        self.orca.drain()
        typed_at = time.time()
        subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)
        said = self.orca.listen(until=until, timeout=timeout)
        self._time(name, typed_at, said)
        return said

    def type(self, text):
        """Types `text` into the focused box: letters and digits the keyboard
        has. (Hangul comes through an input method, which this display lacks;
        xdotool's stand-in, a key mapped for a moment, loses characters.)"""
        assert text.isascii()
        self.orca.drain()
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
        self.orca.listen(quiet=0.3, timeout=3)

    def escape_delete(self, number):
        """From the list: back to Delete's box, `number` over what it holds,
        then Esc, which clicks Delete."""
        self.keys("shift+Tab", until="Delete")
        self.keys("shift+Tab", until="학번")
        self.keys("ctrl+a")
        self.type(number)
        return self.keys("Escape", until="삭제", name="Esc's delete")

    def orca_command(self, key, presses=1, until=None, name=None):
        """Orca's own command on `key`, pressed `presses` times with Orca's key held."""
        self.orca.drain()
        typed_at = time.time()
        subprocess.run(["xdotool", "keydown", ORCA_KEY] + ["key", key] * presses +
                       ["keyup", ORCA_KEY], check=True)
        said = self.orca.listen(until=until)
        self._time(name, typed_at, said)
        return said

    def _time(self, name, typed_at, said):
        """From the last key press Orca was told of before its first word
        about the window, to that word."""
        words = [u for u in said if not is_key_echo(u)]
        if not (name and words):
            return
        first = words[0].spoken_at
        presses = [t for t in self.orca.key_presses if typed_at <= t <= first]
        if presses:
            self.latencies[name] = first - presses[-1]

    def end(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def texts(said):
    return [u.text for u in said]


def heard(said, *parts):
    """Whether each of `parts` was said, in this order."""
    spoken = texts(said)
    at = 0
    for part in parts:
        while at < len(spoken) and part not in spoken[at]:
            at += 1
        if at == len(spoken):
            return False
        at += 1
    return True


def small_register(orca, program_path, tool):
    print("-- three students, worked by keyboard")
    with tempfile.TemporaryDirectory() as folder:
        make_register(tool, folder, [(1, "김철수", 20), (2, "이영희", 21), (3, "박민수", 22)])
        session = Session(orca, program_path, folder)
        try:
            check("the window is read as a frame with its title",
                  heard(session.opening, f"{WINDOW_TITLE} frame"), texts(session.opening))
            check("the number box is read with its label", heard(session.opening, "학번 text"),
                  texts(session.opening))

            # Add: number, name and age typed into their boxes.
            session.type("4")
            said = session.keys("Tab", until="존함")
            check("Tab reaches the name box, read with its label", heard(said, "존함 text"),
                  texts(said))
            session.type("Choi")
            said = session.keys("Tab", until="연세")
            check("the age box is read with its label", heard(said, "연세 text"), texts(said))
            session.type("23")
            session.keys("Tab", until="Add")
            said = session.keys("space", until="추가", name="Add")
            check("Add is heard: who was added", heard(said, "Choi 학생을 추가하였소."),
                  texts(said))

            # A refusal is read with its box, and the focus comes back.
            said = session.keys("space", until="이미 있는 학번이오")
            check("a refusal is read with its message box", heard(said, "이미 있는 학번이오"),
                  texts(said))
            said = session.keys("Return", until="Add")
            check("the focus comes back to the button after the box",
                  heard(said, "Add push button"), texts(said))

            # Delete by its button.
            session.keys("Tab", until="학번")
            session.type("2")
            session.keys("Tab", until="Delete")
            said = session.keys("space", until="삭제", name="Delete")
            check("Delete is heard: who was deleted", heard(said, "이영희 학생을 삭제하였소."),
                  texts(said))

            # Entering the list reads where the user is: the table's size and
            # the focused row.
            said = session.keys("Tab", until="20", name="Entering the list")
            check("entering the list reads its row count and the focused row",
                  heard(said, "table with 3 rows", "김철수", "20"), texts(said))

            # An arrow reads the row, then the number the status line shows.
            said = session.keys("Down", until="학번은", name="Down")
            check("Down reads the row, then the student's number",
                  heard(said, "박민수", "22", "박민수 의 학번은 3"), texts(said))
            said = session.keys("Up", until="학번은", name="Up")
            check("Up reads the row, then the student's number",
                  heard(said, "김철수", "20", "김철수 의 학번은 1"), texts(said))
            said = session.keys("Down", until="학번은")

            # Orca's own commands find the title and the status bar.
            said = session.orca_command("KP_Enter", until=WINDOW_TITLE, name="Read title")
            check("Orca's \"read title\" says the window's title", heard(said, WINDOW_TITLE),
                  texts(said))
            said = session.orca_command("KP_Enter", presses=2, until="학번은",
                                        name="Read status bar")
            check("Orca's \"read status bar\" says the status line",
                  heard(said, "박민수 의 학번은 3"), texts(said))
            said = session.keys("KP_Enter", until="row")
            check("where-am-I tells the row among the rows", heard(said, "row 2 of 3"),
                  texts(said))

            # Esc clicks Delete from anywhere, and is heard the same.
            said = session.escape_delete("3")
            check("Esc's delete is heard", heard(said, "박민수 학생을 삭제하였소."), texts(said))
            # Taken back from the button, and made again.
            session.keys("Tab", until="Delete")
            said = session.keys("ctrl+z", until="되돌렸소", name="Undo")
            check("Ctrl+Z is heard", heard(said, "박민수 학생 삭제를 되돌렸소."), texts(said))
            said = session.keys("ctrl+y", until="다시 하였소", name="Redo")
            check("Ctrl+Y is heard", heard(said, "박민수 학생 삭제를 다시 하였소."), texts(said))

            # A rename in place.
            session.keys("Tab", until="김철수")
            session.keys("F2")
            session.keys("ctrl+a")
            session.type("Kim")
            said = session.keys("Return", until="바꾸었소", name="Rename")
            check("a rename is heard", heard(said, "김철수 학생의 이름을 Kim(으)로 바꾸었소."),
                  texts(said))

            # The list's menu, from the Menu key: it opens on its first
            # command, for the row the user is on.
            said = session.keys("Menu", until="바꾸기", name="Menu key")
            check("the Menu key opens the list's menu on its first command",
                  heard(said, "이름 바꾸기"), texts(said))
            said = session.keys("Down", until="나이 바꾸기")
            check("Down reads the next command", heard(said, "나이 바꾸기"), texts(said))
            said = session.keys("Return", until="20")
            check("the age's editor is read with the age", heard(said, "20"), texts(said))
            session.keys("ctrl+a")
            session.type("24")
            said = session.keys("Return", until="바꾸었소", name="Age")
            check("an age corrected from the menu is heard",
                  heard(said, "Kim 학생의 나이를 24로 바꾸었소."), texts(said))
        finally:
            session.end()
    return session.latencies


def list_menu_command(session, key, command, ups):
    """From the list: its menu opened by `key`, and `command` reached by Up
    `ups` times, round from the first command to the last."""
    session.keys(key, until="바꾸기")
    for _ in range(ups):
        said = session.keys("Up", until="…")
    check(f"{command} is read in the list's menu", heard(said, command), texts(said))


def file_dialog(session, title, path, until, name, offered=None):
    """The menu's command for `title` chosen, its dialog answered with the
    whole `path` typed into the name box and Enter. Returns what Orca said
    after Enter."""
    # Qt's dialog labels its boxes in its own English words: the name box is
    # known by being a text box with a label, read after the title.
    said = session.keys("Return", until=": text", name=f"{name} dialog")
    check(f"the {title} dialog is read with its title, then its labelled name box",
          heard(said, f"{title} dialog", ": text"), texts(said))
    if offered:
        check(f"the {title} dialog's name box is read with {offered}",
              heard(said, offered), texts(said))
    session.keys("ctrl+a")
    session.type(path)
    return session.keys("Return", until=until, name=name)


def exchange(orca, program_path, tool):
    print("-- students through the clipboard and through files")
    with tempfile.TemporaryDirectory() as folder:
        make_register(tool, folder, [(1, "김철수", 20), (2, "이영희", 21)])
        session = Session(orca, program_path, folder)
        try:
            session.keys("shift+Tab", until="table")
            session.keys("Down", until="학번은")

            # A student copied and pasted back: the number is held, so the
            # paste is refused, read with its box, and the list has the focus
            # again once the box is closed.
            session.keys("ctrl+c")
            said = session.keys("ctrl+v", until="이미 명부에")
            check("a paste of a held number is refused, read with its box and the row at fault",
                  heard(said, "alert", "붙여넣지 않았소. 다음 줄이 잘못되었소.\n") and
                  heard(said, "\n1번째 줄: 학번 2은(는) 이미 명부에 있습니다"), texts(said))
            said = session.keys("Return", until="이영희")
            check("the focus comes back to the list's row after the box",
                  heard(said, "이영희"), texts(said))

            # Rows copied in a spreadsheet, under its header.
            with SpreadsheetClipboard([("학번", "성명", "나이"), (3, "박민수", 22),
                                       (4, "최지우", 23)]):
                said = session.keys("ctrl+v", until="붙여넣었소", name="Paste")
            check("a spreadsheet's rows pasted in are heard with their count",
                  heard(said, "학생 2명을 붙여넣었소."), texts(said))

            # Every student exported, by a name typed whole into the dialog.
            exported = Path(folder) / "exported.csv"
            list_menu_command(session, "shift+F10", "내보내기…", ups=2)
            said = file_dialog(session, "내보내기", str(exported), until="내보냈소",
                               name="Export", offered="Student.csv")
            check("the export is heard with its count", heard(said, "학생 4명을 내보냈소."),
                  texts(said))
            written = exported.read_text(encoding="utf-8") if exported.exists() else ""
            check("the export's file is written with every student",
                  all(name in written for name in ("김철수", "이영희", "박민수", "최지우")),
                  repr(written))

            # Students not yet held, imported from a CSV file, and the import
            # taken back.
            imported = Path(folder) / "new.csv"
            imported.write_text("number,name,age\n5,정수진,30\n6,한지민,31\n", encoding="utf-8")
            list_menu_command(session, "Menu", "가져오기…", ups=1)
            said = file_dialog(session, "가져오기", str(imported), until="가져왔소",
                               name="Import")
            check("the import is heard with its count", heard(said, "학생 2명을 가져왔소."),
                  texts(said))
            said = session.keys("ctrl+z", until="되돌렸소")
            check("Ctrl+Z takes the import back, heard with its count",
                  heard(said, "학생 2명 가져오기를 되돌렸소."), texts(said))
        finally:
            session.end()
    return session.latencies


def large_register(orca, program_path, tool):
    print("-- a register of 200,000 students")
    count = 200_000
    with tempfile.TemporaryDirectory() as folder:
        make_register(tool, folder, [(n, f"학생{n}", 10 + n % 80) for n in range(1, count + 1)])
        session = Session(orca, program_path, folder)
        try:
            # The last tab stop before the list is Delete.
            session.keys("shift+Tab", until="table", name="Entering the list")
            said = session.keys("Down", until="학번은", name="Down")
            check("Down reads the row and the number in a long list",
                  heard(said, "학생2", "학생2 의 학번은 2"), texts(said))
            session.keys("End", until="학번은", name="End")
            said = session.escape_delete("150000")
            check("a delete in a long list is heard", heard(said, "학생150000 학생을 삭제하였소."),
                  texts(said))
        finally:
            session.end()
    return session.latencies


def main():
    program_path, tool = (str(Path(a).resolve()) for a in sys.argv[1:3])
    others = other_orcas()
    if others:
        print(f"skipped: Orca already runs for this user (process {others}); "
              "only one may run, and this test ends only what it started")
        return SKIPPED
    with tempfile.TemporaryDirectory() as folder:
        wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        orca = Orca(folder)
        try:
            figures = [(3, small_register(orca, program_path, tool)),
                       (2, exchange(orca, program_path, tool)),
                       (200_000, large_register(orca, program_path, tool))]
        finally:
            orca.stop()
            wm.terminate()
            wm.wait()
    print("-- from a key press to Orca's first word about the window, in seconds")
    for students, latencies in figures:
        for step, seconds in latencies.items():
            print(f"   {students:>7} students  {step:<20} {seconds:.3f}")
    if FAILURES:
        print(f"{len(FAILURES)} failed: {FAILURES}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
