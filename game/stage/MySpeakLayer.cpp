/*
 * Shows queued texts one page at a time and reports when the last one has been read. Pages are
 * added first, then start shows the first page, and each accepted touch leads to next, which
 * either fades to the following page or calls the completion handler. The flags speaking and
 * turningPage close the box to touches before the start, during a page change and after the end.
 */
#include "game/stage/MySpeakLayer.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kSoundPage = "sound/cursor33.ogg";
constexpr float kFontSize = 24;
const engine::Size kTextArea(285, 205);
const engine::Point kTextOrigin(201, 49);
const engine::ColorRGB8 kTextColour(105, 131, 137);

} // namespace

MySpeakLayer* MySpeakLayer::create(const engine::Callback& completeHandler)
{
    return engine::createAutoreleased<MySpeakLayer>(completeHandler);
}

MySpeakLayer::~MySpeakLayer()
{
    engine::releaseAndClear(nextMarker);
    engine::releaseAndClear(textLabel);
}

bool MySpeakLayer::init(const engine::Callback& handler)
{
    if (!Layer::init())
        return false;
    if (handler.isSet())
        completeHandler = handler;

    engine::Sprite* background = engine::Sprite::create("image/main_speak_quibo_background.png");
    nextMarker = engine::Sprite::create("image/main_speak_next.png");
    textLabel = engine::Label::create("", "", kFontSize, kTextArea, engine::TextHAlignment::Left,
                                      engine::TextVAlignment::Top);
    if (!background || !nextMarker || !textLabel)
        return false;
    nextMarker->retain();
    textLabel->retain();

    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(0, 0);
    // The background's size becomes the box's size, and this is the area in which a touch counts.
    setContentSize(background->getContentSize());
    // Scaling the box grows and shrinks it about its centre.
    setAnchorPoint(engine::Point(0.5f, 0.5f));

    const float markerWidth = nextMarker->getContentSize().width;
    nextMarker->setPosition(447 + markerWidth / 2, 17 + markerWidth / 2);

    textLabel->setAnchorPoint(engine::Point(0, 0));
    textLabel->setPosition(kTextOrigin);
    textLabel->setColor(kTextColour);

    addChild(background);
    addChild(nextMarker);
    addChild(textLabel);

    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

// Resets the reading state and reopens the box to touches, but keeps the queued pages; clear is
// what drops them.
void MySpeakLayer::initialize()
{
    pageIndex = 0;
    speaking = false;
    turningPage = false;
    touchEnabledLayer = true;
}

void MySpeakLayer::clear()
{
    pages.clear();
    pageIndex = 0;
}

void MySpeakLayer::addString(const char* text)
{
    // A null text is ignored, while an empty one still becomes a page.
    if (text)
        pages.emplace_back(text);
}

void MySpeakLayer::blinkNextMarker()
{
    // Starting from transparent lets the first fade-in run its full range; one blink takes 1 s.
    nextMarker->setOpacity(0);
    nextMarker->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f)})));
}

void MySpeakLayer::hideNextMarker()
{
    nextMarker->setVisible(false);
    nextMarker->stopAllActions();
}

bool MySpeakLayer::start()
{
    pageIndex = 0;
    // Without pages nothing starts, and the speaking flag stays as it was.
    if (pages.empty())
        return false;
    textLabel->setString(pages[0]);
    blinkNextMarker();
    speaking = true;
    return true;
}

// Returns true while another page follows and false once the last one is done. With two pages the
// first call finds 0 + 1 < 2 and fades over; the second finds 1 + 1 < 2 false and finishes.
bool MySpeakLayer::next()
{
    if (pageIndex + 1 < static_cast<int>(pages.size())) {
        // Stays set for the 0.5 s of the fade, during which onTouchBegan refuses touches, so a
        // quick second tap cannot start an overlapping fade.
        turningPage = true;
        hideNextMarker();
        // The page index moves on only in the callback after 0.2 s, when the old text is
        // invisible, so the text never changes in plain view.
        textLabel->runAction(engine::Sequence::create({
            engine::FadeOut::create(0.2f),
            engine::CallFunc::create(engine::Callback(this, &MySpeakLayer::onChangeNextString)),
            engine::FadeIn::create(0.3f),
            engine::CallFunc::create(engine::Callback(this, &MySpeakLayer::onCompleteAnimateNext)),
        }));
        return true;
    }

    hideNextMarker();
    // The handler may hide or even rebuild the box; keep this one alive until the call is over.
    retain();
    // The handler runs while speaking is still true; text and flag are cleared only after it
    // returns.
    completeHandler();
    textLabel->setString("");
    speaking = false;
    // Has to come after the last use of a member, since it may destroy the box.
    release();
    return false;
}

void MySpeakLayer::onChangeNextString()
{
    // Checked again because clear may have emptied the pages during the fade-out.
    if (pageIndex + 1 < static_cast<int>(pages.size())) {
        pageIndex += 1;
        textLabel->setString(pages[pageIndex]);
    }
}

void MySpeakLayer::onCompleteAnimateNext()
{
    turningPage = false;
    // Index 0 with no pages fails this test, so the marker stays hidden if the pages were cleared
    // during the fade.
    if (pageIndex < static_cast<int>(pages.size())) {
        nextMarker->setVisible(true);
        blinkNextMarker();
    } else {
        hideNextMarker();
    }
}

void MySpeakLayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const
{
    // Mirrors the conditions of onTouchBegan; a change to one belongs in the other too.
    if (speaking && !turningPage && touchEnabledLayer && isTouchEnabled())
        targets.push_back(engine::TouchTarget{engine::worldBox(this)});
}

bool MySpeakLayer::onTouchBegan(engine::Touch* touch)
{
    if (!touch || !speaking || turningPage || !touchEnabledLayer)
        return false;
    if (getBoundingBox().containsPoint(touch->getLocation())) {
        engine::AudioEngine::getInstance()->playEffect(kSoundPage);
        // No member may be used after this call, because the handler can have let go of the box.
        next();
    }
    // The touch is not claimed, even when it has turned a page.
    return false;
}
