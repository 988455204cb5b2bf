#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

// Replaces the running scene by fading to a colour over the first half of the duration and from it to
// the new scene over the second half. Halfway, the colour covers the screen fully.
// The outgoing scene is the director's running scene when the transition is created. It keeps
// running under the cover until halfway; there it gets onExit and the incoming scene onEnter. When
// the duration is over the director runs the incoming scene, which then gets
// onEnterTransitionDidFinish. New touches are ignored while the transition runs.
// Use: director->replaceScene(TransitionFade::create(1.0f, next)).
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
    void switchScenes();
    void finish();

    Scene* inScene = nullptr;   // retained
    Scene* outScene = nullptr;  // retained
    LayerColor* cover = nullptr;
    float duration = 0;
    double elapsed = 0;
    bool switched = false;
    bool finished = false;
    ColorRGB8 color;
};

} // namespace engine
