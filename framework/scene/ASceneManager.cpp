/*
 * Runs the change from one scene to the next and passes traffic between scenes and the host. A
 * change tells the old scene to hide, has the scene table build the new one, adjusts the banners,
 * lets the table show it and then records it as current. Outgoing requests carry the current
 * index, and event and dialog answers are delivered when that index still matches. These paths
 * share the scene lock, which is recursive, so a handler that runs under it can call back into the
 * manager on the same thread.
 */
#include "framework/scene/ASceneManager.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "framework/host/AConnector.h"
#include "framework/scene/AScene.h"
#include "framework/thread/ASynchronized.h"
#include "framework/scene/ISceneChangeListener.h"
#include "framework/scene/SceneLogo.h"

namespace {

// When the old and the new scene disagree on showing a banner: hide it when the old one showed it,
// otherwise show it only if the new scene leaves room for it.
template <class Show, class Hide>
void applyBannerRule(bool oldShows, bool newShows, bool newUses, Show show, Hide hide)
{
    // Equal wishes need no call, so a banner shown by both scenes stays up undisturbed. With old
    // false, new true and no room in the layout, neither function is called.
    if (oldShows == newShows)
        return;
    if (oldShows)
        hide();
    else if (newUses)
        show();
}

// Holds a counted reference for a scope: a scene's answer handler may change the scene, which makes the
// manager release it while the handler still runs.
class KeepAlive {
public:
    // The scene must not be null, so the answer handlers test currentScene before they build one
    // of these.
    explicit KeepAlive(AScene* scene_) : scene(scene_) { scene->retain(); }
    ~KeepAlive() { scene->release(); }
    // A copy would release the scene a second time without having retained it.
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;
    AScene* operator->() const { return scene; }

private:
    AScene* scene;
};

} // namespace

// --- AutoTransitionSceneFlag ---

ASceneManager::AutoTransitionSceneFlag::AutoTransitionSceneFlag(ASceneManager* manager_) : manager(manager_)
{
    manager->setTransition(true);
}

// Being a destructor, this clears the flag on each way out of a scene change, early returns
// included.
ASceneManager::AutoTransitionSceneFlag::~AutoTransitionSceneFlag()
{
    manager->setTransition(false);
}

// --- the manager ---

ASceneManager* ASceneManager::sharedManager()
{
    // Built on the first call and destroyed at program exit; the language makes this first
    // construction thread-safe.
    static ASceneManager manager;
    return &manager;
}

// Scenes reach the manager through this interface function, so they need not include the manager's
// header.
ISceneRequestListener* ISceneRequestListener::sharedListener()
{
    return ASceneManager::sharedManager();
}

// Taking the connector here also makes it outlive the manager (it finishes construction first).
ASceneManager::ASceneManager() : connector(AConnector::sharedConnector())
{
    connector->setCustomEventResponseListener(this);
}

ASceneManager::~ASceneManager()
{
    // Unregisters only itself: a listener that has since taken its place stays registered.
    if (connector->getCustomEventResponseListener() == this)
        connector->setCustomEventResponseListener(nullptr);
    engine::releaseAndClear(currentScene);
}

void ASceneManager::setSceneChangeListener(ISceneChangeListener* listener)
{
    ASynchronized guard(listenerLock);
    // Deletes the previous table under the lock, so a thread that is changing scenes with it
    // finishes first.
    sceneChangeListener.reset(listener);
}

void ASceneManager::releaseSceneChangeListener(ISceneChangeListener* listener)
{
    ASynchronized guard(listenerLock);
    if (listener && sceneChangeListener.get() == listener)
        sceneChangeListener.reset();
}

// The scene is dropped without its onHide. The inner block lets go of the scene lock before the
// other two locks are taken.
void ASceneManager::reset()
{
    {
        ASynchronized guard(sceneLock);
        engine::releaseAndClear(currentScene);
        currentIndex = -1;
        sceneParameter.removeAll();
    }
    setSceneChangeListener(nullptr);
    setTransition(false);
}

int ASceneManager::getCurrentIndex() const
{
    ASynchronized guard(sceneLock);
    return currentIndex;
}

// The returned copy is built before the guard is destroyed, so no other thread can edit the bag
// halfway through the copying.
const ASceneParameter ASceneManager::getSceneParameter() const
{
    ASynchronized guard(sceneLock);
    return sceneParameter;
}

void ASceneManager::editSceneParameter(const std::function<void(ASceneParameter&)>& edit)
{
    ASynchronized guard(sceneLock);
    // The reference is meant for the duration of the callback; keeping it would allow access
    // without the lock.
    edit(sceneParameter);
}

bool ASceneManager::isTransitioning() const
{
    // Needs the transition lock alone, so a caller on another thread gets its answer at once
    // instead of waiting for a long scene change to give up the scene lock.
    ASynchronized guard(transitionLock);
    return transitioning;
}

void ASceneManager::setTransition(bool transitioning_)
{
    ASynchronized guard(transitionLock);
    transitioning = transitioning_;
}

// --- scene changes ---

void ASceneManager::changeScene(int sceneIndex)
{
    ASynchronized guard(sceneLock);
    // Declared after the scene guard and so destroyed before it: the flag is down again by the
    // time another thread can enter.
    AutoTransitionSceneFlag flag(this);

    // The listener lock stays held so that no other thread deletes the table while it builds and
    // shows the scene (the scene lock is taken first, as everywhere).
    ASynchronized listenerGuard(listenerLock);
    ISceneChangeListener* const listener = sceneChangeListener.get();
    if (!listener)
        return;
    // The old scene hides before the new one is built, so values it adds to the parameter here are
    // there when the table builds its successor.
    if (currentScene)
        currentScene->onHide(sceneIndex);

    AScene* const newScene = listener->onCreateScene(sceneIndex);
    if (!newScene)
        return;

    // Must run while currentScene is still the old scene, since the rule compares the two.
    swapAdBanners(currentScene, newScene);
    // Emptied only after the new scene has been built; clearing earlier would lose what the old
    // scene left for it.
    sceneParameter.removeAll();
    listener->onChangeSecne(newScene, sceneIndex, currentIndex);

    // The index changes after the table's two calls, so both still see the index of the scene
    // being left. Going from 2 to 5, onChangeSecne receives 5 and 2.
    currentIndex = sceneIndex;
    engine::assignRetained(currentScene, newScene);
}

void ASceneManager::swapAdBanners(AScene* oldScene, AScene* newScene)
{
    // Without an old scene the banner counts as not shown, so a first scene that wants it and has
    // room for it gets a show call.
    applyBannerRule(
        oldScene && oldScene->isDefaultShowAdBannerTop(), newScene->isDefaultShowAdBannerTop(),
        newScene->useAdBannerTop(), [this] { connector->showAdTop(); }, [this] { connector->hideAdTop(); });
    applyBannerRule(
        oldScene && oldScene->isDefaultShowAdBannerBottom(), newScene->isDefaultShowAdBannerBottom(),
        newScene->useAdBannerBottom(), [this] { connector->showAdBottom(); },
        [this] { connector->hideAdBottom(); });
}

// Bypasses the scene table, so the logo can run before a table is set; banners and parameter are
// left alone.
void ASceneManager::runSceneLogo()
{
    ASynchronized guard(sceneLock);
    AutoTransitionSceneFlag flag(this);

    SceneLogo* const logo = SceneLogo::create();
    if (!logo) {
        engine::log("The logo scene could not be created");
        return;
    }
    engine::assignRetained(currentScene, static_cast<AScene*>(logo));
    // Requests from the logo are stamped -1, and their answers match this same value.
    currentIndex = -1;
    replaceScene(logo);
}

void ASceneManager::replaceScene(engine::Scene* scene)
{
    if (!scene)
        return;
    engine::Director* const director = engine::Director::getInstance();
    // A scene can be queued without running yet; it too has to be replaced, as runWithScene is for
    // starting with none.
    if (director->getRunningScene() || director->getNextScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

// --- banners asked by the host ---

bool ASceneManager::useCurrentSceneAdBannerTop() const
{
    ASynchronized guard(sceneLock);
    return currentScene && currentScene->useAdBannerTop();
}

bool ASceneManager::useCurrentSceneAdBannerBottom() const
{
    ASynchronized guard(sceneLock);
    return currentScene && currentScene->useAdBannerBottom();
}

// --- requests ---

void ASceneManager::requesetEvent(int eventCode, int waitMode, int nextMode)
{
    // The lock keeps a scene change on another thread from altering the index while the request is
    // being stamped.
    ASynchronized guard(sceneLock);
    connector->requestEvent(currentIndex, eventCode, waitMode, nextMode);
}

void ASceneManager::showAlertDialog(int dialogId, const char* title, const char* message,
                                    const char* firstButton, const char* secondButton)
{
    ASynchronized guard(sceneLock);
    connector->showAlertDialog(currentIndex, dialogId, title, message, firstButton, secondButton);
}

// --- answers ---

void ASceneManager::onReceiveResponse(int sceneIndex, int eventCode, int waitMode, int nextMode, int result)
{
    ASynchronized guard(sceneLock);
    // A request sent by scene 3 and answered when scene 5 is current is dropped here. If scene 3
    // was left and opened again the index matches, and the scene's own wait-mode check decides.
    if (!currentScene || sceneIndex != currentIndex)
        return;
    // Declared after the guard, so the reference is given back while the scene lock is still held.
    const KeepAlive scene(currentScene);
    scene->responseCode(eventCode, waitMode, nextMode, result);
}

void ASceneManager::onReceiveDialogResponse(int sceneIndex, int dialogId, int result)
{
    ASynchronized guard(sceneLock);
    if (!currentScene || sceneIndex != currentIndex)
        return;
    const KeepAlive scene(currentScene);
    // A dialog answer carries no mode, so the scene gets the mode it is in when the answer
    // arrives.
    scene->onResponseDialogCode(scene->getCurrentMode(), dialogId, result);
}

// Exit answers bring no scene index and go to whichever scene is current.
void ASceneManager::onExitDone()
{
    ASynchronized guard(sceneLock);
    if (!currentScene)
        return;
    const KeepAlive scene(currentScene);
    scene->exitProcessed(true);
}

void ASceneManager::onExitCancel()
{
    ASynchronized guard(sceneLock);
    if (!currentScene)
        return;
    const KeepAlive scene(currentScene);
    scene->exitProcessed(false);
}
