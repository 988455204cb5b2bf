#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Geometry.h"
#include "support/TempDir.h"

namespace engine {
class Director;
class RecordingAudioEngine;
class Scene;
} // namespace engine

// Boots the engine on the null backend for one test: fresh director, texture cache and stored
// settings; a NullBackend with the frame size of initialFrameSize() (720 × 960 unless a subclass
// says otherwise); the design resolution 720 × 960 with the fill-and-crop policy; the source tree's
// assets; a fresh temporary writable directory; a fixed step of 1/60 s. Everything is torn down
// again after the test.
//
// Input helpers take design points and go through the backend's input queue as frame pixels, so
// the real path (pixel conversion, pollEvents, the touch dispatcher) is used. Each helper that
// injects input also runs one frame, in which the input takes effect.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    // Override to boot with another frame size.
    virtual engine::Size initialFrameSize() const { return engine::Size(720, 960); }
    // Starts again from nothing with another frame size (everything running is dropped).
    void reboot(const engine::Size& frameSize);

    engine::Director* director() const;
    engine::NullBackend* backend() const { return nullBackend; }
    engine::RecordingAudioEngine& audio() const;
    const std::string& writablePath() const { return dataDir->path(); }

    // A new empty scene, run at once (onEnter done). Replaces any running scene immediately.
    engine::Scene* runNewScene();

    // Frames through the director's real main loop (fixed step).
    void step(int frames = 1);
    // Whole frames until at least `seconds` have passed.
    void stepSeconds(float seconds);

    // One frame each.
    void touchDown(int id, const engine::Point& designPoint);
    void touchMove(int id, const engine::Point& designPoint);
    void touchUp(int id, const engine::Point& designPoint);
    void touchCancel(int id, const engine::Point& designPoint);
    // Down in one frame, up in the next.
    void tap(const engine::Point& designPoint, int id = 0);
    void pressBack();
    void pressMenu();

    // Queues without running a frame (several touches in one frame).
    void queueTouch(engine::NullBackend::InputKind kind, int id, const engine::Point& designPoint);
    engine::Point designToPixel(const engine::Point& designPoint) const;

private:
    void boot(const engine::Size& frameSize);
    static void shutDown();

    std::unique_ptr<testsupport::TempDir> dataDir;
    engine::NullBackend* nullBackend = nullptr;
};
