#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class LabelAtlas;
class Sprite;
}

// The clock of a room: a caption and the time left as mm:ss.mmm.
class MyTimeLayer : public engine::Layer {
public:
    static MyTimeLayer* create();
    ~MyTimeLayer() override;
    bool init() override;

    void updateTime(float seconds);
    // The text the clock shows for `seconds`.
    static std::string formatTime(float seconds);

    engine::LabelAtlas* getTimeNumber() const { return timeNumber; }

protected:
    MyTimeLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    engine::Sprite* timeCaption = nullptr;
    engine::LabelAtlas* timeNumber = nullptr;
};
