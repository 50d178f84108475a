#!/usr/bin/env bash
# Start-up time and peak memory of the Windows build under Wine, beside a bare
# Qt window built the same way: cross-builds the start-up probe (the
# program's own main() with the first-paint watcher, bench/startprobe.cpp)
# and bench/barewindow into build-windows-bench/, puts both into a copy of
# the program's folder, Tessaro/, and starts them in turn on a virtual X
# server. Prints the medians and their ratios.
#
# Usage: scripts/bench-windows.sh [rounds]   (30 unless given)
# TESSARO_BENCH_WINDOWS_BUILD names another build folder to use.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

rounds=${1:-30}
build=${TESSARO_BENCH_WINDOWS_BUILD:-$TESSARO_ROOT/build-windows-bench}
folder=$build/bench-folder

if [ "${TESSARO_BENCH_WINDOWS_INNER:-}" != 1 ]; then
    ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}" wine wine64 xvfb xauth time
    configure_windows_once "$build" -DTESSARO_BENCH=ON
    cmake --build "$build" --parallel "$(nproc)" \
        --target tessaro-startprobe barewindow program_folder || die "the Windows build failed"

    # Both programs beside exactly the DLLs, plugins and qt.conf the shipped
    # program has, stripped as it is.
    rm -rf "$folder"
    cp -r "$build/Tessaro" "$folder"
    for program in tessaro-startprobe barewindow; do
        x86_64-w64-mingw32-strip --strip-unneeded -o "$folder/$program.exe" "$build/$program.exe"
    done

    status=0
    TESSARO_BENCH_WINDOWS_INNER=1 "${XVFB_RUN[@]}" bash "${BASH_SOURCE[0]}" "$rounds" || status=1
    [ $status -eq 0 ] || die "the measurement failed"
    exit 0
fi

# From here on, on the virtual X server, in a Wine prefix of the benchmark's
# own, apart from the one the build's tests use.
export WINEPREFIX=$build/bench-wine-prefix TESSARO_WINEPREFIX=$build/bench-wine-prefix
wine_run=$build/wine-run.sh
samples=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$samples"' EXIT
cd "$folder"

# One start: microseconds from just before Wine is started to the program's
# quit after its first paint (the program reads the clock, Wine's exit is
# left out), its peak working set as Windows reports it, and the peak
# resident set the kernel accounts to the Wine process. Appends
# "name ms working-set-KiB wine-rss-KiB" to the samples.
run_once() {
    local name=$1 start output painted peak rss
    start=$(date +%s%6N)
    output=$(timeout 60 /usr/bin/time -f %M -o "$samples/rss" "$wine_run" "./$name.exe" 2>/dev/null) ||
        die "$name.exe did not end cleanly"
    # The C runtime writes Windows line ends.
    output=${output//$'\r'/}
    painted=$(awk '$1 == "painted-at-unix-us" { print $2 }' <<<"$output")
    peak=$(awk '$1 == "peak-working-set-kib" { print $2 }' <<<"$output")
    rss=$(tail -n 1 "$samples/rss")
    [ -n "$painted" ] && [ -n "$peak" ] || die "$name.exe reported nothing: $output"
    echo "$name $(((painted - start) / 1000)).$(((painted - start) % 1000 / 100)) $peak $rss" \
        >>"$samples/all"
}

# Wine maps a window and then waits for a window manager to confirm it, two
# seconds on an X server without one before every first paint; unmanaged
# windows are shown at once, as a desktop's window manager would let them.
# (The wrapper sets a new prefix up first and waits for Wine's server to end.)
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
    die "could not set up the Wine prefix"
wineserver -w
# Wine's server and its services then stay up across the starts, as on a
# desktop where Windows is running already; the first starts warm the file
# cache.
wineserver -p >/dev/null 2>&1 </dev/null
for _ in 1 2 3; do
    run_once tessaro-startprobe
    run_once barewindow
done
: >"$samples/all"

# In turn, the order swapped every round, so a slow spell of the machine
# (another build may be running) falls on both alike.
for ((round = 0; round < rounds; round++)); do
    if ((round % 2 == 0)); then
        run_once tessaro-startprobe
        run_once barewindow
    else
        run_once barewindow
        run_once tessaro-startprobe
    fi
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column_of() { awk -v name="$1" -v col="$2" '$1 == name { print $col }' "$samples/all" | median; }
t_ms=$(column_of tessaro-startprobe 2)
b_ms=$(column_of barewindow 2)
t_ws=$(column_of tessaro-startprobe 3)
b_ws=$(column_of barewindow 3)
t_rss=$(column_of tessaro-startprobe 4)
b_rss=$(column_of barewindow 4)
awk -v rounds="$rounds" -v tm="$t_ms" -v bm="$b_ms" -v tw="$t_ws" -v bw="$b_ws" \
    -v tr="$t_rss" -v br="$b_rss" 'BEGIN {
    printf "%d rounds, in turn, under Wine; medians\n", rounds
    printf "%-44s %10s %10s %9s\n", "figure", "trainer", "bare", "ratio"
    printf "%-44s %10.1f %10.1f %8.3fx\n", "start to first paint, ms", tm, bm, tm / bm
    printf "%-44s %10d %10d %8.3fx  (+%.2f MiB)\n", "peak working set (in the process), KiB",
        tw, bw, tw / bw, (tw - bw) / 1024
    printf "%-44s %10d %10d %8.3fx  (+%.2f MiB)\n", "peak resident set of the Wine process, KiB",
        tr, br, tr / br, (tr - br) / 1024
}'
# Each round's two starts are neighbours in the samples: the spread of their
# ratio tells whether a difference is more than this machine's noise.
awk '$1 == "tessaro-startprobe" { t = $2 } $1 == "barewindow" { b = $2 }
    NR % 2 == 0 { print t / b }' "$samples/all" | sort -g |
    awk '{ v[NR] = $1 } END { printf "%-44s %21s %.3fx to %.3fx\n", "  start-up ratio within a round, middle half",
        "", v[int(NR / 4 + 1)], v[int(3 * NR / 4 + 0.5)] }'
