#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/renderer/BlendMode.h"

namespace engine {

// What a particle property-list file (Apple plist XML: a dict of key → real/integer/string) describes.
// Keys read: maxParticles, duration, emitterType, angle, angleVariance, speed, speedVariance, gravityx,
// gravityy, radialAcceleration, radialAccelVariance, tangentialAcceleration, tangentialAccelVariance,
// particleLifespan, particleLifespanVariance, startParticleSize, startParticleSizeVariance,
// finishParticleSize, finishParticleSizeVariance, start/finishColor{Red,Green,Blue,Alpha} and their
// ...Variance..., rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance,
// sourcePositionVariancex, sourcePositionVariancey, blendFuncSource, blendFuncDestination,
// textureFileName (relative to the file's folder). Missing keys keep their defaults.
struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1;       // -1: emits forever
    float angle = 90, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Point gravity;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    float lifespan = 1, lifespanVariance = 0;
    float startSize = 10, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;  // -1: same as start
    ColorRGBAF startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Point sourcePositionVariance;
    BlendMode blendMode = BlendMode::Alpha;
    std::string textureFile;   // full path
};

// Parses a property list; answers false (and logs one line naming the file) when the file is missing
// or not a property list, and leaves `config` as it was then. Never throws. Values that are not finite
// numbers are ignored; counts and sizes are clamped to sane ranges (maxParticles to 0..10000). The
// blend pair src 770 (or 1) / dst 1 is Additive; every other pair (770/771, 1/771, ...) is Alpha.
// Only the gravity emitter exists: a radius emitter (emitterType 1) is run as a gravity one.
bool readParticleConfig(const std::string& fullPath, ParticleConfig& config);
bool parseParticleConfig(const std::string& xmlText, const std::string& folder, ParticleConfig& config);

} // namespace engine
