#!/usr/bin/env bash
# Builds the Debian package and has lintian check it: no error and no warning
# may remain (informational notes are left to the reader).
# Usage: deb_lintian.sh BUILD_DIR
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack could not build the package" >&2; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
    { echo "FAIL: expected one .deb, found: ${debs[*]}" >&2; exit 1; }

# lintian refuses to run as root unless told; CI machines often are root.
as_root=()
[ "$(id -u)" -eq 0 ] && as_root=(--allow-root)
lintian "${as_root[@]}" --fail-on error,warning "${debs[0]}" ||
    { echo "FAIL: lintian found errors or warnings in $(basename "${debs[0]}")" >&2; exit 1; }
echo "lintian: $(basename "${debs[0]}") has no errors and no warnings"
