#!/bin/bash
# The installer as a Windows user meets it, in a fresh Wine prefix of its
# own: a silent install, what it put where, the installed program started
# and closed with its own button, a silent uninstall, and nothing left over.
# Usage: installer.sh SETUP.EXE PROGRAM_FOLDER VERSION
# PROGRAM_FOLDER is the build's Tessaro folder, which the installer must
# reproduce file for file. Needs an X display (DISPLAY) and xdotool.
set -u

setup=${1:?setup program}
program_folder=${2:?program folder}
version=${3:?version}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() {
    echo "-- [$SECONDS s] $*"
}

[ -f "$setup" ] || fail "no setup program at $setup"
[ -d "$program_folder" ] || fail "no program folder at $program_folder"
[ -n "${DISPLAY:-}" ] || fail "no X display (run under xvfb-run)"
command -v xdotool >/dev/null || fail "xdotool is missing"

work=$(mktemp -d) || fail "cannot make a temporary folder"
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
# No Mono or Gecko prompts; no winemenubuilder, which would mirror the
# shortcut into the Linux user's menus outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The installed program must find its DLLs in its own folder.
unset WINEPATH
# xdotool matches the caption's umlaut only in a UTF-8 locale.
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE

program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null
    fi
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

drive_c=$WINEPREFIX/drive_c
install_dir=$drive_c/Program\ Files/Tessaro
# Wine's folder for all users' Start menu (CSIDL_COMMON_PROGRAMS).
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Tessaro.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaro'

# Everything under drive_c but the folder NSIS's uninstaller copies itself
# into and runs from: the running copy cannot remove its own folder, and
# leaves it, empty, to the clean-up of Temp.
list_drive_c() {
    (cd "$drive_c" && find . -path './users/*/Temp/~nsu*.tmp' -prune -o -print | LC_ALL=C sort)
}

# Prints one value of the uninstall entry as read by the last reg query
# (empty if missing).
reg_value() {
    sed -n "s/^ *$1 \{1,\}REG_[A-Z_]* \{1,\}//p" "$work/entry.txt"
}

started=$SECONDS
step "fresh prefix"
wineboot -i >/dev/null 2>&1 || fail "wineboot -i failed"
wineserver -w
list_drive_c >"$work/before.txt"

step "silent install"
wine "$setup" /S >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "setup /S exited with $status"

step "installed files"
[ -d "$install_dir" ] || fail "no folder Program Files/Tessaro"
(cd "$program_folder" && find . -type f | LC_ALL=C sort) >"$work/expected.txt"
echo ./uninstall.exe >>"$work/expected.txt"
LC_ALL=C sort -o "$work/expected.txt" "$work/expected.txt"
(cd "$install_dir" && find . -type f | LC_ALL=C sort) >"$work/installed.txt"
diff "$work/expected.txt" "$work/installed.txt" >&2 ||
    fail "installed files differ from the program folder (< missing, > extra)"
for name in learn-tessaro.exe Qt6Core.dll platforms/qwindows.dll translations/qtbase_de.qm; do
    grep -qxF "./$name" "$work/installed.txt" || fail "$name is not installed"
done
while read -r name; do
    [ "$name" = ./uninstall.exe ] && continue
    cmp -s "$program_folder/$name" "$install_dir/$name" ||
        fail "installed $name differs from the program folder's"
done <"$work/expected.txt"
[ -s "$install_dir/uninstall.exe" ] || fail "uninstall.exe is empty"

step "Start menu shortcut"
[ -f "$shortcut" ] || fail "no shortcut Tessaro.lnk in all users' Start menu"
{ strings -a "$shortcut"; strings -a -el "$shortcut"; } |
    grep -qiF 'Program Files\Tessaro\learn-tessaro.exe' ||
    fail "Tessaro.lnk does not point to the installed learn-tessaro.exe"

step "uninstall entry"
wine reg query "$uninstall_key" /reg:64 >"$work/entry.raw" 2>/dev/null ||
    fail "no uninstall registry key $uninstall_key"
tr -d '\r' <"$work/entry.raw" >"$work/entry.txt"
[ "$(reg_value DisplayName)" = Tessaro ] || fail "DisplayName is '$(reg_value DisplayName)', not Tessaro"
[ "$(reg_value DisplayVersion)" = "$version" ] ||
    fail "DisplayVersion is '$(reg_value DisplayVersion)', not $version"
[ "$(reg_value Publisher)" = Tessaro-Entwickler ] || fail "Publisher is '$(reg_value Publisher)'"
[ "$(reg_value InstallLocation)" = 'C:\Program Files\Tessaro' ] ||
    fail "InstallLocation is '$(reg_value InstallLocation)'"
[ "$(reg_value DisplayIcon)" = 'C:\Program Files\Tessaro\learn-tessaro.exe,0' ] ||
    fail "DisplayIcon is '$(reg_value DisplayIcon)'"
[ "$(reg_value UninstallString)" = '"C:\Program Files\Tessaro\uninstall.exe"' ] ||
    fail "UninstallString is '$(reg_value UninstallString)'"
[ "$(reg_value QuietUninstallString)" = '"C:\Program Files\Tessaro\uninstall.exe" /S' ] ||
    fail "QuietUninstallString is '$(reg_value QuietUninstallString)'"
for flag in NoModify NoRepair; do
    [ "$(reg_value $flag)" = 0x1 ] || fail "$flag is '$(reg_value $flag)', not 1"
done
# Windows shows the size in KiB; it must match what was installed.
size=$(reg_value EstimatedSize)
[[ $size =~ ^0x[0-9a-fA-F]+$ ]] || fail "EstimatedSize is '$size', not a DWORD"
size=$((size))
bytes=$(find "$install_dir" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
[ "$size" -gt 0 ] || fail "EstimatedSize is 0"
[ $((size * 1024)) -le "$bytes" ] && [ $(((size + 2) * 1024 * 11 / 10)) -ge "$bytes" ] ||
    fail "EstimatedSize $size KiB does not match the $bytes bytes installed"

step "installed program starts and closes"
wine 'C:\Program Files\Tessaro\learn-tessaro.exe' >"$work/program.log" 2>&1 &
program_pid=$!
window=
for _ in $(seq 60); do
    window=$(xdotool search --name '^Gedächtnistraining - Tessaro$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 1
done
if [ -z "$window" ]; then
    kill -0 "$program_pid" 2>/dev/null && fail "no main window within 60 s"
    wait "$program_pid"
    status=$?
    program_pid=
    cat "$work/program.log" >&2
    # Wine gives 53 when the program or a DLL it needs cannot be loaded.
    fail "the installed program exited with $status before showing its main window"
fi
# Let the window take its first paint before it is clicked.
sleep 2
# Wine's X window is the client area: "Schliessen" is centred at (132, 276).
xdotool mousemove --window "$window" 132 276 click 1
for _ in $(seq 30); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs 30 s after Schliessen was clicked"
wait "$program_pid"
status=$?
program_pid=
[ $status -eq 0 ] || { cat "$work/program.log" >&2; fail "the program exited with $status, not 0"; }

step "silent uninstall"
wine 'C:\Program Files\Tessaro\uninstall.exe' /S >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "uninstall.exe /S exited with $status"
# The uninstaller returns at once and works from a copy of itself.
for _ in $(seq 60); do
    [ -e "$install_dir" ] || break
    sleep 1
done
# The copy removes the registry entry last: wait for it to end.
wineserver -w
if [ -e "$install_dir" ]; then
    (cd "$install_dir" && find . -mindepth 1) >&2
    fail "Program Files/Tessaro is still there after uninstalling"
fi
[ -e "$shortcut" ] && fail "Tessaro.lnk is still in the Start menu after uninstalling"
wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 &&
    fail "the uninstall registry key is still there after uninstalling"

step "nothing left in drive_c"
list_drive_c >"$work/after.txt"
left=$(LC_ALL=C comm -13 "$work/before.txt" "$work/after.txt")
[ -z "$left" ] || fail "left after uninstalling:"$'\n'"$left"

echo "PASS: install, program run and uninstall in $((SECONDS - started)) s"
