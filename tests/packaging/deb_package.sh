#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root (the machine's own
# files stay untouched) and starts the program from there on the X server in
# DISPLAY, the way a user's desktop menu would.
# Usage: deb_package.sh BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/programcheck.sh"

build=$1
app_id=org.tessaro.LearnTessaro

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

# shlibdeps found the Qt libraries; the font and libxcb, which nothing links,
# are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libc6 fonts-liberation2 libxcb1; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer field"
# Qt's Wayland plugin, for a native window where the desktop is Wayland, and
# Qt's German texts.
for recommended in qt6-wayland qt6-translations-l10n; do
    [[ ", $(dpkg-deb -f "$deb" Recommends)," == *", $recommended,"* ]] ||
        fail "Recommends lacks $recommended: $(dpkg-deb -f "$deb" Recommends)"
done

root=$work/root
dpkg -x "$deb" "$root"
desktop=$root/usr/share/applications/$app_id.desktop
[ -f "$desktop" ] || fail "no $app_id.desktop in the package"
[ -f "$root/usr/share/metainfo/$app_id.metainfo.xml" ] || fail "no metainfo in the package"
[ -f "$root/usr/share/doc/tessaro/copyright" ] || fail "no copyright file in the package"
[ -f "$root/usr/share/man/man1/learn-tessaro.1.gz" ] || fail "no manual page in the package"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo launches another id"

# The menu entry must lead to the packaged program and to icons that exist.
entry() { sed -n "s/^$1=//p" "$desktop"; }
program=$root/usr/bin/$(entry Exec | cut -d' ' -f1)
[ -x "$program" ] || fail "Exec=$(entry Exec) is not in the package's bin/"
for size in 32 64 128; do
    [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$(entry Icon).png" ] ||
        fail "no ${size}x$size icon named $(entry Icon)"
done

start_program "$program" || fail "the packaged program showed no window"

# Docks match running windows to the menu entry by WM_CLASS.
wm_class=$(xprop -id "$program_window" WM_CLASS)
[[ $wm_class == *"\"$(entry StartupWMClass)\""* ]] ||
    fail "StartupWMClass=$(entry StartupWMClass) but the window has $wm_class"

close_program || fail "the packaged program did not end well"
echo "installed package $(basename "$deb") started and ended normally"
