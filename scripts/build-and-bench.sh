#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (a folder of their own, so the test
# command's build/ never builds them) and runs them: drawing and loading the
# pictures offscreen, start-up, memory and the practice drill on a virtual X
# server of their own. Each figure is printed beside its baseline and ratio.
# Optional argument: start-up runs for each program (default 30).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Start-up is measured with few fonts and with many (common.sh).
ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xauth "${NOTO_FONT_PACKAGES[@]}"
bench_build="$TESSARO_ROOT/build-bench"
configure_once "$bench_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_BENCH=ON
cmake --build "$bench_build" --parallel "$(nproc)" --target bench_drawing bench_startup bench_drill ||
    die "the build failed"
cd "$bench_build/bench"

echo "== drawing one card, loading the pictures"
QT_QPA_PLATFORM=offscreen ./bench_drawing
echo
echo "== start-up and peak memory, practice drill (on a virtual X server)"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 \
    "${XVFB_RUN[@]}" sh -c './bench_startup "$1" && ./bench_drill' bench "${1:-30}"
