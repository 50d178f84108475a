#!/usr/bin/env bash
# Builds Tessaro for 64-bit Windows into build-windows/ and runs its tests
# under Wine on a virtual X server of their own: the unit tests, the real
# program, and the installer in a fresh Wine prefix. Leaves the installer
# build-windows/tessaro-<version>-setup.exe and the portable
# build-windows/tessaro-<version>-win64.zip.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Qt for Windows, built once from Debian's source (scripts/windows-qt.sh).
# The cross build takes moc, rcc and uic with their CMake packages from the
# host's Qt, the fonts the offscreen tests draw with and Qt's German texts
# from Debian's packages; NSIS builds the installer, Wine runs the programs: with the fonts Windows
# has and the X libraries its display driver loads when they are there (both
# only recommended by Debian's Wine).
ensure_packages cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n \
    fonts-liberation2 g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 nsis \
    wine wine64 fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1 \
    libxcomposite1 xvfb xauth xdotool x11-utils
qt_prefix=$(bash "$TESSARO_ROOT/scripts/windows-qt.sh" | tail -n 1)
[ -f "$qt_prefix/.complete" ] || die "Qt for Windows is missing"
toolchain=$(ls "$(dirname "$qt_prefix")"/mingw64-toolchain-"${qt_prefix##*-}".cmake)

build=$TESSARO_ROOT/build-windows
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$TESSARO_ROOT" -B "$build" -G Ninja -DTESSARO_WERROR=ON \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_PREFIX_PATH="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake ||
        die "configuring $build failed"
fi
cmake --build "$build" --parallel "$(nproc)" || die "the Windows build failed"

cd "$build"
status=0
"${XVFB_RUN[@]}" ctest --output-on-failure --parallel "$(nproc)" || status=1
# Wine's server for the build's prefix would otherwise outlive the run.
WINEPREFIX=$build/wine-prefix wineserver -k 2>/dev/null || true
[ $status -eq 0 ] || die "tests failed under Wine"
ls -l "$build"/tessaro-*-setup.exe "$build"/tessaro-*-win64.zip
