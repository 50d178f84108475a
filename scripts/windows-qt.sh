#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (x86_64-w64-mingw32) once, from Debian's own
# qt6-base source of the same version as the host's Qt tools, into a cache
# outside the clone that later runs on the same machine reuse. Prints the
# prefix of the installed Qt on its last line.
#
# The cache is $TESSARO_CACHE, else $XDG_CACHE_HOME/tessaro, else
# ~/.cache/tessaro; an installed Qt is keyed by Qt's version and a hash of
# the configure options and the toolchain.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix mingw-w64-tools

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
cache=${TESSARO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaro}

# The toolchain, with @PREFIX@ for where the Qt it builds is installed.
toolchain_text='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 @PREFIX@)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)'

# Only what the trainer and its tests use: Core, Gui, Widgets and Test, the
# windows, offscreen and minimal platforms, with Qt's bundled libraries. The
# moc, rcc and uic of the host's Qt serve the build. Debian's source has no
# wintab, which tablet events need.
off=(sql network opengl dbus printsupport concurrent xml vulkan tabletevent zstd pkg_config
    androiddeployqt system_zlib system_pcre2 system_doubleconversion system_freetype
    system_harfbuzz system_png system_jpeg)
options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DINPUT_opengl=no)
for feature in "${off[@]}"; do
    options+=("-DFEATURE_$feature=OFF")
done

key=$(printf '%s\n' "$qt_version" "$toolchain_text" "${options[@]}" | sha256sum | cut -c1-12)
prefix=$cache/qt-${qt_version//[^0-9A-Za-z.]/-}-mingw64-$key
toolchain=$cache/mingw64-toolchain-$key.cmake
mkdir -p "$cache"
# One build of a Qt at a time: a second caller (the release command's
# Debian 12 root shares this cache) waits for the first one's Qt.
exec 8>"$cache/qt-$key.lock"
flock 8
# Rewritten only when it changes, as a build elsewhere may be reading it.
text=${toolchain_text//@PREFIX@/$prefix}
[ "$(cat "$toolchain" 2>/dev/null)" = "$text" ] || echo "$text" >"$toolchain"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source archive through sources and package lists of our own, so
# that the system's apt set-up stays as it is: the same archives as the
# system's own packages come from (Debian 12 or 13, with their updates), for
# sources.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
sed -n '/debian/s/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list" 2>/dev/null || :
rm -f "$apt_dir"/sources.list.d/*
file=/etc/apt/sources.list.d/debian.sources
[ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/debian.sources"
[ -s "$apt_dir/sources.list" ] || ls "$apt_dir"/sources.list.d/*.sources >/dev/null 2>&1 ||
    die "found no Debian archive in the apt set-up"
private_apt=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list"
    -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists")

source_dir=$cache/qtbase-$qt_version
if [ ! -f "$source_dir/.unpacked" ]; then
    echo "tessaro: fetching Debian's qt6-base $qt_version source"
    apt-get "${private_apt[@]}" update -qq || die "could not read Debian's source lists"
    download=$cache/download
    rm -rf "$download" "$source_dir"
    mkdir -p "$download"
    (cd "$download" && apt-get "${private_apt[@]}" source --download-only "qt6-base=$qt_version") ||
        die "could not download the qt6-base source"
    dpkg-source -x "$download"/qt6-base_*.dsc "$source_dir" >/dev/null ||
        die "could not unpack the qt6-base source"
    # dpkg-source leaves a copy of the upstream tarball beside the tree.
    rm -rf "$download" "$cache"/qt6-base_*.orig.tar.*
    touch "$source_dir/.unpacked"
fi

options+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix")

build=$cache/qtbase-build-$key
rm -rf "$build" "$prefix"
echo "tessaro: building Qt $qt_version for Windows into $prefix (half an hour or more)"
cmake -S "$source_dir" -B "$build" "${options[@]}" >"$cache/qt-configure.log" 2>&1 ||
    die "configuring Qt failed; see $cache/qt-configure.log"
cmake --build "$build" --parallel "$(nproc)" >"$cache/qt-build.log" 2>&1 ||
    die "building Qt failed; see $cache/qt-build.log"
cmake --install "$build" >"$cache/qt-install.log" 2>&1 ||
    die "installing Qt failed; see $cache/qt-install.log"
rm -rf "$build"
touch "$prefix/.complete"
echo "$prefix"
