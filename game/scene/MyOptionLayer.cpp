/*
 * Builds the options overlay and applies volume changes straight to the audio engine while it is
 * open. init lays out and retains the widgets once; initialize then records the engine's volumes
 * at each opening. The controllers report to applyVolume, so the engine itself holds the working
 * values: OK stores what it reads back from there, and Cancel overwrites them with the recorded
 * ones. Both ways out stop the music and end in close.
 */
#include "game/scene/MyOptionLayer.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/app/Application.h"
#include "engine/app/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "framework/app/A.h"
#include "framework/store/AAudioPreference.h"
#include "framework/host/AConnector.h"
#include "framework/ui/AUIVolumeController.h"
#include "game/scene/IOptionLayerCloseEventListener.h"
#include "game/scene/MyGameLinks.h"
#include "game/scene/MySounds.h"

namespace {

// Most of these are taken off the running y in init. kCreditMargin is horizontal, kept free on
// either side of the credit, and kButtonBottomGap is measured up from the bottom edge.
constexpr float kTitleTopGap = 12;
constexpr float kMusicGap = 82;
constexpr float kSeGap = 65;
constexpr float kCreditGap = 20;
constexpr float kCreditMargin = 10;
constexpr float kButtonBottomGap = 15;

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

void playClick()
{
    audio()->playEffect(MySounds::kClick);
}

} // namespace

MyOptionLayer* MyOptionLayer::create(const engine::Size& layerSize, const engine::Size& contentSize,
                                     const engine::Point& contentOrigin)
{
    return engine::createAutoreleased<MyOptionLayer>(layerSize, contentSize, contentOrigin);
}

MyOptionLayer::~MyOptionLayer()
{
    // These balance the references taken in createController and init.
    engine::releaseAndClear(musicController);
    engine::releaseAndClear(seController);
    engine::releaseAndClear(titleSprite);
    engine::releaseAndClear(okItem);
    engine::releaseAndClear(cancelItem);
    engine::releaseAndClear(creditItem);
}

std::string MyOptionLayer::creditText()
{
    // In English the result reads "Music credit:the game's own generator (about.html)".
    const bool japanese = engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese;
    return std::string(japanese ? "音楽提供:" : "Music credit:") +
           (japanese ? MyGameLinks::kMusicProviderJapanese : MyGameLinks::kMusicProvider) + " (" +
           MyGameLinks::kMusicCreditAddress + ")";
}

// The controller comes back with a reference of its own, which the caller keeps in a field and the
// destructor releases. Null means creation failed and nothing was retained.
AUIVolumeController* MyOptionLayer::createController(const char* captionImage, int volume)
{
    AUIVolumeController* const controller = AUIVolumeController::create(
        captionImage, volume, "image/option_volume_up.png", "image/option_volume_up.png",
        "image/option_volume_down.png", "image/option_volume_down.png", "image/option_number.png", kGlyphWidth,
        kGlyphHeight, kControllerMinWidth);
    if (controller) {
        controller->retain();
        controller->setVolumeChangeEventListener(this);
    }
    return controller;
}

// Laid out from the top of the content area down: title, music, sound effects, credit; OK and
// Cancel sit on the bottom edge of the content area.
bool MyOptionLayer::init(const engine::Size& layerSize, const engine::Size& contentAreaSize,
                         const engine::Point& contentOrigin)
{
    if (A::isInvalidSize(layerSize))
        return false;
    // An alpha of 160 out of 255 lets about 37 percent of what lies behind show through.
    if (!initWithColor(engine::ColorRGBA8(0, 0, 0, 160), layerSize.width, layerSize.height))
        return false;

    const float cx = layerSize.width / 2;
    // y starts at the top edge of the content area and only goes down; each item takes off its own
    // height and gap, so the order of the blocks below is the order on screen.
    float y = contentOrigin.y + contentAreaSize.height;

    y -= kTitleTopGap;
    engine::assignRetained(titleSprite, engine::Sprite::create("image/option_title.png"));
    if (!titleSprite)
        return false;
    const float titleHeight = titleSprite->getContentSize().height;
    // The title is placed by its centre, hence half its height; the controllers below are placed
    // by their lower left corner.
    titleSprite->setPosition(cx, y - titleHeight / 2);
    addChild(titleSprite);
    y -= titleHeight;

    musicController = createController("image/option_label_music.png", AUIVolumeController::getMusicVolume());
    if (!musicController)
        return false;
    const engine::Size musicSize = musicController->getContentSize();
    // Height and gap go off together because y becomes the controller's lower edge: one 50 high
    // moves y down by 132.
    y -= musicSize.height + kMusicGap;
    musicController->setPosition((layerSize.width - musicSize.width) / 2, y);
    addChild(musicController);

    seController = createController("image/option_label_sound_effect.png", AUIVolumeController::getSeVolume());
    if (!seController)
        return false;
    const engine::Size seSize = seController->getContentSize();
    y -= seSize.height + kSeGap;
    seController->setPosition((layerSize.width - seSize.width) / 2, y);
    addChild(seController);

    engine::Label* const credit = engine::Label::create(creditText(), "", kCreditFontSize);
    if (!credit)
        return false;
    engine::assignRetained(creditItem,
                           engine::MenuItemLabel::create(credit, engine::Callback(this, &MyOptionLayer::onMenuCredit)));
    if (!creditItem)
        return false;
    // A long address in a narrow game area is shrunk to fit rather than cut off at the screen edge.
    const float creditWidth = creditItem->getContentSize().width;
    const float roomForCredit = contentAreaSize.width - 2 * kCreditMargin;
    // With an area 600 wide, 580 is left for the credit, and a text 725 wide is scaled to 0.8. The
    // second test keeps a very narrow area from giving a zero or negative scale.
    if (creditWidth > roomForCredit && roomForCredit > 0)
        creditItem->setScale(roomForCredit / creditWidth);
    y -= kCreditGap;
    // The height is multiplied by the scale so that a shrunken credit still has its top edge at y.
    creditItem->setPosition(cx, y - creditItem->getContentSize().height * creditItem->getScaleY() / 2);

    engine::assignRetained(cancelItem,
                           engine::MenuItemImage::create("image/option_button_cancel.png", "image/option_button_cancel.png",
                                                         engine::Callback(this, &MyOptionLayer::onMenuCancel)));
    engine::assignRetained(okItem, engine::MenuItemImage::create("image/option_button_ok.png", "image/option_button_ok.png",
                                                                 engine::Callback(this, &MyOptionLayer::onMenuOk)));
    if (!cancelItem || !okItem)
        return false;
    okItem->setKeyboardDefault(true);
    const engine::Size cancelSize = cancelItem->getContentSize();
    const engine::Size okSize = okItem->getContentSize();
    const float free = contentAreaSize.width - cancelSize.width - okSize.width;
    // The free width is split into three equal parts: left of Cancel, between the buttons and
    // right of OK. In an area 600 wide with two buttons of 150, the gap is 100 and the centres lie
    // at 175 and 425 from the left edge. Without free width the buttons sit against the edges.
    const float gap = free > 0 ? free / 3 : 0;
    // Both buttons share one centre line, taken from the taller one so that neither reaches below
    // the bottom gap.
    const float rowY = contentOrigin.y + kButtonBottomGap + std::max(cancelSize.height, okSize.height) / 2;
    cancelItem->setPosition(contentOrigin.x + gap + cancelSize.width / 2, rowY);
    okItem->setPosition(contentOrigin.x + contentAreaSize.width - gap - okSize.width / 2, rowY);

    engine::Menu* const menu = engine::Menu::createWithArray({okItem, cancelItem, creditItem});
    if (!menu)
        return false;
    menu->setContentSize(layerSize);
    // The menu starts at the layer's lower left corner, so the item positions, worked out in layer
    // coordinates, need no shift.
    menu->setAnchorPoint(engine::Point(0, 0));
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void MyOptionLayer::initialize()
{
    // Taken from the engine in its own scale, so cancel can hand them back without conversion.
    // This has to run at each opening, or cancel would restore the volumes of an earlier one.
    openedMusicVolume = audio()->getBackgroundMusicVolume();
    openedSeVolume = audio()->getEffectsVolume();
    if (musicController)
        musicController->setVolume(AUIVolumeController::getMusicVolume());
    if (seController)
        seController->setVolume(AUIVolumeController::getSeVolume());
}

// Kept as a plain pointer with no reference taken: the listener must outlive its use here or be
// replaced by null first.
void MyOptionLayer::setOptionLayerCloseEventListener(IOptionLayerCloseEventListener* listener)
{
    closeListener = listener;
}

void MyOptionLayer::close()
{
    // The listener is called while the layer is still visible.
    if (closeListener)
        closeListener->onOptionLayerClose();
    setVisible(false);
}

void MyOptionLayer::cancel()
{
    // The music stops first, so its return to the old volume is not heard as a jump. The click
    // follows the restored effect volume and so sounds at that level.
    audio()->stopBackgroundMusic();
    audio()->setEffectsVolume(openedSeVolume);
    audio()->setBackgroundMusicVolume(openedMusicVolume);
    playClick();
    close();
}

void MyOptionLayer::onMenuOk(engine::Ref*)
{
    playClick();
    audio()->stopBackgroundMusic();
    // The engine already has the chosen volumes from applyVolume, so they are read back from it
    // and not from the controllers.
    AAudioPreference(engine::UserDefault::getInstance())
        .updateVolumeToStoredSettings(audio()->getBackgroundMusicVolume(), audio()->getEffectsVolume());
    close();
}

void MyOptionLayer::onMenuCancel(engine::Ref*)
{
    cancel();
}

void MyOptionLayer::onMenuCredit(engine::Ref*)
{
    // Leaves the layer open and the volumes as they are.
    playClick();
    AConnector::sharedConnector()->openUrl(MyGameLinks::kMusicCreditAddress);
}

// The volume passed in is ignored here and in the method below; applyVolume asks the controller
// for its level in the audio engine's scale.
void MyOptionLayer::onChangeVolumeUp(AUIVolumeController* controller, int)
{
    applyVolume(controller);
}

void MyOptionLayer::onChangeVolumeDown(AUIVolumeController* controller, int)
{
    applyVolume(controller);
}

// The click comes after the change, so a change of the effect volume is heard at its new level.
void MyOptionLayer::applyVolume(AUIVolumeController* controller)
{
    if (!controller)
        return;
    // Any controller other than the music one counts as the sound-effect one, so a third
    // controller would need a case of its own.
    if (musicController && controller == musicController)
        audio()->setBackgroundMusicVolume(controller->getVolumeInAudioPlayer());
    else
        audio()->setEffectsVolume(controller->getVolumeInAudioPlayer());
    playClick();
}
