/*
 * Pins the generator's output for fixed seeds and checks that derived draws share its stream,
 * using one 32-bit number each. Seeding restarts the global sequence, so each block of checks
 * begins with it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using namespace engine;

// Values of the published reference implementation of MT19937.
TEST(Random, MatchesTheReferenceGenerator)
{
    init_genrand(5489);
    EXPECT_EQ(genrand_int32(), 3499211612u);
    EXPECT_EQ(genrand_int32(), 581869302u);
    EXPECT_EQ(genrand_int32(), 3890346734u);

    init_genrand(5489);
    for (int i = 1; i < 10000; ++i)
        genrand_int32();
    EXPECT_EQ(genrand_int32(), 4123659995u) << "the 10000th output, as the C++ standard fixes it";

    init_genrand(1);
    EXPECT_EQ(genrand_int32(), 1791095845u);
}

TEST(Random, DerivedDrawsUseOneNumberEach)
{
    init_genrand(5489);
    resetGenrandDrawCount();
    EXPECT_EQ(genrand_int31(), static_cast<std::int32_t>(3499211612u >> 1));
    EXPECT_DOUBLE_EQ(genrand_real1(), 581869302u * (1.0 / 4294967295.0));
    EXPECT_EQ(genrandDrawCount(), 2u);

    init_genrand(7);
    for (int i = 0; i < 1000; ++i) {
        const double fraction = genrand_real1();
        EXPECT_GE(fraction, 0.0);
        EXPECT_LE(fraction, 1.0);
        EXPECT_GE(genrand_int31(), 0);
    }
    // Seeding again does not reset the draw count: 2 draws from before plus 1000 rounds of 2 make
    // 2002.
    EXPECT_EQ(genrandDrawCount(), 2002u);
}
