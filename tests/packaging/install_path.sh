#!/usr/bin/env bash
# Follows the README's way from a clone to the desktop menu, as a user types
# it: the run command in a fresh copy of the sources, `cmake --install build`
# (into a scratch prefix rather than /usr/local), the installed program
# started and ended with "Schliessen", then the README's uninstall line.
# Usage: install_path.sh SOURCE_DIR

# On an X server of its own, so that the other tests' windows, which run
# beside this long one, never lie under its clicks.
if [ -z "${TESSARO_INSTALL_PATH_SERVER:-}" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
    TESSARO_INSTALL_PATH_SERVER=1 exec "${XVFB_RUN[@]}" bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/programcheck.sh"

source_dir=$1
app_id=org.tessaro.LearnTessaro

# What a clone holds: the sources as they stand (so a change not yet
# committed is tried too), without the build folders or git's own.
clone=$work/tessaro
mkdir -p "$clone"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist \
    -cf - . | tar -C "$clone" -xf - || fail "could not copy the sources"

echo "-- bash scripts/build-and-run.sh (builds, then starts the trainer)"
start_program bash "$clone/scripts/build-and-run.sh" || fail "the run command showed no trainer"
close_program || fail "the trainer of the run command did not end well"

prefix=$work/prefix
echo "-- cmake --install build --prefix <scratch>"
(cd "$clone" && cmake --install build --prefix "$prefix") >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed after the run command"; }

# Where the README says each file goes.
for file in bin/learn-tessaro \
    share/applications/$app_id.desktop \
    share/metainfo/$app_id.metainfo.xml \
    share/man/man1/learn-tessaro.1.gz \
    share/doc/tessaro/copyright share/doc/tessaro/changelog.gz \
    share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/$app_id.png; do
    [ -f "$prefix/$file" ] || fail "nothing installed at <prefix>/$file"
done
grep -qx "Exec=learn-tessaro" "$prefix/share/applications/$app_id.desktop" ||
    fail "the menu entry does not start learn-tessaro by name"
zcat "$prefix/share/man/man1/learn-tessaro.1.gz" | grep -q '^\.TH' ||
    fail "the manual page is not a manual page"

echo "-- the installed program"
start_program "$prefix/bin/learn-tessaro" || fail "the installed program showed no window"
close_program || fail "the installed program did not end well"

echo "-- xargs rm < build/install_manifest.txt"
(cd "$clone" && xargs rm <build/install_manifest.txt) || fail "the uninstall line failed"
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "files left after uninstalling: ${left//$prefix/<prefix>}"
echo "installed from a fresh copy, started, ended with Schliessen and removed again"
