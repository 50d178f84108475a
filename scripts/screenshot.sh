#!/usr/bin/env bash
# Takes a picture of the real main window under a virtual X server.
# Usage: scripts/screenshot.sh [--in-use | --in-use-name] BUILD_DIR OUT.png
#   (none)         the window as it opens
#   --in-use       as a user practises: the card clicked for the next one,
#                  then the upper field for its image and the lower field
#                  for its reason
#   --in-use-name  the same, with the upper field clicked once more, which
#                  then shows the card's name instead of its image
# The card is drawn at random, so each picture shows another.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mode=idle
case ${1:-} in
--in-use) mode=in-use && shift ;;
--in-use-name) mode=in-use-name && shift ;;
esac
[ "$#" -eq 2 ] || { echo "usage: $0 [--in-use | --in-use-name] BUILD_DIR OUT.png" >&2; exit 2; }
program="$1/app/learn-tessaro"
[ -x "$program" ] || die "no $program; build it first"
out=$(realpath -m "$2")
# Qt's GTK theme too, for a picture in a GTK theme's colours
# (QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark, as the README's dark one).
ensure_packages xvfb xauth xdotool imagemagick qt6-gtk-platformtheme

# The part that runs inside the X server: start, wait for the window by its
# caption, click as a user would, capture just that window, then close it
# with "Schliessen".
inner='
source "$3"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$1" &
pid=$!
trap "kill $pid 2>/dev/null || true" EXIT
window=$(main_window)
[ -n "$window" ] || { echo "tessaro: no window appeared" >&2; exit 1; }
sleep 1
# Points inside the controls of the window layout, in its client area; a
# second apart, so that no two clicks make a double click.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 1
}
case $4 in
in-use | in-use-name)
    click 43 64   # the practice card
    click 172 38  # the upper field
    click 172 89  # the lower field
    [ "$4" = in-use-name ] && click 172 38
    # The pointer off the window, so that nothing in it shows a hover.
    xdotool mousemove 0 0
    sleep 1
    ;;
esac
import -window "$window" "$2"
click_schliessen "$window"
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 $pid 2>/dev/null || break
    sleep 1
done
'
"${XVFB_RUN[@]}" bash -c "$inner" screenshot "$program" "$out" "$TESSARO_ROOT/scripts/common.sh" "$mode"
echo "$out"
