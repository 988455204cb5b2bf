/*
 * Keeps one shared record of screen geometry and host values, written and read from different
 * threads. Most accessors hold the settings lock just long enough to copy a value in or out, while
 * the atomic fields can be read without it. The game screen size is derived, so a change of aspect
 * rate or design size recomputes it under the same lock. Bar heights stay in real pixels and are
 * converted when read, so they follow a later change of the screen scale.
 */
#include "framework/app/AppSetting.h"

#include "framework/thread/ASynchronized.h"

AppSetting* AppSetting::sharedSetting()
{
    // Built on the first call, which C++ makes safe when threads race to be first, and kept until
    // the process ends.
    static AppSetting setting;
    return &setting;
}

AppSetting::AppSetting() = default;

AppSetting::~AppSetting() = default;

void AppSetting::restoreDefaults()
{
    {
        ASynchronized guard(settingsLock);
        statusBarHeight = 0;
        adBannerHeight = 0;
        gameScreenAspectRate = 0.5625f;
        designScreenSize = engine::Size(720, 960);
        // Needs the aspect rate and design size set just above; it gives 0.5625 × 960 = 540 by
        // 960.
        recomputeGameScreenSize();
        gameScreenOrigin = engine::Point();
        screenScale = AScale();
        visibleOrigin = engine::Point();
        visibleSize = engine::Size();
        visibleDebugInformation = false;
        osVersion = 0;
        installedFacebook = false;
        firstSceneIndex = -1;
    }
    // These are atomics, so they are reset without the lock.
    enableGameCenter = false;
    canPostLineFlag = false;
    framesPerSecond = 60;
}

// The height is always the full design height and only the width follows the rate: a design height
// of 1280 at 0.5625 gives 720 by 1280.
void AppSetting::recomputeGameScreenSize()
{
    gameScreenSize = engine::Size(gameScreenAspectRate * designScreenSize.height, designScreenSize.height);
}

// The range checks are written so that NaN is refused too.

bool AppSetting::setStatusBarHeight(float pixels)
{
    // Any comparison with NaN is false, so the negated test refuses it where a plain pixels < 0
    // would let it in. A height of 0 is accepted.
    if (!(pixels >= 0))
        return false;
    ASynchronized guard(settingsLock);
    statusBarHeight = pixels;
    return true;
}

float AppSetting::getStatusBarHeight() const
{
    ASynchronized guard(settingsLock);
    // 48 pixels at a y scale of 0.5 answer 24 points. The scale is (0, 0) until setScreenScale
    // succeeds, so the answer is 0 before that.
    return statusBarHeight * screenScale.getScaleY();
}

float AppSetting::getStatusBarHeightInReal() const
{
    ASynchronized guard(settingsLock);
    return statusBarHeight;
}

bool AppSetting::setAdBannerHeight(float pixels)
{
    if (!(pixels > 0))
        return false;
    ASynchronized guard(settingsLock);
    adBannerHeight = pixels;
    return true;
}

float AppSetting::getAdBannerHeight() const
{
    ASynchronized guard(settingsLock);
    // Both factors are read under one lock, so the height and the scale belong to the same moment.
    return adBannerHeight * screenScale.getScaleY();
}

float AppSetting::getAdBannerHeightInReal() const
{
    ASynchronized guard(settingsLock);
    return adBannerHeight;
}

bool AppSetting::setGameScreenAspectRate(float widthOverHeight)
{
    if (!(widthOverHeight > 0))
        return false;
    ASynchronized guard(settingsLock);
    gameScreenAspectRate = widthOverHeight;
    // Done before the lock is let go, so no reader can get the new rate and then the old size.
    recomputeGameScreenSize();
    return true;
}

float AppSetting::getGameScreenAspectRate() const
{
    ASynchronized guard(settingsLock);
    return gameScreenAspectRate;
}

bool AppSetting::setDesignScreenSize(const engine::Size& size)
{
    if (!(size.width > 0 && size.height > 0))
        return false;
    ASynchronized guard(settingsLock);
    designScreenSize = size;
    recomputeGameScreenSize();
    return true;
}

engine::Size AppSetting::getDesignScreenSize() const
{
    ASynchronized guard(settingsLock);
    // The copy is made before the guard's destructor unlocks, so a caller never sees a
    // half-written size.
    return designScreenSize;
}

engine::Size AppSetting::getGameScreenSize() const
{
    ASynchronized guard(settingsLock);
    return gameScreenSize;
}

// Takes any point, since a negative x is legitimate when the game screen is wider than the visible
// area.
void AppSetting::setGameScreenOrigin(const engine::Point& origin)
{
    ASynchronized guard(settingsLock);
    gameScreenOrigin = origin;
}

engine::Point AppSetting::getGameScreenOrigin() const
{
    ASynchronized guard(settingsLock);
    return gameScreenOrigin;
}

bool AppSetting::setScreenScale(float x, float y)
{
    // One bad factor refuses the pair, so x and y never come from different calls.
    if (!(x > 0 && y > 0))
        return false;
    ASynchronized guard(settingsLock);
    screenScale.setScale(x, y);
    return true;
}

AScale AppSetting::getScreenScale() const
{
    ASynchronized guard(settingsLock);
    return screenScale;
}

void AppSetting::setVisibleOrigin(const engine::Point& origin)
{
    ASynchronized guard(settingsLock);
    visibleOrigin = origin;
}

engine::Point AppSetting::getVisibleOrigin() const
{
    ASynchronized guard(settingsLock);
    return visibleOrigin;
}

void AppSetting::getVisibleOrigin(engine::Point& origin) const
{
    // Goes through the getter that returns a copy, so the lock is already free when the caller's
    // point is written.
    origin = getVisibleOrigin();
}

void AppSetting::setVisibleSize(const engine::Size& size)
{
    ASynchronized guard(settingsLock);
    visibleSize = size;
}

engine::Size AppSetting::getVisibleSize() const
{
    ASynchronized guard(settingsLock);
    return visibleSize;
}

void AppSetting::getVisibleSize(engine::Size& size) const
{
    size = getVisibleSize();
}

bool AppSetting::setFirstSceneIndex(int index)
{
    // 0 is a valid index; -1 is kept for "not set yet" and cannot be stored through here.
    if (index < 0)
        return false;
    ASynchronized guard(settingsLock);
    firstSceneIndex = index;
    return true;
}

int AppSetting::getFirstSceneIndex() const
{
    // Answers -1 until an index has been set. The field is atomic, so no lock is needed.
    return firstSceneIndex;
}

bool AppSetting::setFramesPerSecond(int fps)
{
    // Both limits are included: 10 and 60 are taken, 9 and 61 refused. AApplication divides by
    // this value at launch, so 0 must never get in.
    if (fps < 10 || fps > 60)
        return false;
    framesPerSecond = fps;
    return true;
}

int AppSetting::getFramesPerSecond() const
{
    return framesPerSecond;
}

void AppSetting::setVisibleDebugInformation(bool visible)
{
    ASynchronized guard(settingsLock);
    visibleDebugInformation = visible;
}

bool AppSetting::isVisibleDebugInformation() const
{
    return false;
}

void AppSetting::setEnableGameCenter(bool enable)
{
    // A single atomic word that no other field depends on, so it is written without the lock.
    enableGameCenter = enable;
}

bool AppSetting::isEnableGameCenter() const
{
    return enableGameCenter;
}

void AppSetting::setCanPostLine(bool can)
{
    canPostLineFlag = can;
}

bool AppSetting::canPostLine() const
{
    return false;
}

bool AppSetting::canPostFacebook() const
{
    return false;
}

bool AppSetting::isSkipLogo() const
{
    return false;
}

// The value is stored unchecked and read back through getVersion; it is 0 until the host sets it.
void AppSetting::setOsVersion(int version)
{
    ASynchronized guard(settingsLock);
    osVersion = version;
}

int AppSetting::getVersion() const
{
    ASynchronized guard(settingsLock);
    return osVersion;
}

void AppSetting::setInstalledFacebook(bool installed)
{
    ASynchronized guard(settingsLock);
    installedFacebook = installed;
}

bool AppSetting::isInstalledFacebook() const
{
    ASynchronized guard(settingsLock);
    return installedFacebook;
}
