// Stored settings found by fuzzing the reader against the writer: a key that begins with '#' was
// taken, written, and then read back at the next start as a comment, so its value was lost.
#include <gtest/gtest.h>

#include <string>

#include "draw_support.h"
#include "engine/app/UserDefault.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using FuzzRegressionUserDefault = EngineFixture;

TEST_F(FuzzRegressionUserDefault, AKeyReadBackAsACommentIsRefusedAndTheOthersSurviveARestart)
{
    drawtest::LogCapture log;
    UserDefault* settings = UserDefault::getInstance();
    settings->setFloatForKey("# stored settings", 1.5f);
    settings->setFloatForKey("volume#2", 0.25f);
    EXPECT_FALSE(settings->hasKey("# stored settings")) << "refused now rather than lost at the next start";
    EXPECT_EQ(log.countContaining("# stored settings"), 1u);
    ASSERT_TRUE(settings->flush());

    UserDefault::purge();
    settings = UserDefault::getInstance();
    EXPECT_FALSE(settings->hasKey("# stored settings"));
    EXPECT_EQ(settings->getFloatForKey("volume#2", 0), 0.25f) << "a '#' after the first character is plain text";
}

} // namespace
