#!/usr/bin/env bash
# Runs wine_uiautomation, the screen reader's view of the program, under a
# Wine whose UI Automation can serve one. Wine 8 (Debian 12) hangs when a
# client asks a Qt window with controls for its first child, so there the
# test runs under Debian 13's Wine 10, in the Debian 13 root
# (scripts/debian13.sh), on the caller's X display; under Wine 10 or later
# it runs here.
# Arguments: the test program, the program folder, Qt's test library and the
# build's wine-run.sh.
set -euo pipefail
test_program=$1 folder=$2 qt_test=$3 wine_run=$4

major=$(wine --version | sed -n 's/^wine-\([0-9]*\).*/\1/p')
if [ "${major:-0}" -ge 10 ]; then
    exec "$wine_run" "$test_program"
fi

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
source "$TESSARO_ROOT/scripts/debian13.sh"
debian13_enter
inside=/root/uiautomation
# The program folder as shipped, with the test and the one Qt library it
# adds beside it.
as_root mkdir -p "$DEBIAN13_ROOT$inside"
as_root rsync -a --delete "$folder/" "$DEBIAN13_ROOT$inside/"
as_root cp "$test_program" "$qt_test" "$wine_run" "$TESSARO_ROOT/scripts/common.sh" "$DEBIAN13_ROOT$inside/"
settings=(DISPLAY="$DISPLAY" WINEPREFIX=/root/.cache/tessaro-uiautomation-prefix
    TESSARO_WINEPREFIX=/root/.cache/tessaro-uiautomation-prefix
    TESSARO_PROGRAM="Z:${inside//\//\\}\\learn-tessaro.exe")
if [ -n "${XAUTHORITY:-}" ]; then
    as_root cp "$XAUTHORITY" "$DEBIAN13_ROOT$inside/Xauthority"
    settings+=(XAUTHORITY="$inside/Xauthority")
fi
# What the Windows command installs for Wine here, there.
debian13_run -- bash -c "source $inside/common.sh && ensure_packages wine wine64 fonts-wine \
    fonts-liberation2 libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1 \
    libxcomposite1 xauth" || die "could not install Wine in the Debian 13 root"
echo "tessaro: under $(debian13_run -- wine --version) in the Debian 13 root"
status=0
debian13_run "${settings[@]}" -- sh "$inside/wine-run.sh" "$inside/$(basename "$test_program")" || status=$?
debian13_run "${settings[@]}" -- wineserver -k 2>/dev/null || true
exit $status
