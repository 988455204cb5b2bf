#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class LabelAtlas;
class MenuItemImage;
class Sprite;
}

class IVolumeChangeEventListener;

// A caption over a row of a down button, the current volume and an up button. The volume is a
// step from 0 to 10 (one step is 0.1 of the audio player's range); each press moves it by one and
// tells the listener, which decides what the change means. The controller itself never touches the
// audio player.
class AUIVolumeController : public engine::LayerColor {
public:
    static constexpr int kMinVolume = 0;
    static constexpr int kMaxVolume = 10;

    static AUIVolumeController* create(const char* captionImage, int volume, const char* upNormalImage,
                                       const char* upSelectedImage, const char* downNormalImage,
                                       const char* downSelectedImage, const char* numberImage,
                                       unsigned int glyphWidth, unsigned int glyphHeight, float minWidth);
    ~AUIVolumeController() override;

    bool initWithImageFile(const char* captionImage, int volume, const char* upNormalImage,
                           const char* upSelectedImage, const char* downNormalImage,
                           const char* downSelectedImage, const char* numberImage, unsigned int glyphWidth,
                           unsigned int glyphHeight, float minWidth);

    // Shows `volume` without telling the listener; outside 0 to 10 answers false.
    bool setVolume(int volume);
    int getVolume() const { return volume; }
    void setVolumeChangeEventListener(IVolumeChangeEventListener* listener);

    // The button handlers: one step up or down, then the listener; nothing at the limits.
    void onMenuUp(engine::Ref* sender);
    void onMenuDown(engine::Ref* sender);

    // The step as the audio player's volume, k / 10.
    float getVolumeInAudioPlayer() const;
    // The audio player's volumes as steps (times 10, truncated, limited to 0 to 10).
    static int getMusicVolume();
    static int getSeVolume();

    engine::MenuItemImage* getUpItem() const { return upItem; }
    engine::MenuItemImage* getDownItem() const { return downItem; }
    engine::Sprite* getCaptionSprite() const { return captionSprite; }
    engine::LabelAtlas* getVolumeLabel() const { return volumeLabel; }

protected:
    AUIVolumeController() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);

private:
    void showVolume();
    void releaseNodes();

    engine::MenuItemImage* upItem = nullptr;
    engine::MenuItemImage* downItem = nullptr;
    engine::Sprite* captionSprite = nullptr;
    engine::LabelAtlas* volumeLabel = nullptr;
    int volume = 0;
    IVolumeChangeEventListener* volumeListener = nullptr;
};
