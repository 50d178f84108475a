#!/usr/bin/env bash
# Takes a picture of the real main window under a virtual X server.
# Usage: scripts/screenshot.sh BUILD_DIR OUT.png
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ "$#" -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT.png" >&2; exit 2; }
program="$1/app/learn-tessaro"
[ -x "$program" ] || die "no $program; build it first"
out=$(realpath -m "$2")
ensure_packages xvfb xauth xdotool imagemagick

# The part that runs inside the X server: start, wait for the window by its
# caption, capture just that window, then close it with "Schliessen".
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
"${XVFB_RUN[@]}" sh -c "$inner" screenshot "$program" "$out"
echo "$out"
