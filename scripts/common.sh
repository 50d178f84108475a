# Shared by the set-up commands: install missing Debian packages, then build
# into build/ (only what changed is rebuilt on a second run).
set -euo pipefail

TESSARO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TESSARO_BUILD="$TESSARO_ROOT/build"

# What compiling the trainer needs (libwayland-dev to ask a compositor what it
# offers, libxcb1-dev to speak to an X window manager); the program itself needs the font too, qt6-wayland for a native
# window on a Wayland desktop and Qt's German texts.
BUILD_PACKAGES=(g++ make cmake pkg-config libwayland-dev libxcb1-dev qt6-base-dev qt6-base-dev-tools
    fonts-liberation2 qt6-wayland qt6-translations-l10n)

# The many fonts start-up is measured with: Debian's Noto fonts, as apt
# installs them with their recommendations (KDE Plasma depends on them,
# GNOME brings the core set).
NOTO_FONT_PACKAGES=(fonts-noto fonts-noto-core fonts-noto-extra fonts-noto-ui-core fonts-noto-ui-extra
    fonts-noto-mono fonts-noto-cjk fonts-noto-color-emoji)

die() {
    echo "tessaro: $*" >&2
    exit 1
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "tessaro: installing Debian packages: ${missing[*]}"
    # One installation at a time, should two set-up commands run at once
    # (as in CI): apt refuses to start while another apt holds its locks.
    as_root mkdir -p /run/lock
    as_root flock /run/lock/tessaro-apt.lock env DEBIAN_FRONTEND=noninteractive \
        sh -c 'apt-get update -qq && apt-get install -y -qq --no-install-recommends "$@"' \
        apt-get "${missing[@]}" ||
        die "could not install: ${missing[*]}"
}

# Runs a command as root: directly when this is root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        command -v sudo >/dev/null 2>&1 || die "'$1' needs root: run this as root or install sudo"
        sudo "$@"
    fi
}

# The virtual X server the tests, the benchmarks and the screenshot run on.
XVFB_RUN=(xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24")

# The trainer's main window as the X tools see it, by its caption; xdotool
# matches the caption's umlaut only in a UTF-8 locale.
MAIN_CAPTION='Gedächtnistraining - Tessaro'

# Prints the X window of the trainer's visible main window, of process $1 if
# given, waiting for it up to 30 seconds; prints nothing if none came.
main_window() {
    local of_process=()
    [ -n "${1:-}" ] && of_process=(--pid "$1")
    timeout 30 xdotool search --sync --onlyvisible "${of_process[@]}" --name "^$MAIN_CAPTION\$" \
        2>/dev/null | head -n 1 || true
}

# Clicks "Schliessen" in main window $1: centred at (132, 276) of the client
# area, which is the X window under Wine too.
click_schliessen() {
    xdotool mousemove --window "$1" 132 276 click 1
}

# Starts command "$@" on the X server in DISPLAY and sets $program_pid and
# $program_window, the trainer's main window. It waits as long as the command
# lives (a command may build first), up to half an hour. The command's output
# goes to the file in $program_log if that is set, else to stderr.
start_program() {
    local log=${program_log:-/dev/stderr} deadline=$((SECONDS + 1800))
    env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 "$@" >"$log" 2>&1 &
    program_pid=$!
    program_window=
    while [ -z "$program_window" ] && kill -0 "$program_pid" 2>/dev/null &&
        [ $SECONDS -lt $deadline ]; do
        program_window=$(main_window "$program_pid")
    done
    [ -n "$program_window" ] && return 0
    kill "$program_pid" 2>/dev/null || true
    program_pid=
    [ -f "$log" ] && tail -n 30 "$log" >&2
    echo "tessaro: $* showed no window" >&2
    return 1
}

# Clicks "Schliessen" in $program_window and waits for the program to end;
# fails unless it ends with status 0.
close_program() {
    local status=0 log=${program_log:-/dev/stderr}
    click_schliessen "$program_window"
    if ! timeout 10 tail --pid="$program_pid" -f /dev/null; then
        kill "$program_pid" 2>/dev/null || true
        program_pid=
        echo "tessaro: the program did not end after Schliessen" >&2
        return 1
    fi
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] && return 0
    [ -f "$log" ] && tail -n 30 "$log" >&2
    echo "tessaro: the program ended with exit status $status after Schliessen" >&2
    return 1
}

# Starts "$@" as start_program does and ends it with "Schliessen", as a user would.
run_and_close() {
    start_program "$@" && close_program && echo "tessaro: $* started and ended with status 0"
}

# ccache where the machine has it (the test commands install it): a fresh
# clone, the sanitized build and the install-path test's copy then compile
# only what no build here compiled before. Paths are hashed relative to the
# sources, so a copy of them elsewhere finds the same entries. TESSARO_CCACHE=0
# leaves it out (the release command does, to build from nothing but the
# sources).
compiler_launcher_options() {
    [ "${TESSARO_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null 2>&1 || return 0
    local launcher="env;CCACHE_BASEDIR=$TESSARO_ROOT;CCACHE_NOHASHDIR=1;ccache"
    printf '%s\n' "-DCMAKE_C_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher"
}

# Configures build folder $1 with the given options the first time; later
# runs keep its settings and only rebuild what changed.
configure_once() {
    local dir=$1 launcher
    shift
    mapfile -t launcher < <(compiler_launcher_options)
    if [ ! -f "$dir/CMakeCache.txt" ] || [ ! -f "$dir/Makefile" ]; then
        cmake -S "$TESSARO_ROOT" -B "$dir" -DTESSARO_WERROR=ON "${launcher[@]}" "$@" ||
            die "configuring $dir failed"
    fi
}

# Builds the given targets, or everything, into build/.
build_all() {
    configure_once "$TESSARO_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$TESSARO_BUILD" --parallel "$(nproc)" "${targets[@]}" || die "the build failed"
}

# What cross-building for Windows needs: the MinGW-w64 compilers, the host
# Qt's moc, rcc and uic with their CMake packages, and from Debian's packages
# the fonts the offscreen tests draw with and Qt's German texts; NSIS builds
# the installer.
WINDOWS_BUILD_PACKAGES=(cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    fonts-liberation2 g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 nsis)

# Configures build folder $1 for 64-bit Windows the first time, with the
# given options, against Qt for Windows (built once by scripts/windows-qt.sh).
configure_windows_once() {
    local dir=$1 qt_prefix toolchain launcher
    shift
    mapfile -t launcher < <(compiler_launcher_options)
    qt_prefix=$(bash "$TESSARO_ROOT/scripts/windows-qt.sh" | tail -n 1)
    [ -f "$qt_prefix/.complete" ] || die "Qt for Windows is missing"
    toolchain=$(dirname "$qt_prefix")/mingw64-toolchain-${qt_prefix##*-}.cmake
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$TESSARO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_prefix" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            "${launcher[@]}" "$@" ||
            die "configuring $dir failed"
    fi
}
