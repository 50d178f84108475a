#!/usr/bin/env bash
# Builds the Debian package, installs it with apt (with the packages it
# depends on and recommends), then starts the installed program on a virtual
# X server and ends it with "Schliessen", to show the installation works.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file xvfb xauth xdotool
build_all learn-tessaro desktop_icons compressed_docs
cd "$TESSARO_BUILD"
rm -f tessaro_*.deb
cpack -G DEB >/dev/null || die "cpack could not build the package"
deb=$(ls "$TESSARO_BUILD"/tessaro_*.deb)

echo "tessaro: installing $(basename "$deb")"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" ||
    die "apt could not install $deb"
echo "tessaro: installed $(dpkg-query -W -f='${Package} ${Version}' tessaro);" \
    "recommended: $(dpkg-query -W -f='${Package} ${Version} ${Status}' qt6-wayland 2>/dev/null)"

# On X, so unset what would send Qt elsewhere; xdotool matches the caption's
# umlaut only in a UTF-8 locale.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE LANG=C.UTF-8 LC_ALL= \
    "${XVFB_RUN[@]}" bash -c 'source "$1" && run_and_close /usr/bin/learn-tessaro' check \
    "$TESSARO_ROOT/scripts/common.sh" || die "the installed program did not start and end normally"
