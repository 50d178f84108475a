#!/bin/sh
# Takes a picture of the real main window under a virtual X server.
# Usage: scripts/screenshot.sh BUILD_DIR OUT.png
set -eu

if [ "$#" -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT.png" >&2
    exit 2
fi
program=$(find "$1" -type f -name learn-tessaro -perm -u+x | head -n 1)
if [ -z "$program" ]; then
    echo "$0: no learn-tessaro under $1; build it first" >&2
    exit 1
fi
out=$(realpath -m "$2")

# The part that runs inside the X server: start, wait for the window by its
# caption, capture just that window, then close it with its own button.
inner='
set -eu
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$1" &
pid=$!
trap "kill $pid 2>/dev/null || true" EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Gedächtnistraining - Tessaro\$" | head -n 1)
sleep 1
import -window "$window" "$2"
xdotool mousemove --window "$window" 132 276 click 1
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 $pid 2>/dev/null || break
    sleep 1
done
'
xvfb-run -a -s "-screen 0 1024x768x24" sh -c "$inner" screenshot "$program" "$out"
echo "$out"
