// Native methods of org.quibo.framework.BaseGameActivity: settings the host hands over (before the
// game starts, or later) and what it asks while it lays out its ad views. They run on the host's main
// thread and reach AppSetting and ASceneManager under their locks. Each ignores its first two
// arguments, so the host may declare them static or not.

#include <jni.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "game/scene/MySceneIndex.h"
#include "platform/android/MyGameRunner.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setFramesPerSecond(JNIEnv*, jobject, jint fps)
{
    if (!AppSetting::sharedSetting()->setFramesPerSecond(fps))
        engine::log("setFramesPerSecond(%d): only 10 to 60 are taken", static_cast<int>(fps));
}

JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setAdBannerHeight(JNIEnv*, jobject, jfloat pixels)
{
    // A height that is not a number would pass every comparison the setting makes.
    if (!std::isfinite(pixels) || !AppSetting::sharedSetting()->setAdBannerHeight(pixels))
        engine::log("setAdBannerHeight(%g): refused, the banner height stays", static_cast<double>(pixels));
}

JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setOsVersion(JNIEnv*, jobject, jint version)
{
    AppSetting::sharedSetting()->setOsVersion(version);
}

// Only a scene the game has can come first; the game's own settings name the title again at launch.
JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setFirstSceneIndex(JNIEnv*, jobject, jint index)
{
    if (index < SCENE_INDEX_TITLE || index > SCENE_INDEX_MAIN || !AppSetting::sharedSetting()->setFirstSceneIndex(index))
        engine::log("setFirstSceneIndex(%d): there is no such scene; refused", static_cast<int>(index));
}

JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setEnableGameCenter(JNIEnv*, jobject, jboolean enable)
{
    AppSetting::sharedSetting()->setEnableGameCenter(enable != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setInstalledFacebook(JNIEnv*, jobject,
                                                                                     jboolean installed)
{
    AppSetting::sharedSetting()->setInstalledFacebook(installed != JNI_FALSE);
}

// Where the host copied the package's assets, and where the game keeps its data; both before the game
// starts. A null directory counts as none.
JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setAssetDirectory(JNIEnv* env, jobject,
                                                                                  jstring directory)
{
    MyGameRunner::shared().setAssetDirectory(engine::JniHelper::toStdString(env, directory));
}

JNIEXPORT void JNICALL Java_org_quibo_framework_BaseGameActivity_setDataDirectory(JNIEnv* env, jobject,
                                                                                 jstring directory)
{
    MyGameRunner::shared().setDataDirectory(engine::JniHelper::toStdString(env, directory));
}

JNIEXPORT jint JNICALL Java_org_quibo_framework_BaseGameActivity_getCurrentSceneIndex(JNIEnv*, jobject)
{
    return ASceneManager::sharedManager()->getCurrentIndex();
}

JNIEXPORT jfloat JNICALL Java_org_quibo_framework_BaseGameActivity_getScaleOnGameLayerX(JNIEnv*, jobject)
{
    return AppSetting::sharedSetting()->getScreenScale().getScaleX();
}

JNIEXPORT jfloat JNICALL Java_org_quibo_framework_BaseGameActivity_getScaleOnGameLayerY(JNIEnv*, jobject)
{
    return AppSetting::sharedSetting()->getScreenScale().getScaleY();
}

JNIEXPORT jboolean JNICALL Java_org_quibo_framework_BaseGameActivity_useCurrentSceneAdBannerTop(JNIEnv*, jobject)
{
    return ASceneManager::sharedManager()->useCurrentSceneAdBannerTop() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_quibo_framework_BaseGameActivity_useCurrentSceneAdBannerBottom(JNIEnv*, jobject)
{
    return ASceneManager::sharedManager()->useCurrentSceneAdBannerBottom() ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
