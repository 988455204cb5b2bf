#pragma once

#include <string>

#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "support/EngineFixture.h"

// The trap images, loaded from the source tree's assets.
inline engine::Texture2D* trapTexture(const std::string& image)
{
    return engine::TextureCache::getInstance()->addImage(image);
}

inline engine::Texture2D* verticalLaserTexture() { return trapTexture("image/main_infrared_laser_vertical.png"); }
inline engine::Texture2D* horizontalLaserTexture() { return trapTexture("image/main_infrared_laser_horizontal.png"); }
inline engine::Texture2D* cameraTexture() { return trapTexture("image/main_camera_l2.png"); }

// Keeps a trap alive for the test without putting it on stage, so only the test advances it.
template <class T>
struct Held {
    explicit Held(T* trap_) : trap(trap_) { trap->retain(); }
    ~Held() { trap->release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return trap; }
    T* trap;
};
