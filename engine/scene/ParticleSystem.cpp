/*
 * Simulates and draws a burst or stream of textured square particles described by a
 * ParticleConfig. Entering the scene schedules update, which emits new particles at an even rate,
 * ages and moves the living ones, and may remove the node once everything has died out. draw then
 * turns each particle into one quad, tinted by the colour and opacity that Node computes.
 * Positions are relative to the node, so living particles move along with it.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180;

// Each system gets its own seed so two bursts differ, yet a run replays the same way.
unsigned nextSeed()
{
    static unsigned counter = 0;
    // Unsigned arithmetic wraps, and because the factor is odd the seeds do not repeat until the
    // counter itself wraps.
    return 0x9E3779B9u * ++counter;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

ParticleSystem::~ParticleSystem()
{
    releaseAndClear(texture);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    ParticleSystem* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config)
{
    ParticleSystem* system = new ParticleSystem();
    if (!system->initWithConfig(config)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    ParticleConfig loaded;
    if (readParticleConfig(FileUtils::getInstance()->fullPathForFilename(plistFile), loaded))
        return initWithConfig(loaded);
    // A config that cannot be read still yields a valid node, only inactive, so create does not
    // return null for that reason.
    if (!initWithConfig(ParticleConfig()))
        return false;
    active = false;
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config_)
{
    if (!Node::init())
        return false;
    config = config_;
    // A negative maximum would turn into a huge capacity when update casts it to size_t.
    config.maxParticles = std::max(config.maxParticles, 0);
    setAnchorPoint(Point(0.5f, 0.5f));
    generator.seed(nextSeed());
    // Drops the texture of an earlier initialisation, so this method can be called again with
    // another config.
    releaseAndClear(texture);
    if (!config.textureFile.empty())
        assignRetained(texture, TextureCache::getInstance()->addImage(config.textureFile));
    particles.clear();
    // Caps only the memory reserved up front; the vector still grows to maxParticles when that is
    // larger.
    particles.reserve(static_cast<std::size_t>(std::min(config.maxParticles, 1024)));
    emitCounter = elapsed = 0;
    active = true;
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // A node removed without cleanup keeps its schedule, so re-entering must not add a second one.
    // Node::onEnter runs first so that running is set and scheduleUpdate does not register as
    // paused.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isScheduledUpdate(this))
        scheduleUpdate();
}

void ParticleSystem::resetSystem()
{
    particles.clear();
    emitCounter = elapsed = 0;
    active = true;
}

void ParticleSystem::stopSystem()
{
    // Ends emission only: living particles go on moving until their time runs out.
    active = false;
    emitCounter = 0;
}

unsigned ParticleSystem::getParticleCount() const
{
    return static_cast<unsigned>(particles.size());
}

float ParticleSystem::randomMinus1To1()
{
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(generator);
}

void ParticleSystem::emit()
{
    Particle p;
    p.position = Point(config.sourcePositionVariance.x * randomMinus1To1(),
                       config.sourcePositionVariance.y * randomMinus1To1());

    const float angle = (config.angle + config.angleVariance * randomMinus1To1()) * kRadiansPerDegree;
    const float speed = config.speed + config.speedVariance * randomMinus1To1();
    p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = config.radialAcceleration + config.radialAccelVariance * randomMinus1To1();
    p.tangentialAccel = config.tangentialAcceleration + config.tangentialAccelVariance * randomMinus1To1();

    p.timeToLive = std::max(0.0f, config.lifespan + config.lifespanVariance * randomMinus1To1());
    // Keeps the divisions below finite when the lifetime is zero; such a particle is dropped in
    // the same update that emits it.
    const float life = std::max(p.timeToLive, 1e-6f);

    const auto vary = [this](const ColorRGBAF& base, const ColorRGBAF& variance) {
        return ColorRGBAF(clamp01(base.r + variance.r * randomMinus1To1()),
                          clamp01(base.g + variance.g * randomMinus1To1()),
                          clamp01(base.b + variance.b * randomMinus1To1()),
                          clamp01(base.a + variance.a * randomMinus1To1()));
    };
    const ColorRGBAF start = vary(config.startColor, config.startColorVariance);
    const ColorRGBAF finish = vary(config.finishColor, config.finishColorVariance);
    p.color = start;
    p.deltaColor = ColorRGBAF((finish.r - start.r) / life, (finish.g - start.g) / life,
                              (finish.b - start.b) / life, (finish.a - start.a) / life);

    p.size = std::max(0.0f, config.startSize + config.startSizeVariance * randomMinus1To1());
    // A negative finishSize means the size stays constant, giving a deltaSize of 0.
    const float endSize = config.finishSize < 0
                              ? p.size
                              : std::max(0.0f, config.finishSize + config.finishSizeVariance * randomMinus1To1());
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = config.rotationStart + config.rotationStartVariance * randomMinus1To1();
    const float endRotation = config.rotationEnd + config.rotationEndVariance * randomMinus1To1();
    p.deltaRotation = (endRotation - p.rotation) / life;

    particles.push_back(p);
}

void ParticleSystem::update(float dt)
{
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0))
        return;

    const std::size_t capacity = static_cast<std::size_t>(config.maxParticles);
    if (active && config.lifespan > 0 && capacity > 0) {
        // Spreads maxParticles evenly over one lifespan. With lifespan 2 and 100 particles the
        // interval is 0.02, so a step of 0.05 emits two and carries about 0.01 over to the next
        // step.
        const float interval = config.lifespan / static_cast<float>(config.maxParticles);
        emitCounter += dt;
        while (particles.size() < capacity && emitCounter > interval) {
            emit();
            emitCounter -= interval;
        }
        if (particles.size() >= capacity)
            emitCounter = 0;  // a full system does not owe particles for later
        elapsed += dt;
        // A negative duration emits without end, until stopSystem is called.
        if (config.duration >= 0 && elapsed >= config.duration)
            stopSystem();
    }

    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Fills the gap with the last particle instead of shifting the rest, so order is not
            // kept. The index stays put because the moved particle still needs its own step.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        // Radial acceleration pulls along the line from the emitter, tangential turns around it.
        Point radial;
        // At the emitter itself there is no line to pull along, and normalising would divide by
        // zero.
        const float distance = p.position.length();
        if (distance > 0)
            radial = p.position / distance;
        const Point tangential = Point(-radial.y, radial.x) * p.tangentialAccel;
        const Point acceleration = radial * p.radialAccel + tangential + config.gravity;
        // direction holds the velocity, not a unit vector, and is updated before the position that
        // uses it.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
        p.color = ColorRGBAF(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                             p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for the last particle to fade, so a finished effect is not cut short.
    if (autoRemoveOnFinish && !active && particles.empty() && parent) {
        // Kept alive to the end of the frame: the scheduler is still inside this call.
        retain();
        autorelease();
        removeFromParent(true);
    }
}

// Each particle is a square of its size around its position, rotated clockwise by its rotation.
void ParticleSystem::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    if (particles.empty() || displayedOpacity == 0)
        return;
    const float alpha = displayedOpacity / 255.0f;
    const ColorRGB8 tint = displayedColor;

    for (const Particle& p : particles) {
        if (p.size <= 0)
            continue;
        const float half = p.size / 2;
        const float radians = p.rotation * kRadiansPerDegree;
        // Half the size is folded in here, so corner takes only signs. With size 10 and no
        // rotation, cosine is 5 and sine 0, which puts the top left corner at (-5, 5) from the
        // particle.
        const float cosine = std::cos(radians) * half, sine = std::sin(radians) * half;
        // Corner offsets (±half, ±half) turned clockwise: x' = x cos + y sin, y' = -x sin + y cos.
        const auto corner = [&](float sx, float sy) {
            return nodeToWorld.apply(Point(p.position.x + sx * cosine + sy * sine,
                                           p.position.y - sx * sine + sy * cosine));
        };
        const Point tl = corner(-1, 1), bl = corner(-1, -1), tr = corner(1, 1), br = corner(1, -1);

        // Repeated steps can carry a channel slightly outside 0 to 1, and converting an
        // out-of-range float to uint8_t is undefined, hence the clamp. A red of 0.5 under a tint
        // of 200 gives 100.
        const ColorRGBA8 c(static_cast<std::uint8_t>(clamp01(p.color.r) * tint.r),
                           static_cast<std::uint8_t>(clamp01(p.color.g) * tint.g),
                           static_cast<std::uint8_t>(clamp01(p.color.b) * tint.b),
                           static_cast<std::uint8_t>(clamp01(p.color.a) * alpha * 255));
        // Texture v is 0 at the top corners and 1 at the bottom ones, opposite to the node's
        // upward y.
        const Vertex corners[4] = {
            {tl.x, tl.y, c, 0, 0},
            {bl.x, bl.y, c, 0, 1},
            {tr.x, tr.y, c, 1, 0},
            {br.x, br.y, c, 1, 1},
        };
        queue.addQuad(texture, config.blendMode, corners);
    }
}

} // namespace engine
