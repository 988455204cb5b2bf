#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/resources/TextureCache.h"
#include "support/TempDir.h"

// Boots the director on the SDL backend's offscreen renderer: a 540 × 720 frame (the desktop
// default) under the 720 × 960 design, so one design point is 0.75 pixels, no window and no sound.
class SdlOffscreenFixture : public ::testing::Test {
protected:
    static constexpr float kScale = 0.75f;
    static constexpr float kFrameHeight = 720;

    void SetUp() override
    {
        engine::Director::purge();
        engine::TextureCache::purge();
        engine::SdlBackend::Options options;
        options.video = engine::SdlBackend::Video::Offscreen;
        options.frameSize = engine::Size(540, 720);
        options.audio = false;
        auto made = engine::SdlBackend::create(options);
        ASSERT_NE(made, nullptr);
        backend = made.get();
        director = engine::Director::getInstance();
        director->setBackend(std::move(made));
        director->setDesignResolutionSize(engine::Size(720, 960));
        director->setFixedStep(true);
    }

    void TearDown() override
    {
        engine::Director::purge();
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::purge();
    }

    // The frame pixel (origin top left) under a design point.
    static engine::Point pixelOf(const engine::Point& design)
    {
        return engine::Point(design.x * kScale, kFrameHeight - design.y * kScale);
    }

    engine::SdlBackend* backend = nullptr;   // owned by the director
    engine::Director* director = nullptr;
    testsupport::TempDir temp;
};
