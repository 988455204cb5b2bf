#include <gtest/gtest.h>

#include "engine/jni/JniHelper.h"

using namespace engine;

// Without the library's load hook having run (desktop, tests) every lookup fails plainly.
TEST(JniHelperWithoutVm, LookupsFailWithoutCrashing)
{
    ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "org/quibo/framework/JniInterface", "gc", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(JniHelper::newJavaString(nullptr, "text"), nullptr);
    EXPECT_EQ(JniHelper::toStdString(nullptr, nullptr), "");
}
