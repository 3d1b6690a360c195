"""The real program's window as a screen reader sees it: started under the
accessibility bus, read and driven through the AT-SPI client library."""

import os
import signal
import subprocess
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

Role = Atspi.Role
WINDOW_TITLE = "CStudent Example"
# Long enough for a loaded machine and a register of 200,000 students.
TIMEOUT = 60.0


class NotFound(Exception):
    pass


def wait_for(read, what, timeout=TIMEOUT, refresh=None):
    """Polls read() until it gives something true. The client library caches
    names, states and children and learns of changes only through events,
    which nothing here dispatches: refresh() drops the cache before a read."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        if refresh:
            refresh()
        try:
            value = read()
            if value:
                return value
        except gi.repository.GLib.Error as error:  # a call the program refused
            last_error = error
        if time.monotonic() > deadline:
            raise NotFound(f"{what} (waited {timeout:.0f} s; last error: {last_error})")
        time.sleep(0.05)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def descendants(node):
    """Every object under node, but not the cells of a table: those are made on
    demand, and a screen reader asks for them by row and column."""
    for child in children(node):
        yield child
        if child.get_role() != Role.TABLE:
            yield from descendants(child)


def find_all(node, role, name=None):
    return [d for d in descendants(node)
            if d.get_role() == role and (name is None or d.get_name() == name)]


def interfaces(node):
    try:
        return node.get_interfaces()
    except gi.repository.GLib.Error:
        return []


def tree(node, depth=0, limit=6):
    """The role tree under node, one object a line, for diagnostics."""
    lines = []
    try:
        line = f"{'  ' * depth}{node.get_role_name()} {node.get_name()!r} " \
               f"children={node.get_child_count()} {interfaces(node)}"
    except gi.repository.GLib.Error as error:
        return [f"{'  ' * depth}<unreadable: {error}>"]
    lines.append(line)
    for i, child in enumerate(children(node)):
        if i >= limit and node.get_role() == Role.TABLE:
            lines.append(f"{'  ' * (depth + 1)}...")
            break
        lines += tree(child, depth + 1, limit)
    return lines


def press(node):
    """Presses a button through its Action interface, as a screen reader's
    "activate" does."""
    for i in range(node.get_n_actions()):
        with warnings.catch_warnings():  # its newer name is hidden by Accessible's get_name
            warnings.simplefilter("ignore", DeprecationWarning)
            name = node.get_action_name(i)
        if name.lower() in ("press", "click", "activate"):
            return node.do_action(i)
    raise NotFound(f"no press action on {node.get_role_name()} {node.get_name()!r}")


def extents(node, coords=Atspi.CoordType.WINDOW):
    box = node.get_extents(coords)
    return box.x, box.y, box.width, box.height


def click(node):
    """A left click in the middle of node, through the X server as a mouse's."""
    x, y, w, h = extents(node, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(x + w // 2, y + h // 2, "b1c")


class Program:
    """StudentRegister in a folder of its own, with the AT-SPI bridge on."""

    def __init__(self, path, folder, wait_window=True):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([path], cwd=folder, env=env)
        self.app = wait_for(self._find_app, "the program on the accessibility bus")
        self.window = self.wait_window() if wait_window else None

    def wait_window(self):
        self.window = wait_for(lambda: self.top_level(WINDOW_TITLE),
                               f"the window {WINDOW_TITLE!r}", refresh=self.refresh)
        return self.window

    def _find_app(self):
        if self.process.poll() is not None:
            raise NotFound(f"the program ended with status {self.process.returncode}")
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for app in children(desktop):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def refresh(self):
        self.app.clear_cache()

    def top_levels(self):
        return list(children(self.app))

    def top_level(self, name):
        return next((t for t in self.top_levels() if t.get_name() == name), None)

    def dialogs(self):
        """The top-level objects other than the main window: message boxes."""
        self.refresh()
        return [t for t in self.top_levels() if t.get_name() != WINDOW_TITLE
                or t.get_role() in (Role.DIALOG, Role.ALERT)]

    def tree(self):
        self.refresh()
        return "\n".join(tree(self.app))

    def kill(self):
        """Ends the program outright, as a crash or the out-of-memory killer does."""
        self.process.kill()
        self.process.wait()

    def close(self):
        """Ends the program as the desktop does at log-out (saved like a close)."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
