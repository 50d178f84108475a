#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by each measured figure as a ratio against the
// baseline measured in the same run: a benchmark's absolute time says little
// about another machine, its ratio to plain Qt doing the same job does.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    struct Comparison {
        std::string Label;
        std::string Measured; // benchmark names as registered, with arguments
        std::string Baseline;
    };

    explicit TRatioReporter(std::vector<Comparison> comparisons);

    void ReportRuns(const std::vector<Run>& reports) override;

    // One row a comparison: both medians in microseconds and their ratio.
    void PrintRatios() const;

private:
    std::vector<Comparison> m_comparisons;
    std::map<std::string, double> m_seconds; // median real time of one iteration
};

// Runs the registered benchmarks, fifteen repetitions each interleaved at
// random unless the command line says otherwise, and prints the ratios;
// returns main()'s result.
int RunWithRatios(int argc, char** argv, std::vector<TRatioReporter::Comparison> comparisons);
