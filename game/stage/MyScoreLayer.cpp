/*
 * Shows the points and combo count of one taken jewel and is reused for the next one. The labels
 * are built once; each setScore call replaces their text, drops whatever fade is still running and
 * starts a new one. The fade of the points ends in a callback that hides the whole layer, so that
 * fade decides how long the pop-up lasts.
 */
#include "game/stage/MyScoreLayer.h"

#include <string>
#include <vector>

#include "engine/actions/Sequence.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kNumbers = "image/main_number_score.png";
constexpr int kGlyphWidth = 18;
constexpr int kGlyphHeight = 23;

// Fade in over 0.4 s, stay 0.5 s, fade out over 1.0 s (1.9 s in all), then `then` when given.
engine::Sequence* popUp(engine::FiniteTimeAction* then = nullptr)
{
    std::vector<engine::FiniteTimeAction*> steps{
        engine::FadeIn::create(0.4f), engine::DelayTime::create(0.5f), engine::FadeOut::create(1.0f)};
    if (then)
        steps.push_back(then);
    return engine::Sequence::createWithArray(steps);
}

} // namespace

MyScoreLayer* MyScoreLayer::create()
{
    return engine::createAutoreleased<MyScoreLayer>();
}

MyScoreLayer::~MyScoreLayer()
{
    engine::releaseAndClear(comboCaption);
    engine::releaseAndClear(comboNumber);
    engine::releaseAndClear(pointsNumber);
}

bool MyScoreLayer::init()
{
    if (!Layer::init())
        return false;
    setAnchorPoint(engine::Point(0, 0));

    // The character '+' is the first glyph of the strip and the others follow by character code,
    // so '0' is glyph 5. The text given here serves for measuring the height.
    pointsNumber = engine::LabelAtlas::create("+000000", kNumbers, kGlyphWidth, kGlyphHeight, '+');
    comboCaption = engine::Sprite::create("image/main_label_combo.png");
    comboNumber = engine::LabelAtlas::create("0", kNumbers, kGlyphWidth, kGlyphHeight, '+');
    if (!pointsNumber || !comboCaption || !comboNumber)
        return false;
    pointsNumber->retain();
    comboCaption->retain();
    comboNumber->retain();

    // The points sit centred on the layer's position, the combo line one line above them.
    const float pointsHeight = pointsNumber->getContentSize().height;
    pointsNumber->setAnchorPoint(engine::Point(0.5f, 0.5f));
    pointsNumber->setPosition(0, pointsHeight / 2);
    // A points label 23 high puts the combo line at 32.
    const float lineY = pointsHeight + 9;

    const engine::Size caption = comboCaption->getContentSize();
    // The left edge of the caption lands at x = -22.
    comboCaption->setPosition(caption.width / 2 - 22, caption.height / 2 + lineY);
    // Anchored at its right edge, the number ends at x = -26, 4 points before the caption, and
    // grows to the left when it gains a digit.
    comboNumber->setAnchorPoint(engine::Point(1, 0));
    comboNumber->setPosition(-26, lineY);

    addChild(pointsNumber);
    addChild(comboCaption);
    addChild(comboNumber);
    return true;
}

void MyScoreLayer::setScore(int combo, int points)
{
    // A combo of 1 or less shows the points alone; setScore(3, 200) shows "3" and "+200".
    const bool showCombo = combo > 1;
    comboNumber->setString(showCombo ? std::to_string(combo) : std::string());
    pointsNumber->setString("+" + std::to_string(points));

    engine::Node* const comboLine[] = {comboNumber, comboCaption};
    for (engine::Node* part : comboLine) {
        // Stopped even when the line is to be hidden, so that no earlier fade goes on changing its
        // opacity.
        part->stopAllActions();
        if (showCombo) {
            part->setOpacity(0);
            part->runAction(popUp());
        }
        part->setVisible(showCombo);
    }

    // This also drops the hiding callback of the previous pop-up. With a second jewel 1.0 s after
    // the first, that callback would otherwise hide the new pop-up after 0.9 s.
    pointsNumber->stopAllActions();
    pointsNumber->setOpacity(0);
    // The callback hangs on the points because they fade on every call, while the combo line may
    // stay idle.
    pointsNumber->runAction(
        popUp(engine::CallFunc::create(engine::Callback(this, &MyScoreLayer::onCompleteAnimateInvisible))));
    setVisible(true);
}

void MyScoreLayer::onCompleteAnimateInvisible()
{
    setVisible(false);
}
