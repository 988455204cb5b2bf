#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"
#include "engine/director/EngineShutdown.h"
#include "engine/resources/TextureCache.h"
#include "support/SdlDirector.h"
#include "support/TempDir.h"

// Boots the director on the SDL backend's offscreen renderer: a 540 × 720 frame (the desktop
// default) under the 720 × 960 design, so one design point is 0.75 pixels, no window and no sound.
// bootAt starts over with another frame size (of the design's shape).
class SdlOffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override { bootAt(engine::Size(540, 720)); }

    void bootAt(const engine::Size& frame)
    {
        engine::Director::purge();
        engine::TextureCache::purge();
        scale = frame.width / 720;
        frameHeight = frame.height;
        engine::SdlBackend::Options options;
        options.video = engine::SdlBackend::Video::Offscreen;
        options.frameSize = frame;
        options.audio = false;
        backend = installSdlBackend(options);
        ASSERT_NE(backend, nullptr);
        director = engine::Director::getInstance();
    }

    void TearDown() override { engine::shutDownEngine(); }

    // The frame pixel (origin top left) under a design point.
    engine::Point pixelOf(const engine::Point& design) const
    {
        return engine::Point(design.x * scale, frameHeight - design.y * scale);
    }

    float scale = 0.75f;          // pixels per design point
    float frameHeight = 720;
    engine::SdlBackend* backend = nullptr;   // owned by the director
    engine::Director* director = nullptr;
    testsupport::TempDir temp;
};
