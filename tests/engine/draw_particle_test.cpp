// Particle systems: reading property lists (robustly), emitting, dying out and drawing as one mesh.
#include <cmath>
#include <fstream>

#include "draw_support.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "support/TempDir.h"

using namespace engine;
using drawtest::DrawTest;
using drawtest::LogCapture;

namespace {

using DrawParticles = DrawTest;

// Supplies the header and the outer dictionary, so a test passes only the key and value elements
// it is about.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

std::string real(const char* key, double value)
{
    // std::to_string() writes six decimals, so 42 becomes "42.000000". Values with more digits
    // would be rounded, which the steps of 0.05 used below avoid.
    return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>";
}

std::string integer(const char* key, long value)
{
    return std::string("<key>") + key + "</key><integer>" + std::to_string(value) + "</integer>";
}

TEST_F(DrawParticles, ReadsEveryKeyOfAPropertyList)
{
    // The order is shared by three lists: these keys, the expected numbers and the fields read
    // back. A new key has to go into the same place in all of them.
    const char* const realKeys[] = {
        "duration", "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
        "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
        "particleLifespan", "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance",
        "finishParticleSize", "finishParticleSizeVariance", "rotationStart", "rotationStartVariance",
        "rotationEnd", "rotationEndVariance", "sourcePositionVariancex", "sourcePositionVariancey"};
    std::string body = integer("maxParticles", 321) + integer("emitterType", 0);
    double value = 1;
    // Each key gets a value of its own, so two fields swapped in the parser show up as two
    // failures instead of passing unnoticed.
    for (const char* key : realKeys)
        body += real(key, value++);  // 1, 2, 3, ... in the order above
    const char* const colours[] = {"startColor", "startColorVariance", "finishColor", "finishColorVariance"};
    const char* const channels[] = {"Red", "Green", "Blue", "Alpha"};
    // The step is added before use, so the first channel is 0.10 and the sixteenth 0.85. All stay
    // between 0 and 1, within the usual range of a colour channel.
    double channel = 0.05;
    for (const char* colour : colours)
        for (const char* c : channels)
            body += real((std::string(colour) + c).c_str(), channel += 0.05);
    body += integer("blendFuncSource", 770) + integer("blendFuncDestination", 1);
    body += "<key>textureFileName</key><string>spark.png</string>";

    ParticleConfig config;
    ASSERT_TRUE(parseParticleConfig(plist(body), "/assets/fx/", config));
    EXPECT_EQ(config.maxParticles, 321);
    const float expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    const float read[] = {
        config.duration, config.angle, config.angleVariance, config.speed, config.speedVariance,
        config.gravity.x, config.gravity.y, config.radialAcceleration, config.radialAccelVariance,
        config.tangentialAcceleration, config.tangentialAccelVariance, config.lifespan, config.lifespanVariance,
        config.startSize, config.startSizeVariance, config.finishSize, config.finishSizeVariance,
        config.rotationStart, config.rotationStartVariance, config.rotationEnd, config.rotationEndVariance,
        config.sourcePositionVariance.x, config.sourcePositionVariance.y};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_FLOAT_EQ(read[i], expected[i]) << realKeys[i];
    const ColorRGBAF* readColours[] = {&config.startColor, &config.startColorVariance, &config.finishColor,
                                       &config.finishColorVariance};
    // Starting again from the same value makes this loop recompute the sequence that was written
    // above.
    channel = 0.05;
    for (const ColorRGBAF* c : readColours) {
        for (float v : {c->r, c->g, c->b, c->a})
            EXPECT_NEAR(v, channel += 0.05, 1e-5);
    }
    EXPECT_EQ(config.blendMode, BlendMode::Additive);
    // The texture's name is stored with the directory passed to the parser in front, not as it
    // stands in the property list.
    EXPECT_EQ(config.textureFile, "/assets/fx/spark.png");
}

TEST_F(DrawParticles, BlendPairsMapToBlendModes)
{
    struct Case {
        int source, destination;
        BlendMode mode;
    };
    // A destination of 1 means additive for both sources tried here. The other pairs give alpha,
    // including 0/0, so an unfamiliar pair still ends in a usable mode.
    const Case cases[] = {
        {770, 1, BlendMode::Additive}, {1, 1, BlendMode::Additive}, {770, 771, BlendMode::Alpha},
        {1, 771, BlendMode::Alpha}, {0, 0, BlendMode::Alpha}};
    for (const Case& c : cases) {
        ParticleConfig config;
        // No case expects None, so a pair that the parser left untouched would be noticed.
        config.blendMode = BlendMode::None;
        ASSERT_TRUE(parseParticleConfig(
            plist(integer("blendFuncSource", c.source) + integer("blendFuncDestination", c.destination)), "", config));
        EXPECT_EQ(config.blendMode, c.mode) << c.source << "/" << c.destination;
    }
}

TEST_F(DrawParticles, MissingKeysKeepTheirDefaults)
{
    ParticleConfig config;
    ASSERT_TRUE(parseParticleConfig(plist(real("speed", 42)), "", config));
    // Compares with a freshly made config instead of literal numbers, so the test keeps holding
    // when a default is changed.
    const ParticleConfig defaults;
    EXPECT_EQ(config.speed, 42);
    EXPECT_EQ(config.maxParticles, defaults.maxParticles);
    EXPECT_EQ(config.duration, defaults.duration);
    EXPECT_EQ(config.lifespan, defaults.lifespan);
    EXPECT_EQ(config.startSize, defaults.startSize);
    EXPECT_EQ(config.finishSize, defaults.finishSize);
    EXPECT_EQ(config.blendMode, defaults.blendMode);
    EXPECT_EQ(config.textureFile, "");
}

TEST_F(DrawParticles, MalformedInputIsRefusedOrIgnoredWithoutHarm)
{
    struct Case {
        const char* what;
        std::string text;
        // Says whether the parser returns true. Text that isn't a complete property list is
        // refused as a whole; a bad value inside a sound one costs only that value.
        bool accepted;
    };
    // The binary row passes its length of 10 explicitly, because the leading zero byte would
    // otherwise end the string at once. In the row with a key but no value, 7 belongs to "angle",
    // the key right before it, and must not slip back to "speed".
    const Case cases[] = {
        {"empty", "", false},
        {"not xml", "maxParticles = 10", false},
        {"unclosed", "<plist><dict><key>speed</key><real>5</real>", false},
        {"no dict", "<plist><array/></plist>", false},
        {"other root", "<html><dict/></html>", false},
        {"binary", std::string("\0\x01\xff<plist>", 10), false},
        {"key without value", plist("<key>speed</key><key>angle</key><real>7</real>"), true},
        {"value without key", plist("<real>9</real>" + real("angle", 7)), true},
        {"not a number", plist("<key>speed</key><real>fast</real>"), true},
        {"trailing junk", plist("<key>speed</key><real>5x</real>"), true},
        {"infinite", plist("<key>speed</key><real>inf</real><key>angle</key><real>nan</real>"), true},
        {"huge count", plist(integer("maxParticles", 99999999999L) + real("startParticleSize", 1e300)), true},
        {"negative count", plist(integer("maxParticles", -5) + real("particleLifespan", -2)), true},
        {"nested", plist("<key>speed</key><dict><key>a</key><real>1</real></dict>"), true},
        {"empty key", plist("<key/><real>3</real>"), true},
        {"texture not a string", plist("<key>textureFileName</key><real>3</real>"), true},
    };
    for (const Case& c : cases) {
        ParticleConfig config;
        // Set before parsing, so that any attempt to store a bad speed, such as the 5 of "5x",
        // would be seen.
        config.speed = 11;
        const bool accepted = parseParticleConfig(c.text, "dir", config);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(config.speed, 11) << c.what;  // no case gives a good speed
        // The count has to end up between 0 and 10000 whatever was written: 99999999999 is far
        // above that range and -5 below it.
        EXPECT_GE(config.maxParticles, 0) << c.what;
        EXPECT_LE(config.maxParticles, 10000) << c.what;
        // The value 1e300 is beyond what a float can hold and would turn into infinity if it were
        // converted unchecked.
        EXPECT_TRUE(std::isfinite(config.startSize) && config.startSize >= 0) << c.what;
        EXPECT_TRUE(std::isfinite(config.angle)) << c.what;
        EXPECT_GE(config.lifespan, 0) << c.what;
        // The directory "dir" is passed in each case, so this also shows that it isn't stored on
        // its own when the texture's name is unusable.
        EXPECT_EQ(config.textureFile, "") << c.what;
    }
}

TEST_F(DrawParticles, ReadsTheExplodingRingAsset)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename("particles/ExplodingRing.plist");
    ASSERT_TRUE(FileUtils::getInstance()->isFileExist(path));
    // The values the asset generator writes into the ring's property list.
    const auto expectRing = [](const ParticleConfig& config) {
        EXPECT_EQ(config.maxParticles, 200);
        EXPECT_FLOAT_EQ(config.duration, 0.1f);  // a burst, not a fountain
        EXPECT_FLOAT_EQ(config.angle, 90);
        EXPECT_FLOAT_EQ(config.speed, 260);
        EXPECT_FLOAT_EQ(config.lifespan, 0.5f);
        EXPECT_FLOAT_EQ(config.startSize, 30);
        // The property list gives its texture relative to itself; the result must be the same full
        // path that a lookup by resource name gives.
        EXPECT_EQ(config.textureFile, FileUtils::getInstance()->fullPathForFilename("particles/ExplodingRing.png"));
    };
    ParticleConfig config;
    ASSERT_TRUE(readParticleConfig(path, config));
    expectRing(config);

    // Unlike readParticleConfig() above, create() is given the resource name and finds the full
    // path itself.
    ParticleSystem* ring = ParticleSystem::create("particles/ExplodingRing.plist");
    ASSERT_NE(ring, nullptr);
    expectRing(ring->getConfig());
}

TEST_F(DrawParticles, MissingFileGivesAnIdleSystemAndOneLogLine)
{
    // Has to exist before the first load, since it can count only what is logged during its
    // lifetime.
    LogCapture log;
    testsupport::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read. The file exists but its dictionary is never closed, which covers a parse failure
    // next to a missing file.
    std::ofstream(dir.file("junk.plist")) << "<plist><dict>";
    for (const std::string& file : {std::string("particles/draw_test_missing.plist"), dir.file("junk.plist")}) {
        ParticleConfig config;
        EXPECT_FALSE(readParticleConfig(FileUtils::getInstance()->fullPathForFilename(file), config)) << file;
        ParticleSystem* system = ParticleSystem::create(file);
        // A failed load still returns a node. Callers can add it to the scene as usual and simply
        // see no particles.
        ASSERT_NE(system, nullptr) << file;
        scene->addChild(system);
        step(10);
        EXPECT_FALSE(system->isActive()) << file;
        EXPECT_EQ(system->getParticleCount(), 0u) << file;
        const std::string name = file.substr(file.find_last_of('/') + 1);
        // The file has been tried twice by now, directly and through create(), yet a single line
        // may mention it. The bare file name is searched, as it is part of the path however that
        // is written.
        EXPECT_EQ(log.countContaining(name), 1u) << file;
    }
}

TEST_F(DrawParticles, BurstEmitsDrawsAsOneCommandAndDiesOut)
{
    ParticleConfig config;
    config.maxParticles = 200;
    config.duration = 0.1f;
    config.lifespan = 0.5f;
    config.lifespanVariance = 0.1f;
    // At 200 points a second a particle covers about 20 in the first tenth of a second, which
    // leaves ample room below the distance limit of 100 checked later.
    config.speed = 200;
    // A variance of 180 degrees to either side covers the full circle, so the particles leave in
    // all directions.
    config.angleVariance = 180;
    config.startSize = 20;
    config.blendMode = BlendMode::Additive;
    config.textureFile = "particles/ExplodingRing.png";
    ParticleSystem* burst = ParticleSystem::createWithConfig(config);
    burst->setPosition(Point(360, 480));
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    // Automatic removal drops the scene's reference. Without this one, the checks after the burst
    // has ended would use a destroyed object; release() at the end balances it.
    burst->retain();

    step(6);  // the emitting tenth of a second
    const unsigned emitted = burst->getParticleCount();
    // 200 / 0.5 s = 400 per second for 0.1 s: about 40.
    EXPECT_GE(emitted, 30u);
    // The limits leave slack around 40, because the count depends on how births are rounded to
    // whole frames.
    EXPECT_LE(emitted, 45u);

    const RenderQueue& frame = director()->getLastFrame();
    // However many particles live, they share one command, with one quad for each of them.
    ASSERT_EQ(triangleCommands(frame), 1u);
    EXPECT_EQ(frame.quadCount(), emitted);
    EXPECT_EQ(frame.commands()[0].blend, BlendMode::Additive);
    EXPECT_FALSE(frame.commands()[0].texture->isStandIn());
    // Particles leave the emitter's position.
    for (const Vertex& v : frame.vertices())
        EXPECT_LT(Point(v.x, v.y).distance(Point(360, 480)), 100);

    // Nine frames, or 0.15 s, put the burst safely past its duration of 0.1 s. Births have
    // stopped, so the count can't rise, while the shortest life of 0.4 s means that particles may
    // still be flying.
    step(3);
    EXPECT_FALSE(burst->isActive());
    EXPECT_LE(burst->getParticleCount(), emitted);
    step(60);  // one second: every particle has lived its 0.6 s at most
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), nullptr) << "removed itself when done";
    // The frame is fetched anew, since the reference taken earlier was meant for the state before
    // these steps.
    EXPECT_EQ(triangleCommands(director()->getLastFrame()), 0u);
    burst->release();
}

TEST_F(DrawParticles, ResetStartsAgainAndForeverKeepsEmitting)
{
    ParticleConfig config;
    // The duration is left at its default, which this test relies on to mean emitting without end.
    config.maxParticles = 50;
    config.lifespan = 1;
    ParticleSystem* fountain = ParticleSystem::createWithConfig(config);
    scene->addChild(fountain);
    // Two seconds are twice the lifespan. At 50 / 1 s = 50 births a second, each living a second,
    // the count levels off at about 50, which is also the maximum.
    step(120);
    EXPECT_TRUE(fountain->isActive());
    EXPECT_GE(fountain->getParticleCount(), 45u);
    EXPECT_LE(fountain->getParticleCount(), 50u);

    fountain->stopSystem();
    // Stopping ends only the births; living particles finish their flight. 70 frames are about
    // 1.17 s, longer than the lifespan of 1 s.
    step(70);
    EXPECT_EQ(fountain->getParticleCount(), 0u);
    // The test holds no reference of its own, so the scene is what keeps the system alive for the
    // reset that follows.
    EXPECT_EQ(fountain->getParent(), scene) << "stays without auto-removal";
    fountain->resetSystem();
    // Ten frames at 50 births a second make about 8 particles, enough to show that emission has
    // started again.
    step(10);
    EXPECT_TRUE(fountain->isActive());
    EXPECT_GT(fountain->getParticleCount(), 0u);
}

} // namespace
