#!/usr/bin/env bash
# Builds everything into build/ and runs every test: the offscreen ones and,
# on a virtual X server of their own, those that need a real screen.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The packaging tests validate the menu and AppStream entries and build a .deb
# (cpack finds the libraries it depends on with file and dpkg-shlibdeps).
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth xdotool x11-utils \
    desktop-file-utils appstream dpkg-dev file
build_all
cd "$TESSARO_BUILD"
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    ctest --output-on-failure --parallel "$(nproc)" || die "tests failed"
