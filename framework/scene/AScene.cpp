/*
 * Base for game scenes: it sets up the usable screen area, runs a mode-driven update loop and
 * forwards requests to the connector or the scene manager. init() prepares geometry and the menu
 * layer before calling the subclass's onCreate(). A mode change is stored in nextMode and takes
 * effect at the next update(). Host answers are checked against nextMode before they reach the
 * subclass, so one meant for a mode the scene has left is ignored.
 */
#include "framework/scene/AScene.h"

#include "engine/scene/Layer.h"
#include "framework/host/AConnector.h"
#include "framework/scene/ASceneParameter.h"
#include "framework/app/AppSetting.h"
#include "framework/scene/ISceneRequestListener.h"

AScene::AScene() : sceneManager(ISceneRequestListener::sharedListener()), settings(AppSetting::sharedSetting())
{
}

AScene::~AScene()
{
    // The destructor also runs for a scene whose init() failed before the layer was attached, so
    // the release has to cope with having none.
    releaseSystemMenuHandlerLayer();
}

bool AScene::init()
{
    if (!engine::Scene::init())
        return false;

    // Must come before onCreate(), which may already lay out content with the valid size and
    // origin.
    computeValidGameContent();

    attachSystemMenuHandlerLayer();

    if (!onCreate(sceneManager->getCurrentIndex(), sceneManager->getSceneParameter()))
        return false;
    // Any negative mode left after onCreate() is brought to the single value -1.
    if (nextMode < 0)
        nextMode = -1;
    // Scheduled last, so a scene whose onCreate() failed is not scheduled for updates here.
    scheduleUpdate();
    return true;
}

// Takes the banners the subclass reserves and the status bar off the screen height. With a height
// of 960, both banners at 100 and a status bar of 20, the content is 740 high and starts 100 above
// the screen origin. Only the bottom banner moves the origin; the top banner and the status bar
// just shorten the area.
void AScene::computeValidGameContent()
{
    const float banner = settings->getAdBannerHeight();
    const float statusBar = settings->getStatusBarHeight();
    const float bottom = useAdBannerBottom() ? banner : 0;
    const float top = useAdBannerTop() ? banner : 0;
    const engine::Size screen = settings->getGameScreenSize();
    const engine::Point origin = settings->getGameScreenOrigin();

    validGameContentSize = engine::Size(screen.width, screen.height - top - bottom - statusBar);
    validGameContentOrigin = engine::Point(origin.x, origin.y + bottom);
}

void AScene::update(float dt)
{
    // The mode is fixed for the whole frame here, so a setNextMode() made inside onUpdate() shows
    // up as the current mode only in the next frame.
    currentMode = nextMode;
    onUpdate(currentMode, dt);
    engine::Scene::update(dt);
}

// --- default behaviour ---

void AScene::onResponseCode(int /*eventCode*/, int /*waitMode*/, int answerNextMode, int result)
{
    // Only a result of 1 moves the scene on. A negative answer mode is refused by setNextMode(),
    // which leaves the scene where it is.
    if (result == 1)
        setNextMode(answerNextMode);
}

void AScene::onResponseDialogCode(int /*mode*/, int /*dialogId*/, int /*result*/) {}
bool AScene::useAdBannerTop() { return false; }
bool AScene::useAdBannerBottom() { return false; }
bool AScene::isDefaultShowAdBannerTop() { return true; }
bool AScene::isDefaultShowAdBannerBottom() { return true; }
void AScene::onExitDone(int /*mode*/) {}
void AScene::onExitCancel(int /*mode*/) {}
void AScene::onBackPressed(int /*mode*/) {}
void AScene::onMenuPressed(int /*mode*/) {}

// --- modes ---

bool AScene::setNextMode(int mode)
{
    // A refused mode leaves any change already pending untouched.
    if (mode < 0)
        return false;
    nextMode = mode;
    return true;
}

bool AScene::isTransitionMode() const
{
    // True from a setNextMode() with a different mode until the next update() adopts it, and also
    // while the scene manager is changing scenes.
    return currentMode != nextMode || sceneManager->isTransitioning();
}

// --- geometry ---

engine::Size AScene::getBackgroundContentSize() const
{
    return settings->getDesignScreenSize();
}

void AScene::fitContentGeometryWithValidGameContent(engine::Layer* layer) const
{
    if (!layer)
        return;
    if (layer->isIgnoreAnchorPointForPosition()) {
        layer->setContentSize(validGameContentSize);
        layer->setPosition(0, validGameContentOrigin.y);
        return;
    }
    const engine::Point anchor = layer->getAnchorPointInPoints();
    layer->setContentSize(validGameContentSize);
    layer->setPosition(anchor.x, validGameContentOrigin.y + anchor.y);
}

// --- scene changes and host requests ---

void AScene::changeScene(int sceneIndex)
{
    sceneManager->changeScene(sceneIndex);
}

void AScene::showAdTop() { AConnector::sharedConnector()->showAdTop(); }
void AScene::hideAdTop() { AConnector::sharedConnector()->hideAdTop(); }
void AScene::showAdBottom() { AConnector::sharedConnector()->showAdBottom(); }
void AScene::hideAdBottom() { AConnector::sharedConnector()->hideAdBottom(); }

bool AScene::sendGAEvent(const char* category, const char* action, const char* label, int value)
{
    return AConnector::sharedConnector()->sendGAEvent(category, action, label, value);
}

void AScene::postScore(const char* leaderboardId, int score)
{
    AConnector::sharedConnector()->postScore(leaderboardId, score);
}

void AScene::postScore(const char* leaderboardId, float score, int formatValue)
{
    AConnector::sharedConnector()->postScore(leaderboardId, score, formatValue);
}

void AScene::showLeaderboard(const char* leaderboardId)
{
    AConnector::sharedConnector()->showLeaderboard(leaderboardId);
}

void AScene::requestExit()
{
    AConnector::sharedConnector()->requestExit();
}

void AScene::requestEvent(int eventCode, int waitMode, int modeAfterAnswer)
{
    // Goes through the scene manager because the connector's request needs a scene index, which
    // this call does not carry. Alert dialogs take the same route.
    sceneManager->requesetEvent(eventCode, waitMode, modeAfterAnswer);
}

void AScene::showAlertDialog(int dialogId, const char* title, const char* message, const char* firstButton,
                             const char* secondButton)
{
    sceneManager->showAlertDialog(dialogId, title, message, firstButton, secondButton);
}

// --- answers ---

void AScene::responseCode(int eventCode, int waitMode, int answerNextMode, int result)
{
    // Compared with the pending mode, not the current one, so a change made earlier in this frame
    // already counts. For a request with wait mode 3, an answer is dropped once nextMode is 5; if
    // it is still 3, a result of 1 with answer mode 4 makes 4 the next mode by default.
    if (waitMode != nextMode)
        return;
    onResponseCode(eventCode, waitMode, answerNextMode, result);
}

void AScene::exitProcessed(bool done)
{
    // Exit answers are not filtered by mode; the handler receives the current mode and can decide
    // for itself.
    if (done)
        onExitDone(currentMode);
    else
        onExitCancel(currentMode);
}
