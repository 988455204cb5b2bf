#include "engine/core/Random.h"

#include <atomic>
#include <random>

namespace engine {

namespace {

// std::mt19937 is the reference MT19937: the same seeding (init_genrand) and the same tempered
// output, and its default seed 5489 is the reference's default too.
std::mt19937& generator()
{
    static std::mt19937 mt;
    return mt;
}

std::atomic<std::uint64_t> draws{0};

} // namespace

void init_genrand(std::uint32_t seed)
{
    generator().seed(seed);
}

std::uint32_t genrand_int32()
{
    ++draws;
    return static_cast<std::uint32_t>(generator()());
}

std::int32_t genrand_int31()
{
    return static_cast<std::int32_t>(genrand_int32() >> 1);
}

double genrand_real1()
{
    return genrand_int32() * (1.0 / 4294967295.0);
}

std::uint64_t genrandDrawCount()
{
    return draws.load();
}

void resetGenrandDrawCount()
{
    draws = 0;
}

} // namespace engine
