#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class ClippingNode;
class DrawNode;
}

// A timer bar that empties over a given time by shrinking horizontally. The filling (`barLayer`) is
// shown through a clipping node whose stencil, a rectangle as large as the bar, is scaled down
// from 1 to 0 as the run goes on. Direction 0 keeps the left end in place, direction 1 the right end.
// A run that has gone its whole time shows the bar empty.
class AUIHorizontalBar : public engine::LayerColor {
public:
    using engine::LayerColor::initWithColor;

    static AUIHorizontalBar* create(const engine::Size& size, const engine::ColorRGBA8& color);
    ~AUIHorizontalBar() override;

    bool initWithColor(const engine::Size& size, const engine::ColorRGBA8& barColor);
    bool initClippingNode(const engine::Size& size);

    // An invalid size is ignored; otherwise the bar, its filling, the clipper and the stencil follow.
    void setContentSize(const engine::Size& size) override;
    void update(float dt) override;

    // 0: the left end stays, 1: the right end stays; other values answer false.
    bool setAnimationDirection(int direction);
    int getAnimationDirection() const { return direction; }

    // Starts a run of `duration` seconds, from a full bar unless `reset` is false. A duration of 0
    // or below answers false and changes nothing.
    bool start(float duration);
    bool start(float duration, bool reset);
    void pause();
    void resume();
    void stop();

    float getEalpseTime() const { return runElapsed; }
    float getAnimationTime() const { return animationTime; }
    // Moves the run on (or back) by `seconds`, within 0 .. the run's duration.
    void addEalpseTime(float seconds);

    bool isAnimating() const { return running; }
    bool isPaused() const { return paused; }
    engine::LayerColor* getBarLayer() const { return barLayer; }
    engine::ClippingNode* getClipper() const { return clipper; }
    engine::DrawNode* getStencil() const { return stencil; }
    // The part of the bar still filled, in the bar's own space.
    engine::Rect getFilledRect() const;

protected:
    AUIHorizontalBar() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);
    // Shared by the plain and the gradient bar: the bar's own layer, size check and clipping.
    bool initWithBarLayer(const engine::Size& size, engine::LayerColor* layer);

private:
    void drawStencil(const engine::Size& size);
    void placeStencil();
    void setFilledFraction(float fraction);

    engine::LayerColor* barLayer = nullptr;
    engine::ClippingNode* clipper = nullptr;
    engine::DrawNode* stencil = nullptr;
    int direction = 0;
    float animationTime = 0;
    float runElapsed = 0;
    // A run is in progress. (Node::running, whether the node is on stage, is a different thing.)
    bool running = false;
    bool paused = false;
};
