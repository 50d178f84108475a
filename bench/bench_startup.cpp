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
#include <vector>

extern char** environ;

// Start-up and peak memory of the trainer beside plain Qt windows, once with
// few fonts installed and once with many: all are started in turn, each run
// timed from the spawn to its exit after the first complete paint, and its
// peak resident set read from the kernel's account of that one child.
namespace {

struct Sample {
    double Milliseconds = 0;
    // The child's own processor time, user and system: what other work on
    // the machine disturbs least, though it leaves out the X server's share.
    double CpuMilliseconds = 0;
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
    const auto cpu = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

template <class T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(q * double(values.size() - 1) + 0.5)];
}

// The programs started in each round: the trainer, and the baselines.
struct TProgram {
    const char* Name;
    const char* Path;
    const char* Argument;
};
const std::array<TProgram, 4> Programs = {{
    {"trainer", TESSARO_STARTPROBE, nullptr},
    // The floor: one line of text in a font named directly, made the
    // application's font, as a Qt program showing text is written.
    {"text window", TESSARO_BAREWINDOW, "text"},
    {"stock-Qt windows", TESSARO_STOCKWINDOWS, nullptr},
    {"empty window", TESSARO_BAREWINDOW, nullptr},
}};
constexpr std::size_t Trainer = 0, Text = 1, Stock = 2, Empty = 3;

struct TMeasures {
    std::array<std::vector<double>, 4> Ms, CpuMs;
    std::array<std::vector<long>, 4> KiB;
    // Each program's time over the text window's of the same round.
    std::array<std::vector<double>, 4> OverText;
};

TMeasures measure(int runs) {
    // Warm the file cache, fontconfig's caches and the X server for all
    // before counting.
    for (int i = 0; i < 3; ++i)
        for (const TProgram& program : Programs)
            runOnce(program.Path, program.Argument);
    TMeasures m;
    for (int i = 0; i < runs; ++i) {
        // In turn, so a slow spell of the machine hits all alike, and in an
        // order that rotates, so none always runs just after another.
        std::array<Sample, 4> round;
        for (std::size_t k = 0; k < Programs.size(); ++k) {
            const std::size_t p = (std::size_t(i) + k) % Programs.size();
            round[p] = runOnce(Programs[p].Path, Programs[p].Argument);
        }
        for (std::size_t p = 0; p < Programs.size(); ++p) {
            m.Ms[p].push_back(round[p].Milliseconds);
            m.CpuMs[p].push_back(round[p].CpuMilliseconds);
            m.KiB[p].push_back(round[p].PeakKiB);
            m.OverText[p].push_back(round[p].Milliseconds / round[Text].Milliseconds);
        }
    }
    return m;
}

// One font set: its fontconfig configuration and what it holds.
struct TFontSet {
    const char* Name;
    const char* Configuration;
    long Families = 0;
    TMeasures Measures;
};

long countFamilies() {
    FILE* out = popen(TESSARO_FONTFAMILIES, "r");
    long families = 0;
    if (!out || std::fscanf(out, "%ld", &families) != 1 || pclose(out) != 0) {
        std::fprintf(stderr, "bench_startup: cannot count the font families\n");
        std::exit(1);
    }
    return families;
}

void reportSet(int runs, const TFontSet& set) {
    const TMeasures& m = set.Measures;
    std::printf("== font set \"%s\": %ld families (FONTCONFIG_FILE=%s)\n", set.Name, set.Families,
                set.Configuration);
    std::printf("%d runs each, in turn; medians\n", runs);
    std::printf("%-34s", "figure");
    for (const TProgram& program : Programs)
        std::printf(" %17s", program.Name);
    std::printf("\n%-34s", "start-up to first paint, ms");
    for (const auto& ms : m.Ms)
        std::printf(" %17.2f", median(ms));
    std::printf("\n%-34s", "  over the text window");
    for (const auto& ms : m.Ms)
        std::printf(" %16.3fx", median(ms) / median(m.Ms[Text]));
    // The spread of the ratio within one round tells whether a difference
    // from the goal is more than this machine's noise.
    std::printf("\n%-34s", "  the same within a round, middle half");
    for (const auto& ratios : m.OverText)
        std::printf(" %7.3fx-%.3fx", quantile(ratios, 0.25), quantile(ratios, 0.75));
    std::printf("\n%-34s", "processor time of the process, ms");
    for (const auto& ms : m.CpuMs)
        std::printf(" %17.2f", median(ms));
    std::printf("\n%-34s", "  over the text window");
    for (const auto& ms : m.CpuMs)
        std::printf(" %16.3fx", median(ms) / median(m.CpuMs[Text]));
    std::printf("\n%-34s", "peak resident memory, KiB");
    for (const auto& kib : m.KiB)
        std::printf(" %17ld", median(kib));
    std::printf("\n%-34s", "  over the text window, KiB");
    for (const auto& kib : m.KiB)
        std::printf(" %+17ld", median(kib) - median(m.KiB[Text]));
    std::printf("\n\n");
}

// Both font sets side by side, one row each.
void reportRows(const std::array<TFontSet, 2>& sets) {
    std::printf("%-10s %9s %13s %17s %11s %13s %13s %13s %15s\n", "font set", "families",
                "trainer/text", "(middle half)", "processor", "trainer/stock", "stock/text",
                "empty/text", "trainer-text");
    for (const TFontSet& set : sets) {
        const TMeasures& m = set.Measures;
        const double text = median(m.Ms[Text]);
        std::printf("%-10s %9ld %12.3fx %8.3fx-%.3fx %10.3fx %12.3fx %12.3fx %12.3fx %+11ld KiB\n",
                    set.Name, set.Families, median(m.Ms[Trainer]) / text,
                    quantile(m.OverText[Trainer], 0.25), quantile(m.OverText[Trainer], 0.75),
                    median(m.CpuMs[Trainer]) / median(m.CpuMs[Text]),
                    median(m.Ms[Trainer]) / median(m.Ms[Stock]), median(m.Ms[Stock]) / text,
                    median(m.Ms[Empty]) / text, median(m.KiB[Trainer]) - median(m.KiB[Text]));
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    struct sigaction onAlarm {};
    onAlarm.sa_handler = killRunningChild;
    onAlarm.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &onAlarm, nullptr);

    // Few fonts, as on a machine with little more than the trainer needs,
    // and many, as on a KDE or GNOME desktop with Debian's Noto fonts.
    std::array<TFontSet, 2> sets = {{
        {"few", TESSARO_FONTS_FEW, 0, {}},
        {"many", TESSARO_FONTS_MANY, 0, {}},
    }};
    for (TFontSet& set : sets) {
        setenv("FONTCONFIG_FILE", set.Configuration, 1);
        set.Families = countFamilies();
        set.Measures = measure(runs);
        reportSet(runs, set);
    }
    reportRows(sets);
    return 0;
}
