#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The program's pseudo-random generator: seeded once per run from the time of
// day, then drawing uniformly. The clock can be replaced, so tests repeat.
namespace Rtl {

// Where Randomize takes its seed from; by default the milliseconds since
// midnight, UTC, of the current time.
void SetSeedSource(std::function<std::uint32_t()> source);

// Seeds the generator from the seed source.
void Randomize();
void SetRandSeed(std::uint32_t seed);

// A number drawn uniformly from 0 .. range - 1 (range > 0).
int Random(int range);

} // namespace Rtl
