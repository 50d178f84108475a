#!/usr/bin/env bash
# The steps scripts/release.sh runs inside a Debian root, on the commit's own
# files exported to /build/src (this script among them, so that a commit's
# release files are made by its own recipe). Each step leaves what it makes
# in /build/out.
#
#   update       brings the root's packages up to date
#   deb SUFFIX   the Debian package, version <project version>+SUFFIX
#   windows      the Windows installer and zip, with Qt for Windows built
#                from this release's qt6-base source (scripts/windows-qt.sh)
#   lintian      lintian over the packages in /build/out
#   try DEB      installs DEB with apt as a user would, then starts the
#                installed program on a virtual X server and ends it with
#                "Schliessen"
#
# SOURCE_DATE_EPOCH comes from release.sh: the commit's time. What the
# build takes from the environment is fixed here, and the build folders are
# always /build/linux and /build/windows, mapped to "." in what the compiler
# writes, so that one commit gives the same bytes on every run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ -n "${SOURCE_DATE_EPOCH:-}" ] || die "SOURCE_DATE_EPOCH is not set"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
# No compiler cache, even in a root that has one: a release is built from its sources alone.
export TESSARO_CCACHE=0
umask 022
out=/build/out
mkdir -p "$out"
jobs=${TESSARO_JOBS:-$(nproc)}
prefix_map=-ffile-prefix-map=/build=.

# Notes KEY=VALUE for release.sh in /build/out/built-with.
note() {
    echo "$1" >>"$out/built-with"
}

# Runs a command with its output in log /build/log/$1, shown only when it
# fails.
logged() {
    local log=/build/log/$1
    shift
    mkdir -p /build/log
    ("$@") >>"$log" 2>&1 || {
        tail -n 40 "$log"
        die "failed: $* (whole output in $log inside the root)"
    }
}

step_update() {
    export DEBIAN_FRONTEND=noninteractive
    logged packages.log apt-get update
    logged packages.log apt-get dist-upgrade -y
}

step_deb() {
    local suffix=$1 build=/build/linux version
    logged packages.log ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file
    # Debian's own flags for its packages, all hardening included (from
    # /build, which its file prefix map takes as the folder to map).
    local cxxflags ldflags
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cd /build
    cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) $prefix_map"
    ldflags=$(dpkg-buildflags --get LDFLAGS)
    logged linux.log configure_once "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
    logged linux.log cmake --build "$build" --parallel "$jobs"
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    [ -n "$version" ] || die "no version in $build/CPackConfig.cmake"
    logged linux.log cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/cpack" \
        -D CPACK_DEBIAN_PACKAGE_VERSION="$version+$suffix"
    mv "$build"/cpack/*.deb "$out/"
    note "version=$version"
    note "qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)"
}

step_windows() {
    local build=/build/windows
    logged packages.log ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}"
    # Builds Qt for Windows first if the cache has none for this release.
    logged windows.log configure_windows_once "$build" -DBUILD_TESTING=OFF -DTESSARO_WERROR=ON \
        -DCMAKE_CXX_FLAGS="$prefix_map"
    logged windows.log cmake --build "$build" --parallel "$jobs"
    mv "$build"/tessaro-*-setup.exe "$build"/tessaro-*-win64.zip "$out/"
    note "windows_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)"
    note "windows_gcc=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
}

step_lintian() {
    logged packages.log ensure_packages lintian
    local deb
    for deb in "$out"/*.deb; do
        lintian --allow-root --fail-on error,warning "$deb" ||
            die "lintian found errors or warnings in $(basename "$deb")"
        echo "tessaro: lintian $(dpkg-query -W -f='${Version}' lintian):" \
            "$(basename "$deb") has no errors and no warnings"
    done
}

step_try() {
    local deb=$1
    export DEBIAN_FRONTEND=noninteractive
    # A user's system is up to date, however old the pristine root is.
    logged try.log apt-get update
    logged try.log apt-get dist-upgrade -y
    # As a user installs it: with what it recommends.
    logged try.log apt-get install -y "$deb"
    echo "tessaro: installed $(dpkg-query -W -f='${Package} ${Version}' tessaro) with Qt" \
        "$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' 'libqt6core6*' | awk '$1 == "ii" { print $2 }')"
    logged try.log apt-get install -y --no-install-recommends xvfb xauth xdotool
    "${XVFB_RUN[@]}" bash -c 'source "$1" && run_and_close /usr/bin/learn-tessaro' try \
        "$TESSARO_ROOT/scripts/common.sh" || die "the installed program did not start and end normally"
}

step=${1:-}
[ $# -gt 0 ] && shift
case $step in
update | deb | windows | lintian | try) "step_$step" "$@" ;;
*) die "unknown step '$step' (update, deb, windows, lintian, try)" ;;
esac
