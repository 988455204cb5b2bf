#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

// A node the size of the window, placed by its lower left corner, that can take touches (one by one
// or all at once) and the back and menu keys while it is running.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority; }
    void setSwallowsTouches(bool swallows);   // one-by-one mode; on by default
    // Registers with the touch dispatcher according to the mode; called on entering when enabled.
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    bool touchEnabled = false;
    TouchMode touchMode = TouchMode::AllAtOnce;
    int touchPriority = 0;
    bool swallowsTouches = true;
    bool keypadEnabled = false;
};

// A layer filled with one colour (alpha is the node's opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const ColorRGBA8& color);
    static LayerColor* create(const ColorRGBA8& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const ColorRGBA8& color);
    virtual bool initWithColor(const ColorRGBA8& color, float width, float height);
    void changeWidthAndHeight(float width, float height);

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;
};

// A layer shaded from one colour to another along a direction (default: downwards, start at the top).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const ColorRGBA8& start, const ColorRGBA8& end);
    static LayerGradient* create(const ColorRGBA8& start, const ColorRGBA8& end, const Point& direction);
    using LayerColor::initWithColor;   // the one-colour forms stay available
    bool initWithColor(const ColorRGBA8& start, const ColorRGBA8& end, const Point& direction);

    void setStartColor(const ColorRGB8& c) { startColor.r = c.r; startColor.g = c.g; startColor.b = c.b; }
    void setEndColor(const ColorRGB8& c) { endColor.r = c.r; endColor.g = c.g; endColor.b = c.b; }
    void setStartOpacity(std::uint8_t o) { startColor.a = o; }
    void setEndOpacity(std::uint8_t o) { endColor.a = o; }
    void setVector(const Point& direction_) { direction = direction_; }
    const ColorRGBA8& getStartColor() const { return startColor; }
    const ColorRGBA8& getEndColor() const { return endColor; }
    const Point& getVector() const { return direction; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

private:
    ColorRGBA8 startColor, endColor;
    Point direction{0, -1};
};

} // namespace engine
