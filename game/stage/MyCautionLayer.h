#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The warning banner that slides across the room after a trap when a life is left: a caption with a
// turning warning lamp above it. Its content size is the caption's; the lamp stands above that box.
class MyCautionLayer : public engine::Layer {
public:
    static MyCautionLayer* create();
    ~MyCautionLayer() override;
    bool init() override;

    // The beam narrows to a line and widens again every 0.4 s, forever.
    void startAnimation();
    void stopAnimation();

    engine::Sprite* getCautionLight() const { return cautionLight; }

protected:
    MyCautionLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    engine::Sprite* cautionLamp = nullptr;
    engine::Sprite* cautionLight = nullptr;
    engine::Sprite* cautionCaption = nullptr;
};
