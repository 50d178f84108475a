#!/usr/bin/env bash
# Takes a picture of the real main window under a virtual X server.
# Usage: scripts/screenshot.sh BUILD_DIR OUT.png
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ "$#" -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT.png" >&2; exit 2; }
program="$1/app/learn-tessaro"
[ -x "$program" ] || die "no $program; build it first"
out=$(realpath -m "$2")
# Qt's GTK theme too, for a picture in a GTK theme's colours
# (QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark, as the README's dark one).
ensure_packages xvfb xauth xdotool imagemagick qt6-gtk-platformtheme

# The part that runs inside the X server: start, wait for the window by its
# caption, capture just that window, then close it with "Schliessen".
inner='
source "$3"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$1" &
pid=$!
trap "kill $pid 2>/dev/null || true" EXIT
window=$(main_window)
[ -n "$window" ] || { echo "tessaro: no window appeared" >&2; exit 1; }
sleep 1
import -window "$window" "$2"
click_schliessen "$window"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 $pid 2>/dev/null || break
    sleep 1
done
'
"${XVFB_RUN[@]}" bash -c "$inner" screenshot "$program" "$out" "$TESSARO_ROOT/scripts/common.sh"
echo "$out"
