/*
 * Lays out a caption with a running clock to its right and rewrites the digits on each update. The
 * layout is measured once in init, from the text for zero seconds, and is not redone afterwards.
 */
#include "game/stage/MyTimeLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kGap = 20;   // between the caption and the digits

} // namespace

MyTimeLayer* MyTimeLayer::create()
{
    return engine::createAutoreleased<MyTimeLayer>();
}

MyTimeLayer::~MyTimeLayer()
{
    engine::releaseAndClear(timeCaption);
    engine::releaseAndClear(timeNumber);
}

bool MyTimeLayer::init()
{
    if (!Layer::init())
        return false;

    timeCaption = engine::Sprite::create("image/main_label_time.png");
    // Counting from '.', the glyph range takes in the digits and ':' as well, which covers what
    // formatTime writes.
    timeNumber = engine::LabelAtlas::create("", "image/main_number_time.png", 30, 32, '.');
    if (!timeCaption || !timeNumber)
        return false;
    timeCaption->retain();
    timeNumber->retain();
    // Must come before the measuring below: "00:00.000" has nine glyphs of width 30, so the layer
    // reserves 270 for the digits.
    updateTime(0);

    const engine::Size caption = timeCaption->getContentSize();
    const engine::Size number = timeNumber->getContentSize();
    const float height = std::max(caption.height, number.height);
    setContentSize(engine::Size(caption.width + kGap + number.width, height));

    timeCaption->setPosition(caption.width / 2, height / 2);
    addChild(timeCaption);
    // Anchoring at the right edge keeps the last digit in place.
    timeNumber->setAnchorPoint(engine::Point(1, 0.5f));
    timeNumber->setPosition(caption.width + kGap + number.width, height / 2);
    addChild(timeNumber);
    return true;
}

// Cuts off fractions instead of rounding: 83.5 gives 83 whole seconds and 83500 % 1000 = 500,
// hence "01:23.500". Minutes do not roll over into hours, so 6000 gives "100:00.000".
std::string MyTimeLayer::formatTime(float seconds)
{
    const int whole = static_cast<int>(seconds);
    const float millisFloat = seconds * 1000.0f;
    const int millis = static_cast<int>(millisFloat) % 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%03d", whole / 60, whole % 60, millis);
    return text;
}

void MyTimeLayer::updateTime(float seconds)
{
    timeNumber->setString(formatTime(seconds));
}
