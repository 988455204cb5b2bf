// The sound player that asks the Java host's SoundPlayer to play, through the JNI helper.
#include "platform/android/HostAudioEngine.h"

#include <jni.h>

#include <algorithm>

#include "engine/jni/JniHelper.h"
#include "engine/resources/FileUtils.h"

namespace {

// Turns each sound request of the game into one static call on the Java class named here. The
// public methods update the few fields kept on this side, then go through a callHost helper, which
// looks the method up, runs a lambda that makes the call, and cleans up after it. Nothing comes
// back from Java, so the music flags, volumes and effect ids record what was asked for, not what
// is heard.
constexpr const char* kSoundPlayer = "org/quibo/framework/SoundPlayer";

float clampVolume(float volume)
{
    // NaN is the one value unequal to itself, and std::clamp would hand it back unchanged.
    // Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    return volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;   // NaN is silence
}

// Calls SoundPlayer.method(signature) with `pass` handing the arguments over; strings it makes are
// its to delete.
template <typename Pass>
void callHost(const char* method, const char* signature, Pass pass)
{
    engine::JniMethodInfo info;
    // The signature must match the Java declaration exactly, or the lookup fails and the call is
    // dropped.
    if (!engine::JniHelper::getStaticMethodInfo(info, kSoundPlayer, method, signature))
        return;
    // The lambda runs before callHost returns, so callers may capture their arguments by
    // reference.
    pass(info);
    // A Java exception left pending would make most later JNI calls on this thread invalid.
    if (info.env->ExceptionCheck())
        info.env->ExceptionClear();   // a failing player loses a sound, never the game
    info.env->DeleteLocalRef(info.classID);
}

void callHost(const char* method)
{
    callHost(method, "()V", [](engine::JniMethodInfo& info) { info.env->CallStaticVoidMethod(info.classID, info.methodID); });
}

void callHostWithFloat(const char* method, float value)
{
    callHost(method, "(F)V", [value](engine::JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jfloat>(value));
    });
}

void callHostWithInt(const char* method, int value)
{
    callHost(method, "(I)V", [value](engine::JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(value));
    });
}

// The asset's path in the host's asset directory, as a new Java string.
jstring assetPath(JNIEnv* env, const std::string& file)
{
    return engine::JniHelper::newJavaString(env, engine::FileUtils::getInstance()->fullPathForFilename(file).c_str());
}

void callHostWithFile(const char* method, const std::string& file)
{
    callHost(method, "(Ljava/lang/String;)V", [&file](engine::JniMethodInfo& info) {
        const jstring path = assetPath(info.env, file);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, path);
        // Deleting a local reference is allowed even while an exception from the call above is
        // pending.
        info.env->DeleteLocalRef(path);
    });
}

} // namespace

void HostAudioEngine::preloadBackgroundMusic(const std::string& file)
{
    callHostWithFile("preloadMusic", file);
}

void HostAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // Set before the call and whatever its outcome; new music also ends a pause of the old.
    musicPlaying = true;
    musicPaused = false;
    callHost("playMusic", "(Ljava/lang/String;Z)V", [&file, loop](engine::JniMethodInfo& info) {
        const jstring path = assetPath(info.env, file);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, path, loop ? JNI_TRUE : JNI_FALSE);
        info.env->DeleteLocalRef(path);
    });
}

// The release flag is ignored: both values send the same stopMusic.
void HostAudioEngine::stopBackgroundMusic(bool)
{
    musicPlaying = false;
    musicPaused = false;
    callHost("stopMusic");
}

void HostAudioEngine::pauseBackgroundMusic()
{
    if (!musicPlaying)
        return;
    musicPaused = true;
    callHost("pauseMusic");
}

void HostAudioEngine::resumeBackgroundMusic()
{
    // Only paused music resumes, so a resume after a stop never reaches the host.
    if (!musicPlaying || !musicPaused)
        return;
    musicPaused = false;
    callHost("resumeMusic");
}

void HostAudioEngine::setBackgroundMusicVolume(float volume)
{
    // The clamped value is both stored and sent, so setting 1.5 reads back as 1.
    musicVolume = clampVolume(volume);
    callHostWithFloat("setMusicVolume", musicVolume);
}

void HostAudioEngine::preloadEffect(const std::string& file)
{
    callHostWithFile("preloadEffect", file);
}

unsigned HostAudioEngine::playEffect(const std::string& file, bool loop)
{
    // Ids count up from 1, and one is used up even when the host plays nothing.
    const unsigned id = nextEffectId++;
    callHost("playEffect", "(ILjava/lang/String;Z)V", [&file, loop, id](engine::JniMethodInfo& info) {
        const jstring path = assetPath(info.env, file);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(id), path,
                                       loop ? JNI_TRUE : JNI_FALSE);
        info.env->DeleteLocalRef(path);
    });
    return id;
}

void HostAudioEngine::stopEffect(unsigned id)
{
    // The same cast as in playEffect, so the host sees the number it was given there.
    callHostWithInt("stopEffect", static_cast<int>(id));
}

void HostAudioEngine::pauseAllEffects()
{
    callHost("pauseAllEffects");
}

void HostAudioEngine::resumeAllEffects()
{
    callHost("resumeAllEffects");
}

void HostAudioEngine::stopAllEffects()
{
    callHost("stopAllEffects");
}

void HostAudioEngine::unloadEffect(const std::string& file)
{
    callHostWithFile("unloadEffect", file);
}

void HostAudioEngine::setEffectsVolume(float volume)
{
    effectsVolume = clampVolume(volume);
    callHostWithFloat("setEffectsVolume", effectsVolume);
}
