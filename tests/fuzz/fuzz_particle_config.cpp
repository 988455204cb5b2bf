// The particle property-list reader on any text, then a particle system run for a few frames with
// what it read. A rejected text leaves the configuration untouched; an accepted one holds only finite
// numbers within the documented ranges, and the system built from it stays within its particle count.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using engine::ParticleConfig;
using fuzzsupport::require;

// checkRanges holds the reader to this limit, so a change to the reader's own limit must be
// repeated here.
constexpr int kMostParticles = 10000;
constexpr int kSimulatedParticles = 500;  // enough for every path; keeps each input quick
// Frame times in seconds. The half-second step stands between short ones, so the particle count is
// also tested across one long jump, 0.55 seconds in all.
constexpr float kSteps[] = {1.0f / 60, 1.0f / 60, 0.5f, 1.0f / 60};

// Both sameConfig and checkRanges work from this list. A float field added to ParticleConfig has
// to be added here too, or neither check sees it.
std::vector<float> numbersOf(const ParticleConfig& c)
{
    return {c.duration, c.angle, c.angleVariance, c.speed, c.speedVariance, c.gravity.x, c.gravity.y,
            c.radialAcceleration, c.radialAccelVariance, c.tangentialAcceleration, c.tangentialAccelVariance,
            c.lifespan, c.lifespanVariance, c.startSize, c.startSizeVariance, c.finishSize, c.finishSizeVariance,
            c.startColor.r, c.startColor.g, c.startColor.b, c.startColor.a,
            c.startColorVariance.r, c.startColorVariance.g, c.startColorVariance.b, c.startColorVariance.a,
            c.finishColor.r, c.finishColor.g, c.finishColor.b, c.finishColor.a,
            c.finishColorVariance.r, c.finishColorVariance.g, c.finishColorVariance.b, c.finishColorVariance.a,
            c.rotationStart, c.rotationStartVariance, c.rotationEnd, c.rotationEndVariance,
            c.sourcePositionVariance.x, c.sourcePositionVariance.y};
}

// Compares floats exactly, which suits a configuration that must not have been touched. The three
// fields that are not floats are compared on their own.
bool sameConfig(const ParticleConfig& a, const ParticleConfig& b)
{
    return numbersOf(a) == numbersOf(b) && a.maxParticles == b.maxParticles && a.blendMode == b.blendMode &&
           a.textureFile == b.textureFile;
}

void checkRanges(const ParticleConfig& config)
{
    // Runs before the range checks because an infinite value would pass a plain >= 0 test.
    for (const float number : numbersOf(config))
        require(std::isfinite(number), "every number read is finite");
    require(config.maxParticles >= 0 && config.maxParticles <= kMostParticles, "maxParticles within 0..10000");
    require(config.lifespan >= 0, "lifespan not negative");
    require(config.startSize >= 0, "start size not negative");
    // Only exactly -1 is accepted below zero: -0.5 fails here, as it does for duration.
    require(config.finishSize == -1 || config.finishSize >= 0, "finish size -1 or not negative");
    require(config.duration == -1 || config.duration >= 0, "duration -1 or not negative");
}

// Takes a copy, so the changes below do not reach the caller's configuration.
void runSystem(ParticleConfig config)
{
    config.textureFile.clear();  // the reader only names a file; loading it is the texture cache's target
    // An accepted 10000 runs as 500, while 0 stays 0. The count check in the loop uses this
    // lowered number.
    config.maxParticles = std::min(config.maxParticles, kSimulatedParticles);
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(config);
    require(system != nullptr, "a system is built from any configuration the reader accepted");
    engine::RenderQueue queue;
    for (const float step : kSteps) {
        system->update(step);
        // The cast relies on checkRanges having refused negative values: -1 would become a huge
        // unsigned number and let any count pass.
        require(system->getParticleCount() <= static_cast<unsigned>(config.maxParticles),
                "never more particles than maxParticles");
    }
    system->draw(queue, engine::AffineTransform());
    require(queue.quadCount() <= system->getParticleCount(), "at most one quad per particle");
    // Drained after the last use of system, so pooled objects do not pile up from one input to the
    // next.
    engine::AutoreleasePool::shared().drain();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool silenced = (fuzzsupport::silenceEngineLog(), true);
    (void)silenced;

    const std::string text(reinterpret_cast<const char*>(data), size);
    ParticleConfig config;
    // Marks set before the copy is taken. A reader that stores fields and then rejects the text
    // would overwrite them and fail sameConfig.
    config.maxParticles = 77;
    config.textureFile = "untouched.png";
    const ParticleConfig before = config;

    if (!engine::parseParticleConfig(text, "/assets/particles/", config)) {
        require(sameConfig(config, before), "a rejected file leaves the configuration as it was");
        return 0;
    }
    checkRanges(config);
    runSystem(config);
    return 0;
}
