#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/input/TouchTargets.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}

// The hero's speech box: one page of text at a time; a touch on the box turns to the next page, and
// after the last page the completion handler is called. The handler's target (the stage layer that
// owns this box) is not retained.
class MySpeakLayer : public engine::Layer, public engine::TouchTargetSource {
public:
    static MySpeakLayer* create(const engine::Callback& completeHandler);
    template <class T>
    static MySpeakLayer* create(T* target, void (T::*handler)())
    {
        return create(target && handler ? engine::Callback(target, handler) : engine::Callback());
    }
    ~MySpeakLayer() override;
    using engine::Layer::init;
    bool init(const engine::Callback& completeHandler);

    // The box takes a touch (the next page) while it speaks and no page is turning.
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    void initialize();
    void clear();
    void setTouchEnabledLayer(bool enabled) { touchEnabledLayer = enabled; }
    void addString(const char* text);
    bool start();
    bool next();
    void onChangeNextString();
    void onCompleteAnimateNext();

    bool onTouchBegan(engine::Touch* touch) override;

    // --- inspection ---
    int getPageIndex() const { return pageIndex; }
    const std::vector<std::string>& getPages() const { return pages; }
    bool isSpeaking() const { return speaking; }
    bool isTurningPage() const { return turningPage; }
    bool isTouchEnabledLayer() const { return touchEnabledLayer; }
    engine::Label* getTextLabel() const { return textLabel; }
    engine::Sprite* getNextMarker() const { return nextMarker; }

protected:
    MySpeakLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    void blinkNextMarker();
    void hideNextMarker();

    engine::Sprite* nextMarker = nullptr;
    engine::Label* textLabel = nullptr;
    int pageIndex = 0;
    std::vector<std::string> pages;
    engine::Callback completeHandler;
    bool speaking = false;
    bool turningPage = false;
    bool touchEnabledLayer = true;
};
