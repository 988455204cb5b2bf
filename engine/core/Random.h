#pragma once

#include <cstdint>

namespace engine {

// The program-wide MT19937 generator with the reference algorithm's entry points.
void init_genrand(std::uint32_t seed);
std::uint32_t genrand_int32();   // [0, 0xffffffff]
std::int32_t genrand_int31();    // [0, 0x7fffffff]: genrand_int32() >> 1
double genrand_real1();          // [0, 1]: genrand_int32() * (1.0 / 4294967295.0)

// Counts every draw since the last reset, so tests can check how many numbers a rule takes.
std::uint64_t genrandDrawCount();
void resetGenrandDrawCount();

} // namespace engine
