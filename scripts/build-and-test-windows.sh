#!/usr/bin/env bash
# Builds Tessaro for 64-bit Windows into build-windows/ and runs its tests
# under Wine on a virtual X server of their own: the unit tests, the real
# program, and the installer in a fresh Wine prefix. Leaves the installer
# build-windows/tessaro-<version>-setup.exe and the portable
# build-windows/tessaro-<version>-win64.zip.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Wine runs the programs: with the fonts Windows has and the X libraries its
# display driver loads when they are there (both only recommended by
# Debian's Wine), and ccache, so that a fresh clone compiles only what changed.
ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}" ccache wine wine64 fonts-wine libxrender1 libxrandr2 \
    libxi6 libxcursor1 libxfixes3 libxinerama1 libxcomposite1 xvfb xauth xdotool x11-utils
build=$TESSARO_ROOT/build-windows
configure_windows_once "$build" -DTESSARO_WERROR=ON
cmake --build "$build" --parallel "$(nproc)" || die "the Windows build failed"

cd "$build"
status=0
"${XVFB_RUN[@]}" ctest --output-on-failure --parallel "$(nproc)" || status=1
# Wine's server for the build's prefix would otherwise outlive the run.
WINEPREFIX=$build/wine-prefix wineserver -k 2>/dev/null || true
[ $status -eq 0 ] || die "tests failed under Wine"
ls -l "$build"/tessaro-*-setup.exe "$build"/tessaro-*-win64.zip
