#pragma once

// Small helpers shared by the widget tests: a handler target that counts calls, a touch delegate
// that records what reaches it, and fixture images of known size.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/scene/Node.h"
#include "framework/ui/AUIBaseButton.h"

namespace uitest {

// A handler target: counts the calls and remembers the sender. Sets *destroyed when it dies, so a
// test can see whether a button still keeps it alive.
class HandlerProbe : public engine::Node {
public:
    static HandlerProbe* create(bool* destroyed = nullptr)
    {
        HandlerProbe* probe = engine::createAutoreleased<HandlerProbe>();
        probe->destroyedFlag = destroyed;
        return probe;
    }
    ~HandlerProbe() override
    {
        if (destroyedFlag != nullptr)
            *destroyedFlag = true;
    }

    void onPressed(AUIBaseButton* sender)
    {
        ++pressedCalls;
        lastSender = sender;
    }
    void onPressedUp(AUIBaseButton* sender)
    {
        ++pressedUpCalls;
        lastSender = sender;
    }

    int pressedCalls = 0;
    int pressedUpCalls = 0;
    AUIBaseButton* lastSender = nullptr;

private:
    bool* destroyedFlag = nullptr;
};

// A targeted delegate that claims every touch offered to it: what a button declines arrives here
// when it is registered after the button (a higher priority number).
class TouchRecorder : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch* touch) override
    {
        began.push_back(touch->getID());
        return true;
    }
    void onTouchEnded(engine::Touch* touch) override { ended.push_back(touch->getID()); }

    std::vector<int> began;
    std::vector<int> ended;
};

// Writes an opaque PNG of the given size and answers its path.
inline std::string writeImage(const std::string& path, int width, int height,
                              std::uint8_t r = 200, std::uint8_t g = 80, std::uint8_t b = 40)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) {
        rgba.push_back(r);
        rgba.push_back(g);
        rgba.push_back(b);
        rgba.push_back(255);
    }
    engine::encodePng(path, width, height, rgba);
    return path;
}

// A touch made by hand, for calling a button's callbacks with an id the dispatcher would never
// hand it.
struct LooseTouch {
    explicit LooseTouch(int id, const engine::Point& at = engine::Point()) : touch(new engine::Touch(id, at)) {}
    ~LooseTouch() { touch->release(); }
    LooseTouch(const LooseTouch&) = delete;
    LooseTouch& operator=(const LooseTouch&) = delete;
    engine::Touch* touch;
};

} // namespace uitest
