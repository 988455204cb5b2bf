#pragma once

#include <functional>

class ASceneParameter;

// What a scene asks of the manager that keeps it: the index and parameter of the scene change under
// way, scene changes, and host requests stamped with the current index. The scene manager implements
// it; a scene holds the one sharedListener() answers, so a scene needs to know nothing of its manager.
class ISceneRequestListener {
public:
    // The scene manager singleton.
    static ISceneRequestListener* sharedListener();

    virtual ~ISceneRequestListener();
    virtual int getCurrentIndex() const = 0;
    // A copy of the parameter that travels to the next scene; const, so that a write meant for the
    // parameter (getSceneParameter().add) fails to compile instead of changing the copy.
    virtual const ASceneParameter getSceneParameter() const = 0;
    // Runs `edit` on the travelling parameter under the manager's scene lock.
    virtual void editSceneParameter(const std::function<void(ASceneParameter&)>& edit) = 0;
    virtual bool isTransitioning() const = 0;
    virtual void changeScene(int sceneIndex) = 0;
    virtual void requesetEvent(int eventCode, int waitMode, int nextMode) = 0;
    virtual void showAlertDialog(int dialogId, const char* title, const char* message, const char* firstButton,
                                 const char* secondButton) = 0;
};
