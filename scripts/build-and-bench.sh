#!/usr/bin/env bash
# Builds the benchmarks into build/ and runs them: drawing and loading the
# pictures offscreen, start-up, memory and the practice drill on a virtual X
# server of their own. Each figure is printed beside its baseline and ratio.
# Optional argument: start-up runs for each program (default 30).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xauth
# Configured again so a Google Benchmark installed just now is found.
cmake -S "$TESSARO_ROOT" -B "$TESSARO_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSARO_WERROR=ON -DTESSARO_BENCH=ON >/dev/null || die "configuring the build failed"
build_all
cd "$TESSARO_BUILD/bench"

echo "== drawing one card, loading the pictures"
QT_QPA_PLATFORM=offscreen ./bench_drawing
echo
echo "== start-up and peak memory, practice drill (on a virtual X server)"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 \
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    sh -c './bench_startup "$1" && ./bench_drill' bench "${1:-30}"
