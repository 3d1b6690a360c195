#!/bin/sh
# Runs screen_reader_test.py with the Orca screen reader: on a display of its
# own, under the Openbox window manager (which gives the focus back to the
# main window when a message box closes), inside a session bus of its own on
# which the accessibility bus starts when Orca asks for it.
#   screen_reader_test.sh STUDENT_REGISTER STUDENTDAT
# Ends with 77 (skipped) where Orca or its company cannot be found.
set -eu
here=$(dirname "$0")
for tool in orca openbox xdotool xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (scripts/install-deps --all installs it)"
    exit 77
  fi
done
exec xvfb-run -a -n $((100 + $$ % 400)) -s "-screen 0 1024x768x24 -nolisten tcp" \
  dbus-run-session -- /usr/bin/python3 -B "$here/screen_reader_test.py" "$@"
