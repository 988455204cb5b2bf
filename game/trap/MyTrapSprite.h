#pragma once

#include "engine/scene/Sprite.h"
#include "game/trap/MyTrapProtocol.h"

// A trap drawn as one sprite; a fixed infrared laser is exactly this. It catches a touch inside its
// bounding box, edges included.
class MyTrapSprite : public engine::Sprite, public MyTrapProtocol {
public:
    static MyTrapSprite* createWithTexture(engine::Texture2D* texture);

    void initailize() override;
    bool collide(const engine::Point& point) override;
    void pauseAction() override;

protected:
    MyTrapSprite() = default;

    // Builds any trap sprite on the whole of `texture`: the object is destroyed and null answered
    // when initialisation fails.
    template <class T>
    static T* createTrapWithTexture(engine::Texture2D* texture)
    {
        T* const trap = new T();   // the traps' constructors are open to this class alone
        return engine::autoreleasedIfInitialised(trap, trap->initWithTexture(texture));
    }
};
