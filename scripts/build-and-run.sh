#!/usr/bin/env bash
# Builds the trainer into build/ and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
build_all learn-tessaro
exec "$TESSARO_BUILD/app/learn-tessaro" "$@"
