#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

// Replaces the running scene by fading to a colour over the first half of the duration and from it to
// the new scene over the second half. Halfway, the colour covers the screen fully.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming);
    static TransitionFade* create(float duration, Scene* incoming, const ColorRGB8& color);
    ~TransitionFade() override;
    bool initWithDuration(float duration, Scene* incoming, const ColorRGB8& color);

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene; }
    Scene* getOutScene() const { return outScene; }
    float getDuration() const { return duration; }
    // Opacity of the colour cover now (0 at start, 255 halfway, 0 at the end).
    std::uint8_t getCoverOpacity() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) override;

private:
    void finish();

    Scene* inScene = nullptr;   // retained
    Scene* outScene = nullptr;  // retained
    LayerColor* cover = nullptr;
    float duration = 0;
    double elapsed = 0;
    bool switched = false;
    ColorRGB8 color;
};

} // namespace engine
