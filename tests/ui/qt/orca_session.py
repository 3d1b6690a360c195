"""The Orca screen reader, started for one test and read from its debug log.

Orca runs with a settings file of its own that names no speech server: it
then speaks to no one and logs every utterance as SPEECH OUTPUT: '...'. The
log goes to a pseudo-terminal, read line by line as Orca writes it."""

import json
import os
import pty
import re
import select
import signal
import subprocess
import time
import tty
from pathlib import Path

# A line of the log: "12:34:56.789012 - SPEECH OUTPUT: 'text' {voice}".
UTTERANCE = re.compile(
    r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\{.*\})?$",
    re.DOTALL)
# A text of several lines (a message box's) goes on over the lines after its
# first, each indented by the width of the time before it.
UTTERANCE_START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '")
CONTINUED = re.compile(r"^ {18}")
# Orca's record of a key it was told of: "KEYBOARD_EVENT:  type=..." and,
# some lines below, "time=<seconds since the epoch>".
KEY_EVENT = re.compile(r"^KEYBOARD_EVENT:\s+type=(\w+)")
KEY_TIME = re.compile(r"^\s+time=(\d+\.\d+)$")
# Orca's key for its own commands in its desktop layout.
ORCA_KEY = "Insert"


class Utterance:
    def __init__(self, text, spoken_at):
        self.text = text
        self.spoken_at = spoken_at  # seconds since the epoch, from Orca's clock

    def __repr__(self):
        return repr(self.text)


def other_orcas():
    """Orca processes of this user that this test did not start."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           capture_output=True, text=True).stdout.split()
    return [int(pid) for pid in found]


def _seconds_today(hours, minutes, seconds):
    """Orca stamps its lines with the local time of day; this is that time
    as seconds since the epoch, taken to be today's."""
    now = time.time()
    local = time.localtime(now)
    midnight = now - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + now % 1)
    return midnight + int(hours) * 3600 + int(minutes) * 60 + float(seconds)


class Orca:
    def __init__(self, folder):
        prefs = Path(folder) / "orca"
        prefs.mkdir()
        (prefs / "user-settings.conf").write_text(json.dumps({
            "general": {
                "speechServerFactory": "",  # log the speech, say it to no one
                "enableSpeech": True,
                "keyboardLayout": 1,  # desktop: Insert is Orca's key
                "orcaModifierKeys": ["Insert", "KP_Insert"],
                "activeProfile": ["Default", "default"],
                "startingProfile": ["Default", "default"],
            },
            "profiles": {"default": {"profile": ["Default", "default"]}},
            "keybindings": {},
            "pronunciations": {},
        }))
        self._master, replica = pty.openpty()
        tty.setraw(replica)
        self._pending = b""
        self._spoken_lines = None  # an utterance's lines so far, while it goes on
        self._key_pressed = False
        self.heard = []
        self.key_presses = []  # when Orca was told of each key press
        self.process = subprocess.Popen(
            ["orca", "--user-prefs", str(prefs), "--debug-file", os.ttyname(replica)],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(Path(folder) / "orca.err", "w"), start_new_session=True)
        os.close(replica)
        self.wait_for("Screen reader on", timeout=60)

    def _read(self, timeout):
        """Utterances logged within `timeout` seconds, as they come."""
        ready, _, _ = select.select([self._master], [], [], timeout)
        if not ready:
            return []
        try:
            self._pending += os.read(self._master, 1 << 16)
        except OSError:  # Orca has ended
            return []
        lines = self._pending.split(b"\n")
        self._pending = lines.pop()
        new = []
        for line in lines:
            line = line.decode("utf-8", "replace").strip("\r")
            if self._spoken_lines is not None:
                if not CONTINUED.match(line):  # never closed: left unread
                    self._spoken_lines = None
                else:
                    self._spoken_lines.append(CONTINUED.sub("", line))
                    line = "\n".join(self._spoken_lines)
                    if not UTTERANCE.match(line):
                        continue
                    self._spoken_lines = None
            key = KEY_EVENT.match(line)
            if key:
                self._key_pressed = key.group(1) == "ATSPI_KEY_PRESSED_EVENT"
            key_time = KEY_TIME.match(line)
            if key_time and self._key_pressed:
                self.key_presses.append(float(key_time.group(1)))
                self._key_pressed = False
            match = UTTERANCE.match(line)
            if not match and UTTERANCE_START.match(line):
                self._spoken_lines = [line]
            if match:
                hours, minutes, seconds, text = match.groups()
                new.append(Utterance(text, _seconds_today(hours, minutes, seconds)))
        self.heard += new
        return new

    def drain(self):
        while self._read(0.05):
            pass

    def listen(self, until=None, quiet=0.5, timeout=15.0):
        """What Orca says from now: until an utterance holding `until` has
        come and then nothing for `quiet` seconds, or `timeout` seconds."""
        said = []
        deadline = time.monotonic() + timeout
        last = time.monotonic()
        while time.monotonic() < deadline:
            new = self._read(0.05)
            if new:
                said += new
                last = time.monotonic()
            found = until is None or any(until in u.text for u in said)
            if found and time.monotonic() - last >= quiet:
                break
        return said

    def wait_for(self, text, timeout=30.0):
        said = self.listen(until=text, quiet=0.0, timeout=timeout)
        if not any(text in u.text for u in said):
            raise RuntimeError(f"Orca never said {text!r}; it said {said}")
        return said

    def stop(self):
        """Ends the Orca this test started, and nothing else."""
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        os.close(self._master)
