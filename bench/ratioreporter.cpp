#include "ratioreporter.h"

#include <cstdio>
#include <utility>

TRatioReporter::TRatioReporter(std::vector<Comparison> comparisons)
    : m_comparisons(std::move(comparisons)) {}

void TRatioReporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        // The median of the repetitions, or the single run when there is one.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        if (run.run_type == Run::RT_Iteration && run.repetitions > 1)
            continue;
        m_seconds[run.run_name.str()] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(reports);
}

void TRatioReporter::PrintRatios() const {
    std::printf("\n%-52s %12s %12s %8s\n", "figure (median)", "measured us", "baseline us",
                "ratio");
    for (const Comparison& c : m_comparisons) {
        const auto measured = m_seconds.find(c.Measured);
        const auto baseline = m_seconds.find(c.Baseline);
        if (measured == m_seconds.end() || baseline == m_seconds.end())
            continue; // filtered out on the command line
        std::printf("%-52s %12.3f %12.3f %7.2fx\n", c.Label.c_str(), measured->second * 1e6,
                    baseline->second * 1e6, measured->second / baseline->second);
    }
}

int RunWithRatios(int argc, char** argv, std::vector<TRatioReporter::Comparison> comparisons) {
    std::vector<char*> args(argv, argv + argc);
    // Before the caller's own arguments, so those still win. The repetitions
    // of a figure and of its baseline are interleaved at random, so a slow
    // spell of the machine hits both alike rather than one of them.
    char repetitions[] = "--benchmark_repetitions=15";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char minTime[] = "--benchmark_min_time=0.1";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, minTime, aggregatesOnly});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TRatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatios();
    return 0;
}
