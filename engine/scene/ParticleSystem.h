#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/renderer/BlendMode.h"
#include "engine/resources/ParticleConfigReader.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A gravity-mode particle emitter drawn as one mesh of textured quads. Particles live in world space
// positions relative to the node (they move with it). Particles are emitted at maxParticles /
// lifespan per second for `duration` seconds (forever for -1). A property-list file that cannot be
// read gives an idle system that emits nothing (and one log line), so callers need no null check.
// Its randomness comes from its own generator, never from the program-wide one the game rules draw
// from.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);

    void resetSystem();   // starts emitting again from nothing
    void stopSystem();    // stops emitting; live particles finish
    bool isActive() const { return active; }
    unsigned getParticleCount() const;
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish = remove; }
    const ParticleConfig& getConfig() const { return config; }

    void update(float dt) override;
    void onEnter() override;
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Point position, direction;
        float radialAccel = 0, tangentialAccel = 0;
        ColorRGBAF color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };
    void emit();
    float randomMinus1To1();  // uniform in [-1, 1]

    ParticleConfig config;
    Texture2D* texture = nullptr;  // retained
    std::vector<Particle> particles;
    float emitCounter = 0, elapsed = 0;
    bool active = true;
    bool autoRemoveOnFinish = false;
    std::minstd_rand generator;
};

} // namespace engine
