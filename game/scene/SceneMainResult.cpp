// The play scene's result screen: how it is built once, shown after every attempt, and hidden
// again when the next attempt starts.

#include <string>
#include <vector>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/host/AConnector.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "framework/app/AppSetting.h"
#include "game/scene/MyGameLinks.h"
#include "game/result/MyResultManager.h"
#include "game/result/ResultSheet.h"
#include "game/room/MyStageCatalogue.h"
#include "game/scene/SceneMain.h"
#include "game/stage/GameEvents.h"
#include "game/stage/MyAbstractStageLayer.h"

namespace {

constexpr int kResultZ = 2;   // above the room
constexpr int kHeaderZ = 10;  // above everything
// These distances run downwards from the top edge of the game area. Each names where the top of an
// element sits, so the code subtracts the element's height, or half of it, to reach the point it
// positions.
constexpr float kBannerTopIncomplete = 91;
constexpr float kBannerTop = 119;
constexpr float kStarsTop = 182;
constexpr float kFiguresTop = 240;
constexpr float kLabelRight = 266;   // from the game area's left edge
constexpr float kNumberRight = 80;   // from the game area's right edge
constexpr float kRowGap = 9;
constexpr float kBestGap = 29;
constexpr float kMenuMargin = 10;
constexpr float kNavigationSide = 7;
constexpr float kNavigationBottom = 8;
constexpr float kNextAboveRetry = 13;
// Length of one half of a loop: a full wobble or pulse takes 0.6 seconds, a full blink 0.8.
constexpr float kPulseSeconds = 0.3f;
constexpr float kBlinkSeconds = 0.4f;

// The caller ends up owning one reference of its own, so the member that stores the sprite stays
// valid whatever its parent does. A null from a failed load is passed on, and the builders check
// for it.
engine::Sprite* retainedSprite(const char* file)
{
    engine::Sprite* const sprite = engine::Sprite::create(file);
    if (sprite)
        sprite->retain();
    return sprite;
}

// The same picture is passed for both image arguments. The item comes back without an extra
// reference, so the caller has to put it in a menu or retain it, and has to check for null.
engine::MenuItemImage* item(const char* file, const engine::Callback& handler)
{
    return engine::MenuItemImage::create(file, file, handler);
}

// A number-atlas label sized from eight glyphs, right-aligned on its position, shown empty.
engine::LabelAtlas* retainedNumber(const engine::Point& rightBottom)
{
    engine::LabelAtlas* const number =
        engine::LabelAtlas::create("00000000", "image/main_number_result_score.png", 23, 30, '+');
    if (!number)
        return nullptr;
    number->retain();
    number->setAnchorPoint(engine::Point(1, 0));
    number->setPosition(rightBottom);
    number->setString("");
    return number;
}

// The angles are absolute targets, not steps. A banner that hideResult stopped in mid-swing
// therefore joins the same swing between -10 and 10 degrees next time instead of drifting further
// round.
engine::Action* wobble()
{
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::EaseInOut::create(engine::RotateTo::create(kPulseSeconds, -10), 2),
                                  engine::EaseInOut::create(engine::RotateTo::create(kPulseSeconds, 10), 2)}));
}

// Absolute scales for the same reason as in wobble: repeated attempts cannot make the banner grow
// or shrink bit by bit.
engine::Action* pulse()
{
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, 0.95f), engine::ScaleTo::create(kPulseSeconds, 1.05f)}));
}

// Stopping this can leave the node at any opacity between 0 and 255, so whoever stops it must also
// set the opacity back, as hideResult does.
engine::Action* blink()
{
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds)}));
}

} // namespace

// --- building ---

bool SceneMain::buildResultLayer()
{
    const engine::Size background = getBackgroundContentSize();
    // y grows upwards, so the builders get the upper edge of the game area and subtract from it.
    // The horizontal centre is taken from the whole background instead.
    const float top = gameOrigin.y + gameSize.height;
    const float cx = background.width / 2;

    engine::assignRetained(resultLayer,
                           engine::LayerColor::create(engine::ColorRGBA8(0, 0, 0, 160), background.width,
                                                      background.height));
    if (!resultLayer)
        return false;
    resultLayer->setPosition(0, 0);
    resultLayer->setVisible(false);
    addChild(resultLayer, kResultZ);

    goodBackground = retainedSprite("image/main_result_goog_background.png");
    badBackground = retainedSprite("image/main_result_bad_background.png");
    if (!goodBackground || !badBackground)
        return false;
    // Both backdrops lie on the same spot with the lower left corner as anchor; showOutcome makes
    // exactly one of them visible. They are added before the banners and figures so that those are
    // drawn over them.
    for (engine::Sprite* backdrop : {goodBackground, badBackground}) {
        backdrop->setAnchorPoint(engine::Point(0, 0));
        backdrop->setPosition(0, 0);
        resultLayer->addChild(backdrop);
    }
    // The builders attach their nodes to resultLayer, so it has to exist by now. The first one to
    // fail ends the chain and the later ones are not run.
    return buildBanners(top, cx) && buildFigures(top) && buildShareMenu(top) && buildNavigationMenu();
}

bool SceneMain::buildBanners(float top, float cx)
{
    incompleteBanner = retainedSprite("image/main_label_result_mission_incomplete.png");
    perfectBanner = retainedSprite("image/main_label_result_perfect.png");
    clearBanner = retainedSprite("image/main_label_result_mission_clear.png");
    timeOverBanner = retainedSprite("image/main_label_result_time_over.png");
    if (!incompleteBanner || !perfectBanner || !clearBanner || !timeOverBanner)
        return false;
    // The sprite is placed by its centre, hence the half height. A banner 60 high gets its centre
    // 91 + 30 = 121 below the top, which puts its upper edge at 91.
    incompleteBanner->setPosition(cx, top - kBannerTopIncomplete - incompleteBanner->getContentSize().height / 2);
    resultLayer->addChild(incompleteBanner);
    for (engine::Sprite* banner : {perfectBanner, clearBanner, timeOverBanner}) {
        banner->setPosition(cx, top - kBannerTop - banner->getContentSize().height / 2);
        resultLayer->addChild(banner);
    }

    engine::assignRetained(starBar, AUIRatingHorizontalBar::create("image/main_result_star_on.png",
                                                                   "image/main_result_star_off.png", ResultSheet::kMaxStars, 5));
    if (!starBar)
        return false;
    // The bar is placed by its lower left corner, unlike the banners, so half the leftover width
    // goes to its left and its full height comes off y.
    const engine::Size bar = starBar->getContentSize();
    starBar->setPosition((getBackgroundContentSize().width - bar.width) / 2, top - kStarsTop - bar.height);
    resultLayer->addChild(starBar);
    return true;
}

// Five rows from the top down, each a caption and a number right-aligned on their own x and sharing
// the bottom line of the row.
bool SceneMain::buildFigures(float top)
{
    // The pointer to a member pointer lets the loop below store each new label straight into the
    // scene's field.
    struct Row {
        float gap;
        const char* caption;
        engine::LabelAtlas** number;
    };
    // The order here is the order on the screen, and a row's gap is the space above it. The best
    // score gets the wider gap, which sets it apart from the sum above.
    const Row rows[] = {
        {0, "image/main_label_result_score.png", &scoreNumber},
        {kRowGap, "image/main_label_result_time_bonus.png", &timeBonusNumber},
        {kRowGap, "image/main_label_result_life_bonus.png", &lifeBonusNumber},
        {kRowGap, "image/main_label_result_total.png", &totalNumber},
        {kBestGap, "image/main_label_result_best.png", &bestNumber},
    };
    const float labelX = gameOrigin.x + kLabelRight;
    const float numberX = gameOrigin.x + gameSize.width - kNumberRight;
    float y = top - kFiguresTop;
    // y always holds the bottom line of the last finished row. With captions 30 high the five rows
    // end at 270, 309, 348, 387 and 446 below the top: 240 + 30 for the first, 9 + 30 more for
    // each of the next three, then 29 + 30.
    for (const Row& row : rows) {
        y -= row.gap;
        engine::Sprite* const caption = engine::Sprite::create(row.caption);
        if (!caption)
            return false;
        const float height = caption->getContentSize().height;
        caption->setAnchorPoint(engine::Point(1, 0));
        caption->setPosition(labelX, y - height);
        resultLayer->addChild(caption);
        y -= height;

        *row.number = retainedNumber(engine::Point(numberX, y));
        if (!*row.number)
            return false;
        resultLayer->addChild(*row.number);
    }
    return true;
}

// Game Feat in the upper left corner; the sharing buttons leftwards from the upper right corner.
bool SceneMain::buildShareMenu(float top)
{
    gameFeatItem = item("image/main_button_gamefeat.png", engine::Callback(this, &SceneMain::onMenuGameFeat));
    twitterItem = item("image/main_button_twitter.png", engine::Callback(this, &SceneMain::onMenuTwitter));
    if (!gameFeatItem || !twitterItem)
        return false;
    // The first entry ends up furthest right. Facebook and Line join only when the settings allow
    // posting there, and the row closes up without them.
    std::vector<engine::MenuItem*> sharing = {twitterItem};
    if (settings->canPostFacebook())
        sharing.push_back(item("image/main_button_facebook.png", engine::Callback(this, &SceneMain::onMenuFacebook)));
    if (settings->canPostLine())
        sharing.push_back(item("image/main_button_line.png", engine::Callback(this, &SceneMain::onMenuLine)));

    const engine::Size featSize = gameFeatItem->getContentSize();
    gameFeatItem->setPosition(featSize.width / 2 + kMenuMargin, top - kMenuMargin - featSize.height / 2);
    float x = visibleSize.width - kMenuMargin;
    std::vector<engine::MenuItem*> items = {gameFeatItem};
    // The optional buttons were pushed without a check, so a failed one is caught here. x is the
    // right edge of the next button: with buttons 60 wide the centres fall at 40, 110 and 180 from
    // the right side of the visible area.
    for (engine::MenuItem* button : sharing) {
        if (!button)
            return false;
        const engine::Size size = button->getContentSize();
        button->setPosition(x - size.width / 2, top - kMenuMargin - size.height / 2);
        x -= size.width + kMenuMargin;
        items.push_back(button);
    }

    engine::assignRetained(shareMenu, engine::Menu::createWithArray(items));
    if (!shareMenu)
        return false;
    shareMenu->setContentSize(visibleSize);
    shareMenu->setPosition(visibleOrigin);
    resultLayer->addChild(shareMenu);
    return true;
}

// Title and Select in the lower corners, Retry between them, Next above Retry.
bool SceneMain::buildNavigationMenu()
{
    retryItem = item("image/main_button_retry.png", engine::Callback(this, &SceneMain::onMenuRetry));
    // Next is retained by the scene itself, while the other three are plain pointers that live as
    // long as the menu holds them. The cast gives the new item the member's type.
    engine::assignRetained(nextItem, static_cast<engine::MenuItem*>(
                                         item("image/main_button_next.png", engine::Callback(this, &SceneMain::onMenuNext))));
    titleItem = item("image/main_button_title.png", engine::Callback(this, &SceneMain::onMenuTitle));
    selectItem = item("image/main_button_select.png", engine::Callback(this, &SceneMain::onMenuSelect));
    if (!retryItem || !nextItem || !titleItem || !selectItem)
        return false;
    // Enter goes on to the next room when it is offered, else tries again.
    nextItem->setKeyboardDefault(true);
    retryItem->setKeyboardDefault(true);

    // Positions are relative to the menu, which is moved to the visible origin below, so they
    // start from 0 and not from visibleOrigin.
    const engine::Size title = titleItem->getContentSize();
    const engine::Size select = selectItem->getContentSize();
    const engine::Size retry = retryItem->getContentSize();
    const engine::Size next = nextItem->getContentSize();
    titleItem->setPosition(kNavigationSide + title.width / 2, kNavigationBottom + title.height / 2);
    selectItem->setPosition(visibleSize.width - kNavigationSide - select.width / 2, kNavigationBottom + select.height / 2);
    retryItem->setPosition(visibleSize.width / 2, kNavigationBottom + retry.height / 2);
    // Stacked on Retry's real height. With Retry 80 high and Next 60 high, Retry covers 8 to 88,
    // Next starts at 101 and its centre is at 131.
    nextItem->setPosition(visibleSize.width / 2, kNavigationBottom + retry.height + kNextAboveRetry + next.height / 2);

    engine::assignRetained(navigationMenu, engine::Menu::createWithArray({retryItem, nextItem, titleItem, selectItem}));
    if (!navigationMenu)
        return false;
    navigationMenu->setContentSize(visibleSize);
    navigationMenu->setPosition(visibleOrigin);
    resultLayer->addChild(navigationMenu);
    return true;
}

// The band behind the top ad banner and the status bar, with the maker's logo in the banner's part.
// Without a banner there is no room for the logo, which would otherwise hang half off the top edge.
bool SceneMain::buildHeaderBand()
{
    // The logo's position counts from the band's lower edge, where the banner part lies; the
    // status bar part is above it. With a banner of 50 and a status bar of 20 the band is 70 high
    // and the logo is centred at 25.
    const engine::Size background = getBackgroundContentSize();
    const float banner = settings->getAdBannerHeight();
    const float height = settings->getStatusBarHeight() + banner;
    headerBand = engine::LayerColor::create(engine::ColorRGBA8(160, 200, 209, 255), background.width, height);
    if (!headerBand)
        return false;
    headerBand->setPosition(0, background.height - height);
    engine::Sprite* const logo = engine::Sprite::create("image/main_logo_kestrune.png");
    if (!logo)
        return false;
    logo->setPosition(background.width / 2, banner / 2);
    logo->setVisible(banner > 0);
    headerBand->addChild(logo);
    // A child of the scene and not of the result layer, so hiding the result leaves the band on
    // the screen during play.
    addChild(headerBand, kHeaderZ);
    return true;
}

// --- showing ---

void SceneMain::hideResult()
{
    // Clears the traces of the last result but leaves the numbers and stars as they were, because
    // showResult sets them all again before the layer is shown.
    resultLayer->setVisible(false);
    goodBackground->setVisible(false);
    badBackground->setVisible(false);
    // The animations repeat forever, so they must be stopped here: otherwise the next showOutcome
    // would start a second one on the same banner.
    for (engine::Sprite* banner : {incompleteBanner, clearBanner, perfectBanner, timeOverBanner}) {
        banner->setVisible(false);
        banner->stopAllActions();
    }
    // Stop first, then restore the opacity. The blink may have been caught half faded, and a later
    // total that is no record would stay that faint.
    totalNumber->stopAllActions();
    totalNumber->setOpacity(255);
}

// Scores the attempt, keeps the better record, posts the total of all rooms, and asks the host to
// show what it shows at the end of a room; the music fades out meanwhile. The previous best is the
// one stored now (another game on the same data may have raised it), or one of this run that could
// not be saved yet.
void SceneMain::showResult()
{
    const int clearState = roomLayer ? roomLayer->getClearState() : CLEAR_STATE_NONE;
    MyResultManager* const results = MyResultManager::sharedManager();
    results->reload();
    const MyResultManager::Result record = results->getValue(stageNo);
    // Both old values are taken before keepBetter runs, since the screen and the event at the end
    // report the best from before this attempt.
    const int oldState = record.getState();
    const int oldScore = record.getScore();

    // Without a room the sheet is worked out from zeros, so the screen still has figures to show.
    const ResultSheet sheet = roomLayer ? resultSheet(roomLayer->getScore(), roomLayer->getLife(),
                                                      roomLayer->getRemainTime(), clearState)
                                        : resultSheet(0, 0, 0, clearState);
    const int total = sheet.total;
    scoreNumber->setString(std::to_string(sheet.score));
    lifeBonusNumber->setString(std::to_string(sheet.lifeBonus));
    timeBonusNumber->setString(std::to_string(sheet.timeBonus));
    totalNumber->setString(std::to_string(total));
    // Shows the previous best even when it has just been beaten; the blinking total is what marks
    // the new record.
    bestNumber->setString(std::to_string(oldScore));
    starBar->setRating(sheet.stars);
    showOutcome(clearState);

    // The stored state and the best score each only ever grow. A result that could not be saved
    // earlier is tried again now, with or without a better one.
    const bool betterState = oldState < clearState;
    // Strictly better: with 1200 stored, a total of 1200 neither blinks nor counts as an
    // improvement. A better state alone still leads to keepBetter, which then receives a total
    // that may be lower than the stored one.
    const bool betterScore = oldScore < total;
    if (betterScore)
        totalNumber->runAction(blink());
    if (betterState || betterScore || results->hasUnsaved())
        results->keepBetter(stageNo, clearState, total);
    // Posted after every attempt, improved or not, and after keepBetter so that the sum can
    // include the result just stored.
    AConnector::sharedConnector()->postScore(MyGameLinks::kLeaderboardTotalScore, results->getTotalScoreAtQuarter1());

    // The room is only hidden. It must stay alive because openButtons still asks it for the clear
    // state.
    if (roomLayer)
        roomLayer->setVisible(false);
    // Sharing is on offer at once, while Retry, Next, Title and Select stay hidden until
    // openButtons, so the player cannot move on during the fade.
    shareMenu->setVisible(true);
    navigationMenu->setVisible(false);
    resultLayer->setVisible(true);

    setNextMode(MODE_FADE_WAIT);
    // The scene object lives on through Retry and Next, so the time of the previous fade would
    // otherwise still be in the field.
    fadeTime = 0;
    requestEvent(EVENT_RESULT, MODE_FADE_WAIT, MODE_FADE_ANSWERED);
    GameEvents::shared().onResultShown(stageNo, clearState, sheet, oldScore);
}

// Any state without a case of its own counts as incomplete. Time over is not a failure here: it
// gets the good background and the pulse, and only the incomplete banner brings the bad background
// and the wobble.
void SceneMain::showOutcome(int clearState)
{
    engine::Sprite* banner = incompleteBanner;
    switch (clearState) {
    case CLEAR_STATE_TIME_OVER:
        banner = timeOverBanner;
        break;
    case CLEAR_STATE_COMPLETE:
        banner = clearBanner;
        break;
    case CLEAR_STATE_PERFECT:
        banner = perfectBanner;
        break;
    default:
        break;
    }
    const bool failed = banner == incompleteBanner;
    goodBackground->setVisible(!failed);
    badBackground->setVisible(failed);
    for (engine::Sprite* each : {incompleteBanner, clearBanner, perfectBanner, timeOverBanner})
        each->setVisible(each == banner);
    banner->runAction(failed ? wobble() : pulse());
}

// Next is offered once the room has been cleared at least once, in this attempt or before, and never
// after the last room.
void SceneMain::openButtons()
{
    // Strict comparison: if the last room is number 19, room 18 offers Next and room 19 does not.
    bool offerNext = stageNo < MyStageCatalogue::getLastStageNo();
    if (offerNext) {
        const bool failed = !roomLayer || roomLayer->getClearState() == CLEAR_STATE_NONE;
        // The stored record matters only after a failed attempt. A player who fails a room cleared
        // on another day still gets Next; one who has never cleared it does not. Time over is not
        // CLEAR_STATE_NONE, so it offers Next without a look at the record.
        offerNext = !(failed && !MyResultManager::sharedManager()->getValue(stageNo).isCleard());
    }
    nextItem->setVisible(offerNext);
    navigationMenu->setVisible(true);
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    setNextMode(MODE_RESULT_WAIT);
}
