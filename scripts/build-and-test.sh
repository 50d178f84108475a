#!/usr/bin/env bash
# Builds everything into build/ and runs every test: the offscreen ones and,
# on a virtual X server of their own, those that need a real screen; then
# the whole suite once more under the sanitizers.
#
#   --packages-only   only install the Debian packages the tests need
#   --no-sanitizers   leave out the second, sanitized half
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

packages_only=false sanitizers=true
for option in "$@"; do
    case $option in
    --packages-only) packages_only=true ;;
    --no-sanitizers) sanitizers=false ;;
    *) die "unknown option $option (--packages-only, --no-sanitizers)" ;;
    esac
done

# The packaging tests validate the menu and AppStream entries and build a .deb
# (cpack finds the libraries it depends on with file and dpkg-shlibdeps),
# which lintian checks. The Wayland tests run the program on a weston of
# their own, the GNOME tests on a gnome-shell with its XWayland and
# gnome-settings-daemon's XSETTINGS manager on it (GNOME's colour settings
# reach GTK in X clients only through that) and the Adwaita-dark theme
# GNOME Tweaks names for legacy applications, the KDE
# tests on a kwin_wayland of their own, and under mutter and KWin on X11,
# reading title bars with tesseract; the screen reader test runs the real
# Orca with its speech server and sets up its session with gdbus and
# gsettings. The colour scheme tests take a dark or high-contrast scheme
# from Qt's GTK theme and from qt6ct, as users do, and Plasma's schemes from
# KDE's platform theme where the release has it for Qt 6 (plasma-integration
# 6, Debian 13 on; Debian 12's is for Qt 5 only). ccache keeps a fresh
# clone's builds, the sanitized one and the install-path test's, to what changed.
# Told by the release, not by apt's lists, which a fresh machine may not
# have read yet (testing and unstable name no version).
plasma_theme=()
debian_version=$(. /etc/os-release 2>/dev/null && echo "${VERSION_ID:-}")
if [ -z "$debian_version" ] || [ "${debian_version%%.*}" -ge 13 ]; then
    plasma_theme=(plasma-integration)
fi
ensure_packages "${BUILD_PACKAGES[@]}" ccache xvfb xauth xdotool x11-utils wmctrl \
    desktop-file-utils appstream dpkg-dev file lintian \
    strace valgrind weston \
    gnome-shell mutter xwayland gnome-settings-daemon gsettings-desktop-schemas \
    gnome-themes-extra-data kwin-x11 kwin-wayland kwin-style-breeze tesseract-ocr tesseract-ocr-deu \
    orca speech-dispatcher speech-dispatcher-espeak-ng openbox at-spi2-core python3-pyatspi dbus \
    libglib2.0-bin qt6-gtk-platformtheme qt6ct "${plasma_theme[@]}"
$packages_only && exit 0
build_all
cd "$TESSARO_BUILD"
"${XVFB_RUN[@]}" ctest --output-on-failure --parallel "$(nproc)" || die "tests failed"
$sanitizers || exit 0

# The whole suite once more, built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (no benchmarks, no optimising,
# to build quickly). memcheck cannot run under the sanitizers' runtime, so
# its test is left out, and so are the package and install-path tests, which check install
# rules and would only package the same code again, slowly; LeakSanitizer is
# off, since Qt's and fontconfig's libraries keep memory until exit and the
# leak check is memcheck's. The screen reader test is left out too: it checks
# what Orca says, which the sanitizers do not change, and it takes a minute.
asan_build="$TESSARO_ROOT/build-asan"
# Line tables are all the sanitizers' reports need of the debug information.
configure_once "$asan_build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DTESSARO_SANITIZE=ON -DTESSARO_BENCH=OFF
cmake --build "$asan_build" --parallel "$(nproc)" || die "the sanitizer build failed"
cd "$asan_build"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "${XVFB_RUN[@]}" ctest --output-on-failure --parallel "$(nproc)" --label-exclude 'valgrind|orca' \
    --exclude-regex '^(deb_(package|lintian)|install_path)$' ||
    die "tests failed under the sanitizers"
