/*
 * Lays out a caption, two buttons and a number, and keeps the number in step with an integer
 * volume. A press reaches onMenuUp or onMenuDown, which checks the limit, changes the step,
 * redraws the label and then tells the listener; setVolume shares the redraw but skips the
 * listener. The static readers turn the audio engine's float volumes into the same steps, and
 * getVolumeInAudioPlayer goes the other way. The controller holds its own reference to each node
 * it may need later, apart from the one held by the parent node.
 */
#include "framework/ui/AUIVolumeController.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Callback.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/IVolumeChangeEventListener.h"

namespace {

// The caption band is never lower than this, so controllers with small captions line up.
constexpr float kMinCaptionHeight = 53;

// Both limits are accepted; initWithImageFile and setVolume use this to refuse a step instead of
// clamping it.
bool isValidStep(int volume)
{
    return volume >= AUIVolumeController::kMinVolume && volume <= AUIVolumeController::kMaxVolume;
}

// Times 10 in single precision, so that k / 10 as a float comes back as exactly k.
int toStep(float playerVolume)
{
    const float scaled = playerVolume * 10.0f;
    // The negated test also catches NaN, which must not reach the integer cast below.
    if (!(scaled > 0))
        return AUIVolumeController::kMinVolume;
    // Capped while still a float, since casting a value too large for int is undefined.
    if (scaled >= static_cast<float>(AUIVolumeController::kMaxVolume))
        return AUIVolumeController::kMaxVolume;
    // The cast drops the fraction: 0.37 becomes 3.7 and then step 3.
    return static_cast<int>(scaled);
}

} // namespace

AUIVolumeController* AUIVolumeController::create(const char* captionImage, int volume, const char* upNormalImage,
                                                 const char* upSelectedImage, const char* downNormalImage,
                                                 const char* downSelectedImage, const char* numberImage,
                                                 unsigned int glyphWidth, unsigned int glyphHeight, float minWidth)
{
    return engine::createInitialised<AUIVolumeController>(&AUIVolumeController::initWithImageFile, captionImage, volume, upNormalImage, upSelectedImage, downNormalImage,
                                       downSelectedImage, numberImage, glyphWidth, glyphHeight, minWidth);
}

AUIVolumeController::~AUIVolumeController()
{
    releaseNodes();
}

// Drops only the controller's own references, so init detaches the children separately. Clearing
// the pointers also lets showVolume see that there is no label.
void AUIVolumeController::releaseNodes()
{
    engine::releaseAndClear(upItem);
    engine::releaseAndClear(downItem);
    engine::releaseAndClear(captionSprite);
    engine::releaseAndClear(volumeLabel);
}

bool AUIVolumeController::initWithImageFile(const char* captionImage, int volume_, const char* upNormalImage,
                                            const char* upSelectedImage, const char* downNormalImage,
                                            const char* downSelectedImage, const char* numberImage,
                                            unsigned int glyphWidth, unsigned int glyphHeight, float minWidth)
{
    // Everything is checked before the present content is removed. An image that fails to load
    // further down, however, leaves the controller partly built, and init must then succeed before
    // it is used.
    if (captionImage == nullptr || upNormalImage == nullptr || upSelectedImage == nullptr ||
        downNormalImage == nullptr || downSelectedImage == nullptr || numberImage == nullptr ||
        !isValidStep(volume_) || glyphWidth == 0 || glyphHeight == 0 || !(minWidth > 0))
        return false;
    // Alpha 0 makes the layer itself invisible, leaving only its children to be seen.
    if (!engine::LayerColor::initWithColor(engine::ColorRGBA8(0, 0, 0, 0)))
        return false;
    // A second initialisation starts from an empty controller.
    removeAllChildren(true);
    releaseNodes();

    engine::assignRetained(captionSprite, engine::Sprite::create(captionImage));
    if (captionSprite == nullptr)
        return false;

    engine::assignRetained(upItem, engine::MenuItemImage::create(upNormalImage, upSelectedImage,
                                                                 engine::Callback(this, &AUIVolumeController::onMenuUp)));
    engine::assignRetained(downItem,
                           engine::MenuItemImage::create(downNormalImage, downSelectedImage,
                                                         engine::Callback(this, &AUIVolumeController::onMenuDown)));
    if (upItem == nullptr || downItem == nullptr)
        return false;

    const int gw = static_cast<int>(glyphWidth);
    const int gh = static_cast<int>(glyphHeight);
    // '0' is the first character in the number image, so each digit picks its glyph by its
    // distance from '0'.
    engine::assignRetained(volumeLabel, engine::LabelAtlas::create(std::to_string(volume_), numberImage, gw, gh, '0'));
    if (volumeLabel == nullptr)
        return false;
    // Anchored at the lower right, so the label grows to the left when 9 becomes 10.
    volumeLabel->setAnchorPoint(engine::Point(1, 0));

    const engine::Size caption = captionSprite->getContentSize();
    const engine::Size up = upItem->getContentSize();
    const engine::Size down = downItem->getContentSize();
    const float glyphW = static_cast<float>(glyphWidth);
    const float glyphH = static_cast<float>(glyphHeight);
    // A caption 40 high gets a band of 53, while one 60 high gets 60.
    const float captionBand = std::max(caption.height, kMinCaptionHeight);
    const float row = std::max({glyphH, up.height, down.height});
    // Leaves room for both buttons and two digits even if minWidth is small: buttons 30 wide and
    // glyphs 15 wide need 90, so a minWidth of 80 gives 90 and one of 100 stays 100.
    const float width = std::max(minWidth, up.width + down.width + 2 * glyphW);
    const float height = captionBand + row;
    setContentSize(engine::Size(width, height));

    // The caption's top edge meets the controller's top; any spare band height falls between it
    // and the row.
    captionSprite->setPosition(engine::Point(width / 2, height - caption.height / 2));
    addChild(captionSprite);

    engine::Menu* menu = engine::Menu::createWithArray({downItem, upItem});
    // The menu covers the controller exactly from the same origin, so item positions can be worked
    // out in controller coordinates.
    menu->setContentSize(engine::Size(width, height));
    menu->setAnchorPoint(engine::Point(0, 0));
    menu->setPosition(engine::Point(0, 0));
    downItem->setPosition(engine::Point(down.width / 2, row / 2));
    upItem->setPosition(engine::Point(width - up.width / 2, row / 2));
    addChild(menu);

    // Right edge at the centre plus one glyph: two digits sit centred, one digit just right of it.
    volumeLabel->setPosition(engine::Point((width - 2 * glyphW) / 2 + 2 * glyphW, (row - glyphH) / 2));
    addChild(volumeLabel);

    volume = volume_;
    return true;
}

bool AUIVolumeController::setVolume(int value)
{
    if (!isValidStep(value))
        return false;
    volume = value;
    showVolume();
    return true;
}

void AUIVolumeController::showVolume()
{
    // Without a label the step is still stored by the callers, and only the drawing is skipped.
    if (volumeLabel != nullptr)
        volumeLabel->setString(std::to_string(volume));
}

void AUIVolumeController::setVolumeChangeEventListener(IVolumeChangeEventListener* listener)
{
    // A plain pointer with no reference taken: the listener must outlive its use here or be
    // replaced by null, which turns notification off.
    volumeListener = listener;
}

void AUIVolumeController::onMenuUp(engine::Ref*)
{
    // At 10 a press changes nothing and the listener hears nothing.
    if (volume + 1 > kMaxVolume)
        return;
    ++volume;
    showVolume();
    // Called last, with step and label already updated, so getVolume() inside the listener agrees
    // with the argument.
    if (volumeListener != nullptr)
        volumeListener->onChangeVolumeUp(this, volume);
}

void AUIVolumeController::onMenuDown(engine::Ref*)
{
    // The mirror of onMenuUp: 1 goes to 0, and 0 stays silently where it is.
    if (volume - 1 < kMinVolume)
        return;
    --volume;
    showVolume();
    if (volumeListener != nullptr)
        volumeListener->onChangeVolumeDown(this, volume);
}

float AUIVolumeController::getVolumeInAudioPlayer() const
{
    // The cast comes before the division, as integer division would turn every step below 10 into
    // 0. Step 7 gives 0.7.
    return std::clamp(static_cast<float>(volume) / 10.0f, 0.0f, 1.0f);
}

int AUIVolumeController::getMusicVolume()
{
    // Static, so the step can be read before a controller exists and passed to create() as its
    // starting volume.
    return toStep(engine::AudioEngine::getInstance()->getBackgroundMusicVolume());
}

int AUIVolumeController::getSeVolume()
{
    return toStep(engine::AudioEngine::getInstance()->getEffectsVolume());
}
