#!/usr/bin/env bash
# Builds the trainer into build/ and starts it. The menu icons are built too,
# so that `cmake --install build` finds everything it installs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_all learn-tessaro desktop_icons
exec "$TESSARO_BUILD/app/learn-tessaro" "$@"
