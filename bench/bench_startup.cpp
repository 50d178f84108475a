#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

extern char** environ;

// Start-up and peak memory of the trainer beside a bare Qt window: both are
// started in turn, each run timed from the spawn to its exit after the first
// complete paint, and its peak resident set read from the kernel's account
// of that one child.
namespace {

struct Sample {
    double Milliseconds = 0;
    long PeakKiB = 0;
};

// Ends a child that never paints, so a broken program fails the run instead
// of hanging it.
volatile pid_t RunningChild = 0;

void killRunningChild(int) {
    if (RunningChild > 0)
        kill(RunningChild, SIGKILL);
}

Sample runOnce(const char* program, const char* argument = nullptr) {
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "bench_startup: cannot start %s\n", program);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    RunningChild = pid;
    alarm(30);
    wait4(pid, &status, 0, &usage);
    alarm(0);
    RunningChild = 0;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_startup: %s did not end cleanly (status %d)\n", program,
                     status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <class T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(q * double(values.size() - 1) + 0.5)];
}

struct TMeasures {
    std::vector<double> trainerMs, bareMs, textMs, ratios;
    std::vector<long> trainerKiB, bareKiB, textKiB;
};

TMeasures measure(int runs, const char* trainer, const char* bare) {
    // Warm the file cache and the X server for both before counting.
    for (int i = 0; i < 3; ++i) {
        runOnce(trainer);
        runOnce(bare);
        runOnce(bare, "text");
    }
    TMeasures m;
    for (int i = 0; i < runs; ++i) {
        // In turn, so a slow spell of the machine hits all alike, and in an
        // order that rotates, so none always runs just after another.
        Sample t, b, l;
        const std::array<std::function<void()>, 3> order = {
            [&] { t = runOnce(trainer); },
            [&] { b = runOnce(bare); },
            [&] { l = runOnce(bare, "text"); },
        };
        for (int k = 0; k < 3; ++k)
            order[(i + k) % 3]();
        m.ratios.push_back(t.Milliseconds / b.Milliseconds);
        m.trainerMs.push_back(t.Milliseconds);
        m.bareMs.push_back(b.Milliseconds);
        m.textMs.push_back(l.Milliseconds);
        m.trainerKiB.push_back(t.PeakKiB);
        m.bareKiB.push_back(b.PeakKiB);
        m.textKiB.push_back(l.PeakKiB);
    }
    return m;
}

void report(int runs, const TMeasures& m) {
    const double tMs = median(m.trainerMs), bMs = median(m.bareMs);
    const long tKiB = median(m.trainerKiB), bKiB = median(m.bareKiB), lKiB = median(m.textKiB);
    std::printf("%d runs each, in turn; medians\n", runs);
    std::printf("%-40s %10s %10s %8s\n", "figure", "trainer", "bare", "ratio");
    std::printf("%-40s %10.2f %10.2f %7.3fx\n", "start-up to first paint, ms", tMs, bMs, tMs / bMs);
    // The spread of the ratio within one round tells whether a difference
    // from the goal is more than this machine's noise.
    std::printf("%-40s %29.3fx to %.3fx\n", "  ratio within a round, middle half",
                quantile(m.ratios, 0.25), quantile(m.ratios, 0.75));
    std::printf("%-40s %10ld %10ld %7.3fx\n", "peak resident memory, KiB", tKiB, bKiB,
                double(tKiB) / double(bKiB));
    std::printf("%-40s %10ld KiB (%.2f MiB)\n", "peak resident memory, trainer - bare", tKiB - bKiB,
                double(tKiB - bKiB) / 1024.0);
    std::printf("%-40s %10ld KiB (%.2f MiB)\n", "  of which one line of text costs", lKiB - bKiB,
                double(lKiB - bKiB) / 1024.0);
    std::printf("%-40s %10.2f ms\n", "bare window with one line of text", median(m.textMs));
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const char* trainer = TESSARO_STARTPROBE;
    const char* bare = TESSARO_BAREWINDOW;
    struct sigaction onAlarm {};
    onAlarm.sa_handler = killRunningChild;
    onAlarm.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &onAlarm, nullptr);

    report(runs, measure(runs, trainer, bare));
    return 0;
}
