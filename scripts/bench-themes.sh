#!/usr/bin/env bash
# Start-up of the trainer beside the window with one line of text under Qt's
# desktop platform themes: none, GTK 3's (qt6-gtk-platformtheme) and KDE
# Plasma's (plasma-integration, packaged for Qt 6 from Debian 13 on). A theme
# costs every Qt program alike at start; what this measures is whether the
# trainer's cost above the text window grows with it. For each theme it
# checks that Qt really loads the theme's plugin, runs bench_startup (wall
# and processor time, noisy on a shared machine) and counts the instructions
# of one start of each program under callgrind, which the machine's load does
# not move.
# Arguments: start-up runs for bench_startup (default 20), then the themes
# (default: none gtk3 kde). On Debian 12 only none and gtk3 can be had; see
# bench-themes-on-debian13.sh for Qt 6.8 and KDE's theme.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

rounds=${1:-20}
shift || true
themes=("$@")
[ ${#themes[@]} -gt 0 ] || themes=(none gtk3 kde)

packages=("${BUILD_PACKAGES[@]}" xvfb xauth valgrind "${NOTO_FONT_PACKAGES[@]}")
for theme in "${themes[@]}"; do
    case $theme in
    none) ;;
    gtk3) packages+=(qt6-gtk-platformtheme) ;;
    kde) packages+=(plasma-integration) ;;
    *) die "unknown theme $theme (none, gtk3 or kde)" ;;
    esac
done
ensure_packages "${packages[@]}"
bench_build="$TESSARO_ROOT/build-bench"
configure_once "$bench_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_BENCH=ON
cmake --build "$bench_build" --parallel "$(nproc)" --target bench_startup || die "the build failed"
cd "$bench_build/bench"

# The settings a Plasma user's session has once Breeze Light is applied: the
# scheme's colours written into kdeglobals, Breeze as widget style and icon
# theme. Kept in a folder of its own, so no user's own configuration is read
# or changed.
config=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$config" "$work"' EXIT
scheme=/usr/share/color-schemes/BreezeLight.colors
if [ -f "$scheme" ]; then
    grep -v '^Name' "$scheme" | sed 's/^contrast=\(.*\)$/contrast=\1\nwidgetStyle=Breeze/' \
        >"$config/kdeglobals"
    printf '\n[Icons]\nTheme=breeze\n' >>"$config/kdeglobals"
fi
export XDG_CONFIG_HOME=$config
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0

# Runs a command on a virtual X server of its own with theme $1 ("none"
# leaves the variable unset, as most sessions have it).
on_x() {
    local theme=$1
    shift
    if [ "$theme" = none ]; then
        env -u QT_QPA_PLATFORMTHEME "${XVFB_RUN[@]}" "$@"
    else
        env QT_QPA_PLATFORMTHEME="$theme" "${XVFB_RUN[@]}" "$@"
    fi
}

# Instructions of one start of a program under callgrind, forked helpers
# (D-Bus's autolaunch) left out: the count of the process started.
instructions() {
    local theme=$1 set=$2 log
    shift 2
    log="$work/callgrind.log"
    FONTCONFIG_FILE="$PWD/fonts-$set.conf" on_x "$theme" valgrind --tool=callgrind \
        --trace-children=no --callgrind-out-file="$work/callgrind.%p.out" "$@" 2>"$log" >/dev/null ||
        die "$* failed under callgrind with theme $theme; see $log"
    awk '/== Command:/ { split($1, p, "=="); pid = p[2] }
         /== Collected :/ { split($1, p, "=="); if (p[2] == pid) print $4 }' "$log"
}

declare -A count
for theme in "${themes[@]}"; do
    echo "== theme: $theme"
    # The plugins Qt loads, as its own log names them: the theme's must be
    # among them, else Qt fell back on its generic theme.
    loaded=$(QT_DEBUG_PLUGINS=1 FONTCONFIG_FILE="$PWD/fonts-few.conf" on_x "$theme" \
        ./barewindow text 2>&1 | sed -n 's|.*/plugins/\([^"]*\)" loaded library.*|\1|p')
    echo "plugins loaded: ${loaded//$'\n'/ }"
    if [ "$theme" != none ] && ! grep -q '^platformthemes/' <<<"$loaded"; then
        die "Qt did not load a platform theme for QT_QPA_PLATFORMTHEME=$theme"
    fi
    on_x "$theme" ./bench_startup "$rounds" || die "bench_startup failed with theme $theme"
    for set in few many; do
        count[$theme,$set,trainer]=$(instructions "$theme" "$set" ./tessaro-startprobe)
        count[$theme,$set,text]=$(instructions "$theme" "$set" ./barewindow text)
    done
    echo
done

echo "== instructions at start, one run of each under callgrind (millions)"
printf '%-6s %-5s %10s %12s %14s %16s\n' theme fonts trainer "text window" "trainer-text" "over no theme's"
for theme in "${themes[@]}"; do
    for set in few many; do
        trainer=${count[$theme,$set,trainer]} text=${count[$theme,$set,text]}
        extra=$((trainer - text))
        growth=-
        if [ -n "${count[none,$set,trainer]:-}" ]; then
            growth=$(awk -v d=$((extra - count[none,$set,trainer] + count[none,$set,text])) \
                'BEGIN { printf "%+.2f", d / 1e6 }')
        fi
        awk -v theme="$theme" -v set="$set" -v a="$trainer" -v b="$text" -v g="$growth" \
            'BEGIN { printf "%-6s %-5s %10.2f %12.2f %+14.2f %16s\n", theme, set, a / 1e6, b / 1e6, (a - b) / 1e6, g }'
    done
done
