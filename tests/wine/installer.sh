#!/bin/bash
# The installer as a Windows user meets it, in a fresh Wine prefix of its
# own, silently in both modes: an older version installed for all users;
# install and uninstall refused while its program runs, with nothing
# changed; the update over it; then a fresh install only for the user. Each
# time what it put where, the installed program started and closed with its
# own button, a silent uninstall, and nothing left over.
# Usage: installer.sh SETUP.EXE OLDER_SETUP.EXE PROGRAM_FOLDER VERSION
# PROGRAM_FOLDER is the build's Tessaro folder, which the installer must
# reproduce file for file; OLDER_SETUP.EXE installs an older version with
# one file more. Needs an X display (DISPLAY) and xdotool.
# The main window's caption and the click on "Schliessen" come from there.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
# Every step looks at its own exit codes.
set +e +o pipefail

setup=${1:?setup program}
older_setup=${2:?older setup program}
program_folder=${3:?program folder}
version=${4:?version}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() {
    echo "-- [$SECONDS s] $*"
}

[ -f "$setup" ] || fail "no setup program at $setup"
[ -f "$older_setup" ] || fail "no older setup program at $older_setup"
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
key_path='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaro'

# Sets where mode "all" (all users) or "user" (only the user) installs:
# install_dir (Windows path) and its Unix path dir, the shortcut, the
# uninstall key and the one of the other mode, which must stay absent.
use_mode() {
    if [ "$1" = all ]; then
        install_dir='C:\Program Files\Tessaro'
        # Wine's folder for all users' Start menu (CSIDL_COMMON_PROGRAMS).
        shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Tessaro.lnk
        uninstall_key="HKLM\\$key_path"
        other_key="HKCU\\$key_path"
    else
        install_dir="$user_programs\\Tessaro"
        shortcut=$(winepath -u "$user_start_menu")/Tessaro.lnk
        uninstall_key="HKCU\\$key_path"
        other_key="HKLM\\$key_path"
    fi
    dir=$(winepath -u "$install_dir")
    dir=${dir%/}
}

# Everything under drive_c but the folder NSIS's uninstaller copies itself
# into and runs from: the running copy cannot remove its own folder, and
# leaves it, empty, to the clean-up of Temp.
list_drive_c() {
    (cd "$drive_c" && find . -path './users/*/Temp/~nsu*.tmp' -prune -o -print | LC_ALL=C sort)
}

# Every installed file with its checksum.
list_installed() {
    (cd "$dir" && find . -type f -exec md5sum {} + | LC_ALL=C sort -k 2)
}

# Reads the uninstall entry; reg_value then prints one of its values
# (empty if missing).
read_entry() {
    wine reg query "$uninstall_key" /reg:64 >"$work/entry.raw" 2>/dev/null ||
        fail "no uninstall registry key $uninstall_key"
    tr -d '\r' <"$work/entry.raw" >"$work/entry.txt"
}
reg_value() {
    sed -n "s/^ *$1 \{1,\}REG_[A-Z_]* \{1,\}//p" "$work/entry.txt"
}

# Whether a silent run of "$@" exits with the expected code.
expect_exit() {
    local expected=$1
    shift
    wine "$@" >"$work/run.log" 2>&1
    local status=$?
    [ $status -eq "$expected" ] && return
    # What Wine said, and whether the program under test was still there.
    cat "$work/run.log" >&2
    if [ -n "$program_pid" ]; then
        kill -0 "$program_pid" 2>/dev/null && echo "(the started program still runs)" >&2 ||
            echo "(the started program had ended)" >&2
    fi
    fail "$* exited with $status, not $expected"
}

# The same for Windows command line $2, given as it stands: NSIS takes the
# folder after _?= unquoted, spaces and all, which Wine's own quoting of an
# argument would break.
expect_exit_line() {
    printf '@%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$2" >"$drive_c/tessaro-test.bat"
    expect_exit "$1" cmd /c 'C:\tessaro-test.bat'
    rm -f "$drive_c/tessaro-test.bat"
}

# The installation in the mode's place: the program folder file for file,
# the Start menu shortcut and the uninstall entry of this version; nothing
# of the other mode.
check_installation() {
    step "installed files in $install_dir"
    [ -d "$dir" ] || fail "no folder $install_dir"
    (cd "$program_folder" && find . -type f | LC_ALL=C sort) >"$work/expected.txt"
    echo ./uninstall.exe >>"$work/expected.txt"
    LC_ALL=C sort -o "$work/expected.txt" "$work/expected.txt"
    (cd "$dir" && find . -type f | LC_ALL=C sort) >"$work/installed.txt"
    diff "$work/expected.txt" "$work/installed.txt" >&2 ||
        fail "installed files differ from the program folder (< missing, > extra)"
    for name in learn-tessaro.exe Qt6Core.dll platforms/qwindows.dll translations/qtbase_de.qm; do
        grep -qxF "./$name" "$work/installed.txt" || fail "$name is not installed"
    done
    while read -r name; do
        [ "$name" = ./uninstall.exe ] && continue
        cmp -s "$program_folder/$name" "$dir/$name" ||
            fail "installed $name differs from the program folder's"
    done <"$work/expected.txt"
    [ -s "$dir/uninstall.exe" ] || fail "uninstall.exe is empty"
    [ -z "$(cd "$dir" && find . -mindepth 1 -type d -empty)" ] || fail "empty folders in $install_dir"

    step "Start menu shortcut"
    [ -f "$shortcut" ] || fail "no shortcut at $shortcut"
    { strings -a "$shortcut"; strings -a -el "$shortcut"; } |
        grep -qiF "$install_dir\\learn-tessaro.exe" ||
        fail "Tessaro.lnk does not point to the installed learn-tessaro.exe"

    step "uninstall entry $uninstall_key"
    read_entry
    [ "$(reg_value DisplayName)" = Tessaro ] || fail "DisplayName is '$(reg_value DisplayName)', not Tessaro"
    [ "$(reg_value DisplayVersion)" = "$version" ] ||
        fail "DisplayVersion is '$(reg_value DisplayVersion)', not $version"
    [ "$(reg_value Publisher)" = Tessaro-Entwickler ] || fail "Publisher is '$(reg_value Publisher)'"
    [ "$(reg_value InstallLocation)" = "$install_dir" ] ||
        fail "InstallLocation is '$(reg_value InstallLocation)'"
    [ "$(reg_value DisplayIcon)" = "$install_dir\\learn-tessaro.exe,0" ] ||
        fail "DisplayIcon is '$(reg_value DisplayIcon)'"
    [ "$(reg_value UninstallString)" = "\"$install_dir\\uninstall.exe\"" ] ||
        fail "UninstallString is '$(reg_value UninstallString)'"
    [ "$(reg_value QuietUninstallString)" = "\"$install_dir\\uninstall.exe\" /S" ] ||
        fail "QuietUninstallString is '$(reg_value QuietUninstallString)'"
    for flag in NoModify NoRepair; do
        [ "$(reg_value $flag)" = 0x1 ] || fail "$flag is '$(reg_value $flag)', not 1"
    done
    # Windows shows the size in KiB; it must match what was installed.
    size=$(reg_value EstimatedSize)
    [[ $size =~ ^0x[0-9a-fA-F]+$ ]] || fail "EstimatedSize is '$size', not a DWORD"
    size=$((size))
    bytes=$(find "$dir" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
    [ "$size" -gt 0 ] || fail "EstimatedSize is 0"
    [ $((size * 1024)) -le "$bytes" ] && [ $(((size + 2) * 1024 * 11 / 10)) -ge "$bytes" ] ||
        fail "EstimatedSize $size KiB does not match the $bytes bytes installed"
    wine reg query "$other_key" /reg:64 >/dev/null 2>&1 && fail "an uninstall entry $other_key as well"
}

# Starts the installed program, or the one at Windows path $1, in Wine and
# waits for its main window (by caption: Wine's process is not the window's,
# so common.sh's start_program cannot ask for it).
start_wine_program() {
    local program=${1:-"$install_dir\\learn-tessaro.exe"}
    step "$program starts"
    wine "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=
    for _ in $(seq 60); do
        window=$(xdotool search --name "^$MAIN_CAPTION\$" 2>/dev/null | head -n 1)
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
        fail "$program exited with $status before showing its main window"
    fi
    # Let the window take its first paint before it is clicked.
    sleep 2
}

# Closes the started program with its button; it must end with 0.
close_wine_program() {
    step "program closes"
    click_schliessen "$window"
    for _ in $(seq 30); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program still runs 30 s after Schliessen was clicked"
    wait "$program_pid"
    status=$?
    program_pid=
    [ $status -eq 0 ] || { cat "$work/program.log" >&2; fail "the program exited with $status, not 0"; }
}

# A silent uninstall, after which nothing of the installation is left.
uninstall() {
    step "silent uninstall"
    expect_exit 0 "$install_dir\\uninstall.exe" /S
    # The uninstaller returns at once and works from a copy of itself.
    for _ in $(seq 60); do
        [ -e "$dir" ] || break
        sleep 1
    done
    # The copy removes the registry entry last: wait for it to end.
    wineserver -w
    if [ -e "$dir" ]; then
        (cd "$dir" && find . -mindepth 1) >&2
        fail "$install_dir is still there after uninstalling"
    fi
    [ -e "$shortcut" ] && fail "Tessaro.lnk is still in the Start menu after uninstalling"
    wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1 &&
        fail "the uninstall registry key is still there after uninstalling"

    step "nothing left in drive_c"
    # The user's programs folder is Windows' own (FOLDERID_UserProgramFiles),
    # made by the first program installed there and shared with others.
    list_drive_c | grep -vxF "./$(realpath --relative-to="$drive_c" "$(winepath -u "$user_programs")")" \
        >"$work/after.txt"
    left=$(LC_ALL=C comm -13 "$work/before.txt" "$work/after.txt")
    [ -z "$left" ] || fail "left after uninstalling:"$'\n'"$left"
}

started=$SECONDS
step "fresh prefix"
wineboot -i >/dev/null 2>&1 || fail "wineboot -i failed"
wineserver -w
user_programs=$(wine cmd /c 'echo %LOCALAPPDATA%\Programs' 2>/dev/null | tr -d '\r')
user_start_menu=$(wine cmd /c 'echo %APPDATA%\Microsoft\Windows\Start Menu\Programs' 2>/dev/null | tr -d '\r')
[[ $user_programs == C:\\users\\* ]] || fail "the user's programs folder is '$user_programs'"
list_drive_c >"$work/before.txt"

use_mode all
step "older version, silently, for all users"
expect_exit 0 "$older_setup" /S
[ -f "$dir/alt/veraltet.txt" ] || fail "the older version did not install its own file"
start_wine_program
list_installed >"$work/older.txt"

step "install and uninstall refused while the program runs"
# Exit code 2: aborted before anything changed.
expect_exit 2 "$setup" /S
# In place (_?=), the uninstaller's own exit code comes back.
expect_exit_line 2 "\"$install_dir\\uninstall.exe\" /S _?=$install_dir"
# With the earlier uninstaller gone, which would refuse as well, the
# installer's own check is all that stands.
mv "$dir/uninstall.exe" "$work/uninstall.exe"
expect_exit 2 "$setup" /S
mv "$work/uninstall.exe" "$dir/uninstall.exe"
list_installed | diff "$work/older.txt" - >&2 || fail "files changed while the program ran"
read_entry
[ "$(reg_value DisplayVersion)" = 0.9.0 ] || fail "the entry changed while the program ran"
close_wine_program
# A Tessaro from elsewhere, such as the zip's, counts as well: its files are
# not the installation's, but it runs the same program.
start_wine_program "$(winepath -w "$program_folder/learn-tessaro.exe")"
expect_exit 2 "$setup" /S
close_wine_program
list_installed | diff "$work/older.txt" - >&2 || fail "files changed while a Tessaro ran"

step "update, silently"
expect_exit 0 "$setup" /S
check_installation
start_wine_program
close_wine_program
uninstall

use_mode user
step "install only for the user, silently"
expect_exit 0 "$setup" /S /CurrentUser
check_installation
[ -e "$drive_c/Program Files/Tessaro" ] && fail "Program Files/Tessaro exists after installing for the user"
start_wine_program
close_wine_program
uninstall

echo "PASS: update, refusals, both modes, program runs and uninstalls in $((SECONDS - started)) s"
