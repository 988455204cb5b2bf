#pragma once

#include "engine/platform/Application.h"
#include "framework/AScene.h"

namespace engine {
class Ref;
}

class MyAbstractStageLayer;

// The play scene: holds one room at a time, starts its attempts, lets the room run them and takes
// over when the room reports the end. This part covers what a room asks of its scene (its number,
// whether this is the first attempt since the room select, the end of an attempt, the pause button
// with the leave-room question); the result screen and the room catalogue grow here.
class SceneMain : public AScene {
public:
    enum Mode {
        MODE_PLAYING = 6,        // the room runs on its own until it reports the end
        MODE_RESULT = 7,         // the attempt is over
        MODE_LEAVE_DIALOG = 12,  // the leave-room question is open
    };
    static constexpr int kSceneIndex = 3;
    static constexpr int kParameterStageNo = 0;
    static constexpr int kDialogLeaveRoom = 6;

    static SceneMain* create();
    static SceneMain* scene() { return create(); }
    ~SceneMain() override;

    bool onCreate(int previousSceneIndex, const ASceneParameter& parameter) override;
    void onHide(int nextSceneIndex) override;
    void onUpdate(int mode, float dt) override;
    void onResponseDialogCode(int mode, int dialogId, int result) override;

    // --- for the room ---
    int getStageNo() const { return stageNo; }
    bool isFirstStage() const { return firstStage; }
    // Called by the room once, when an attempt is over.
    void onMissionFinished();
    // The room's pause button.
    void onMenuPause(engine::Ref* sender);

    // Pauses the room and asks whether to go back to the title.
    void confirmBackToTitle();

    // Makes `room` the current room (retained, added at z 1), replacing and releasing the previous one.
    void setRoomLayer(MyAbstractStageLayer* room);
    MyAbstractStageLayer* getRoomLayer() const { return roomLayer; }

protected:
    SceneMain() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    int modeBeforeDialog = 4;
    engine::LanguageType language = engine::Application::getCurrentLanguage();
    int stageNo = 0;
    MyAbstractStageLayer* roomLayer = nullptr;
    bool firstStage = true;
};
