#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "framework/ui/IVolumeChangeEventListener.h"

namespace engine {
class MenuItemImage;
class MenuItemLabel;
class Ref;
class Sprite;
}

class AUIVolumeController;
class IOptionLayerCloseEventListener;

// The title's options over a dark veil: the music and sound-effect volumes, each set with a volume
// controller while the game's music plays, the music credit, OK and Cancel. Every change is heard at
// once; OK keeps the new volumes in the stored settings, Cancel (and the back key) puts back the
// volumes the layer was opened with. The layer is built once, hidden, and prepared with initialize()
// every time it opens.
class MyOptionLayer : public engine::LayerColor, public IVolumeChangeEventListener {
public:
    static constexpr unsigned kGlyphWidth = 27;
    static constexpr unsigned kGlyphHeight = 42;
    static constexpr float kControllerMinWidth = 328;
    static constexpr float kCreditFontSize = 40;

    // layerSize: the whole layer; contentSize and contentOrigin: the valid game area it lays out in.
    static MyOptionLayer* create(const engine::Size& layerSize, const engine::Size& contentSize,
                                 const engine::Point& contentOrigin);
    ~MyOptionLayer() override;

    using engine::LayerColor::init;
    virtual bool init(const engine::Size& layerSize, const engine::Size& contentAreaSize,
                      const engine::Point& contentOrigin);

    // Remembers the volumes in force and shows them on the controllers.
    void initialize();
    void setOptionLayerCloseEventListener(IOptionLayerCloseEventListener* listener);
    // Tells the listener, then hides the layer.
    void close();
    // Stops the music, puts back the volumes of the opening and closes.
    void cancel();

    void onMenuOk(engine::Ref* sender);
    void onMenuCancel(engine::Ref* sender);
    void onMenuCredit(engine::Ref* sender);

    void onChangeVolumeUp(AUIVolumeController* controller, int volume) override;
    void onChangeVolumeDown(AUIVolumeController* controller, int volume) override;

    // The text of the credit in the device's language.
    static std::string creditText();

    AUIVolumeController* getMusicController() const { return musicController; }
    AUIVolumeController* getSeController() const { return seController; }
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    engine::MenuItemImage* getOkItem() const { return okItem; }
    engine::MenuItemImage* getCancelItem() const { return cancelItem; }
    engine::MenuItemLabel* getCreditItem() const { return creditItem; }

protected:
    MyOptionLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    AUIVolumeController* createController(const char* captionImage, int volume);
    void applyVolume(AUIVolumeController* controller);

    AUIVolumeController* musicController = nullptr;
    AUIVolumeController* seController = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::MenuItemImage* okItem = nullptr;
    engine::MenuItemImage* cancelItem = nullptr;
    engine::MenuItemLabel* creditItem = nullptr;
    float openedMusicVolume = 0;
    float openedSeVolume = 0;
    IOptionLayerCloseEventListener* closeListener = nullptr;
};
