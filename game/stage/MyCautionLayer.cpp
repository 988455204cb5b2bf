/*
 * Stacks a caption, a lamp and a light beam into one banner and flashes the beam by scaling it.
 * init builds the sprites and must succeed before startAnimation or stopAnimation is called, as
 * both use the beam directly.
 */
#include "game/stage/MyCautionLayer.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/ScaleActions.h"
#include "engine/scene/Sprite.h"

MyCautionLayer* MyCautionLayer::create()
{
    return engine::createAutoreleased<MyCautionLayer>();
}

MyCautionLayer::~MyCautionLayer()
{
    engine::releaseAndClear(cautionLamp);
    engine::releaseAndClear(cautionLight);
    engine::releaseAndClear(cautionCaption);
}

bool MyCautionLayer::init()
{
    if (!Layer::init())
        return false;

    cautionCaption = engine::Sprite::create("image/main_label_caution.png");
    cautionLamp = engine::Sprite::create("image/main_patlite_on.png");
    cautionLight = engine::Sprite::create("image/main_patlite_light.png");
    if (!cautionCaption || !cautionLamp || !cautionLight)
        return false;
    cautionCaption->retain();
    cautionLamp->retain();
    cautionLight->retain();

    const engine::Size caption = cautionCaption->getContentSize();
    cautionCaption->setPosition(caption.width / 2, caption.height / 2);
    addChild(cautionCaption);
    setContentSize(caption);

    // Half the lamp's height is added because the position is its centre: a caption 60 high and a
    // lamp 40 high give 60 + 17 + 20 = 97, leaving a gap of 17.
    cautionLamp->setPosition(caption.width / 2, caption.height + 17 + cautionLamp->getContentSize().height / 2);
    addChild(cautionLamp);
    cautionLight->setPosition(caption.width / 2, caption.height + 24 + cautionLight->getContentSize().height / 2);
    addChild(cautionLight);
    return true;
}

void MyCautionLayer::startAnimation()
{
    // Only the horizontal scale changes; the vertical one stays at 1.
    cautionLight->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 0, 1), engine::ScaleTo::create(0.2f, 1, 1)})));
}

void MyCautionLayer::stopAnimation()
{
    // The beam keeps the width it had at this moment, and a later startAnimation narrows it from
    // there.
    cautionLight->stopAllActions();
}
