# Shared by the set-up commands: install missing Debian packages, then build
# into build/ (only what changed is rebuilt on a second run).
set -euo pipefail

TESSARO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TESSARO_BUILD="$TESSARO_ROOT/build"

# What compiling the trainer needs; the program itself needs the font too.
BUILD_PACKAGES=(g++ make cmake qt6-base-dev qt6-base-dev-tools fonts-liberation2)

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

    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 ||
            die "missing Debian packages: ${missing[*]}; run this as root or install sudo"
        as_root=(sudo)
    fi
    echo "tessaro: installing Debian packages: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
        die "apt-get update failed; install by hand: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        die "could not install: ${missing[*]}"
}

# Builds the given targets, or everything.
build_all() {
    if [ ! -f "$TESSARO_BUILD/CMakeCache.txt" ] || [ ! -f "$TESSARO_BUILD/Makefile" ]; then
        cmake -S "$TESSARO_ROOT" -B "$TESSARO_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DTESSARO_WERROR=ON || die "configuring the build failed"
    fi
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$TESSARO_BUILD" --parallel "$(nproc)" "${targets[@]}" || die "the build failed"
}
