#!/bin/sh
# Runs accessibility_bus_test.py on a display of its own and inside a session
# bus of its own, on which at-spi2-core's bus launcher and registry start when
# the test first asks for them.
#   accessibility_bus_test.sh STUDENT_REGISTER STUDENTDAT
set -eu
here=$(dirname "$0")
for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool: scripts/install-deps --all"; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "missing python3-gi or gir1.2-atspi-2.0: scripts/install-deps --all"; exit 1; }
# xvfb-run -a takes the first free display from its start number; two runs
# starting together can both pick the same one, so each starts elsewhere.
exec xvfb-run -a -n $((100 + $$ % 400)) -s "-screen 0 1024x768x24 -nolisten tcp" \
  dbus-run-session -- /usr/bin/python3 -B "$here/accessibility_bus_test.py" "$@"
