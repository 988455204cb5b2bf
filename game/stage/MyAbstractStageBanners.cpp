// The timed animations of an attempt: the mission-start banner with the running hero, the miss
// caption, the caution slide and the three end banners. Each ends in the callback that moves the
// attempt on.
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/scene/Sprite.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyCautionLayer.h"

namespace {

using engine::Point;

engine::CallFunc* call(MyAbstractStageLayer* layer, void (MyAbstractStageLayer::*fn)())
{
    return engine::CallFunc::create(engine::Callback(layer, fn));
}

// Hides the node the action runs on.
engine::CallFunc* hideWhenDone(MyAbstractStageLayer* layer)
{
    return engine::CallFunc::create(engine::Callback(layer, &MyAbstractStageLayer::onCompleteAnimateInvisible));
}

} // namespace

void MyAbstractStageLayer::startMissionStartAnimation()
{
    const float W = windowSize.width;
    const float H = windowSize.height;
    const engine::Size label = missionStartLabel->getContentSize();

    // Pops up in the middle, stays, leaves through the top edge: 1.3 s to the callback.
    missionStartLabel->setOpacity(0);
    missionStartLabel->setScale(0);
    missionStartLabel->setPosition(missionStartPosition);
    missionStartLabel->setVisible(true);
    missionStartLabel->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, 1.0f)}),
        engine::DelayTime::create(0.7f),
        engine::EaseIn::create(engine::MoveTo::create(0.3f, Point(W / 2, H + label.height)), 2),
        call(this, &MyAbstractStageLayer::onCompleteAnimateMissionStart),
    }));

    hudLayer->setVisible(true);

    // The hero enters from the right, the two frames cross-fade in the middle, the second dashes out
    // to the left.
    const float y = missionStartPosition.y - label.height / 2 - 39 - label.height / 2;
    const float middleX = W / 2 + 30;
    runnerFrame1->setPosition(W + runnerFrame2->getContentSize().width / 2, y);
    runnerFrame2->setPosition(middleX, y);

    runnerFrame1->setOpacity(255);
    runnerFrame1->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, Point(middleX, y)),
        engine::FadeOut::create(0.7f),
        hideWhenDone(this),
    }));
    runnerFrame1->setVisible(true);

    runnerFrame2->setOpacity(0);
    runnerFrame2->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.3f),
        engine::FadeIn::create(0.7f),
        engine::MoveTo::create(0.3f, Point(-label.width / 2, y)),
        hideWhenDone(this),
    }));
    runnerFrame2->setVisible(true);
}

void MyAbstractStageLayer::showMiss(const engine::Point& point)
{
    missLabel->stopAllActions();
    missLabel->setPosition(point);
    missLabel->setOpacity(0);
    missLabel->setVisible(true);
    missLabel->runAction(engine::Sequence::create({
        engine::FadeIn::create(0.4f),
        engine::Spawn::create({engine::FadeOut::create(1.0f), engine::MoveBy::create(1.0f, Point(0, 40))}),
        hideWhenDone(this),
    }));
}

void MyAbstractStageLayer::slideCautionLayer()
{
    const float W = windowSize.width;
    const float y = contentOrigin.y + contentSize.height / 2;
    const float width = cautionLayer->getContentSize().width;

    // Enters from the right, stays centred, leaves to the left: 1.6 s.
    cautionLayer->stopAllActions();
    cautionLayer->setPosition(W, y);
    cautionLayer->startAnimation();
    cautionLayer->runAction(engine::Sequence::create({
        engine::EaseIn::create(engine::MoveTo::create(0.4f, Point((W - width) / 2, y)), 2),
        engine::DelayTime::create(0.8f),
        engine::EaseOut::create(engine::MoveTo::create(0.4f, Point(-width, y)), 2),
        call(this, &MyAbstractStageLayer::onCompleteAnimateCaughtInTrap),
    }));
    cautionLayer->setVisible(true);
}

void MyAbstractStageLayer::startCaughtAnimation()
{
    // Grows in over 0.8 s, then throbs four times: 3.2 s.
    caughtInTrapLabel->setOpacity(0);
    caughtInTrapLabel->setScale(0);
    caughtInTrapLabel->setVisible(true);
    caughtInTrapLabel->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::EaseIn::create(engine::ScaleTo::create(0.8f, 1.0f), 2),
                               engine::FadeIn::create(0.8f)}),
        engine::Repeat::create(
            engine::Sequence::create({engine::ScaleTo::create(0.3f, 0.9f), engine::ScaleTo::create(0.3f, 1.0f)}), 4),
        call(this, &MyAbstractStageLayer::onCompleteAnimateCaughtInTrapFinal),
    }));
}

void MyAbstractStageLayer::startTimeOverAnimation()
{
    // Wobbles while it grows, straightens, stays: 2.55 + 0.1 + 0.6 = 3.25 s.
    engine::FiniteTimeAction* wobble = engine::Sequence::create({
        engine::RotateBy::create(0.15f, -15),
        engine::Repeat::create(
            engine::Sequence::create({engine::RotateBy::create(0.3f, 30), engine::RotateBy::create(0.3f, -30)}), 4),
    });
    timeOverLabel->setScale(0);
    timeOverLabel->setOpacity(0);
    timeOverLabel->runAction(engine::Sequence::create({
        engine::Spawn::create({wobble, engine::ScaleTo::create(1.35f, 1.0f), engine::FadeIn::create(1.35f)}),
        engine::RotateTo::create(0.1f, 0),
        engine::DelayTime::create(0.6f),
        call(this, &MyAbstractStageLayer::onCompleteAnimateTimeOver),
    }));
    timeOverLabel->setVisible(true);
}

void MyAbstractStageLayer::startMissionCompleteAnimation()
{
    // Spins in over 0.8 s; its callback waits 1.0 s more before the attempt finishes.
    missionCompleteLabel->setOpacity(0);
    missionCompleteLabel->setScale(0);
    missionCompleteLabel->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::ScaleTo::create(0.8f, 1.0f), engine::FadeIn::create(0.8f),
                               engine::RotateBy::create(0.8f, 1800)}),
        call(this, &MyAbstractStageLayer::onCompleteAnimateMissionComplete),
    }));
    missionCompleteLabel->setVisible(true);
}
