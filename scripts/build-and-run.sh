#!/usr/bin/env bash
# Builds the trainer into build/ and starts it. What `cmake --install build`
# puts on the machine is built too (the menu icons, the compressed manual
# page and changelog), so that the README's install step follows this one.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_all learn-tessaro desktop_icons compressed_docs
exec "$TESSARO_BUILD/app/learn-tessaro" "$@"
