#include <QCoreApplication>

#include <windows.h>
// psapi.h needs the types windows.h declares.
#include <psapi.h>

#include <cstdio>

// Linked into the start-up probe and the bare window of the Windows build.
// As the program quits after its first paint it prints the wall clock and
// the peak working set Windows (or Wine) accounts to it, which
// scripts/bench-windows.sh collects. The clock is read here because under
// Wine without a window manager the exit alone waits about two seconds for
// the X server to withdraw the window, which timing to the exit would add.
static void reportAtQuit() {
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        FILETIME now{};
        GetSystemTimePreciseAsFileTime(&now);
        // 100 ns steps since 1601 to microseconds since 1970, the epoch the
        // script's clock counts from.
        const unsigned long long ticks =
            (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
        std::printf("painted-at-unix-us %llu\n", ticks / 10 - 11644473600ULL * 1000000ULL);
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
            std::printf("peak-working-set-kib %llu\n",
                        static_cast<unsigned long long>(counters.PeakWorkingSetSize / 1024));
        std::fflush(stdout);
    });
}
Q_COREAPP_STARTUP_FUNCTION(reportAtQuit)
