/*
 * Keeps one Mersenne Twister engine and one replaceable seed function in function-local statics,
 * so both exist from their first use. Randomize passes the seed function's result to SetRandSeed;
 * before either runs, Random draws from the engine's fixed default seed.
 */
#include "random.h"

#include <chrono>

namespace Rtl {
namespace {

std::uint32_t millisecondsSinceMidnightUtc() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const auto midnight = time_point_cast<milliseconds>(floor<days>(now));
    // At most 86,399,999, so it fits in 32 bits.
    return static_cast<std::uint32_t>((now - midnight).count());
}

std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}

std::function<std::uint32_t()>& seedSource() {
    static std::function<std::uint32_t()> source = millisecondsSinceMidnightUtc;
    return source;
}

} // namespace

void SetSeedSource(std::function<std::uint32_t()> source) {
    // An empty function brings the clock back, so Randomize always has something to call.
    seedSource() = source ? std::move(source) : millisecondsSinceMidnightUtc;
}

void Randomize() {
    SetRandSeed(seedSource()());
}

void SetRandSeed(std::uint32_t seed) {
    generator().seed(seed);
}

int Random(int range) {
    std::uniform_int_distribution<int> uniform(0, range - 1);
    return uniform(generator());
}

} // namespace Rtl
