// The GLES backend drawing render queues into a real GLES 2.0 context (Mesa's, on a pbuffer of its
// surfaceless EGL, as the Android host's context would be current): the blend modes as SDL's renderers
// blend, clip rectangles by scissor, inverted clips by stencil and, in a framebuffer without stencil
// bits, by four scissored passes, text on whole pixels at one texel a pixel, a frame with no context
// current drawn by nobody, textures drawn right again in a context made after the first was lost, and
// the frame fitted into a surface of another shape with black bars, touches there mapped back.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "egl/EglPbuffer.h"
#include "engine/backend/gles/GlesBackend.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kWidth = 720, kHeight = 960;

struct Rgb {
    int r, g, b;
};

bool operator==(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A pixel and what it must show; pixels from the top left.
struct Probe {
    int x, y;
    Rgb expected;
};

// A rectangle in design points (origin at the lower left) in one colour, optionally textured.
void addRect(engine::RenderQueue& queue, float x, float y, float w, float h, engine::ColorRGBA8 color,
             engine::BlendMode blend = engine::BlendMode::Alpha, const engine::Texture2D* texture = nullptr)
{
    const engine::Vertex corners[4] = {
        {x, y + h, color, 0, 0}, {x, y, color, 0, 1}, {x + w, y + h, color, 1, 0}, {x + w, y, color, 1, 1}};
    queue.addQuad(texture, blend, corners);
}

engine::Texture2D* makeTexture(int width, int height, const std::function<engine::ColorRGBA8(int, int)>& texel,
                               const std::string& name)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::ColorRGBA8 c = texel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(width, height, std::move(rgba), name);
    texture->retain();
    return texture;
}

class GlesDraw : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(context.make(kWidth, kHeight)) << context.problem();
    }
    void TearDown() override
    {
        context.destroy();
        EngineFixture::TearDown();
    }

    Rgb pixel(const std::vector<std::uint8_t>& frame, int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return Rgb{frame[at], frame[at + 1], frame[at + 2]};
    }

    void expectProbes(const std::vector<Probe>& probes)
    {
        const std::vector<std::uint8_t> frame = context.read();
        for (const Probe& probe : probes)
            EXPECT_EQ(pixel(frame, probe.x, probe.y), probe.expected) << "at " << probe.x << ", " << probe.y;
    }

    egltest::EglPbuffer context;
    engine::GlesBackend backend{engine::Size(kWidth, kHeight)};
};

struct DrawCase {
    const char* name;
    std::function<void(engine::RenderQueue&)> build;
    std::vector<Probe> probes;
};

void PrintTo(const DrawCase& drawCase, std::ostream* out)
{
    *out << drawCase.name;
}

const engine::ColorRGBA8 kWhite{255, 255, 255, 255};

const DrawCase kDrawCases[] = {
    {"alpha blends straight alpha over black",
     [](engine::RenderQueue& q) { addRect(q, 0, 0, 720, 960, {255, 0, 0, 128}); },
     {{360, 480, {128, 0, 0}}}},
    {"additive adds colour times alpha",
     [](engine::RenderQueue& q) {
         addRect(q, 0, 0, 720, 960, {0, 100, 0, 255});
         addRect(q, 0, 0, 360, 960, {0, 100, 0, 128}, engine::BlendMode::Additive);
     },
     {{100, 480, {0, 150, 0}}, {600, 480, {0, 100, 0}}}},
    {"no blending copies the colour",
     [](engine::RenderQueue& q) {
         addRect(q, 0, 0, 720, 960, {255, 255, 0, 255});
         addRect(q, 0, 0, 720, 960, {0, 0, 255, 10}, engine::BlendMode::None);
     },
     {{360, 480, {0, 0, 255}}}},
    {"a clip rectangle cuts by scissor",
     [](engine::RenderQueue& q) {
         q.pushClip(engine::Rect(100, 660, 200, 200));   // pixels x 100..300, y 100..300
         addRect(q, 0, 0, 720, 960, kWhite);
         q.popClip();
     },
     {{150, 150, {255, 255, 255}}, {99, 150, {0, 0, 0}}, {300, 150, {0, 0, 0}}, {150, 99, {0, 0, 0}},
      {150, 300, {0, 0, 0}}}},
    {"an inverted clip draws around its rectangle",
     [](engine::RenderQueue& q) {
         q.pushClip(engine::Rect(100, 660, 200, 200), true);
         addRect(q, 0, 0, 720, 960, kWhite);
         q.popClip();
         addRect(q, 600, 0, 120, 120, {0, 0, 255, 255});   // after the pop, everywhere again
     },
     {{150, 150, {0, 0, 0}}, {50, 150, {255, 255, 255}}, {500, 800, {255, 255, 255}}, {650, 900, {0, 0, 255}}}},
    {"an inverted clip inside a clip draws only the ring between them",
     [](engine::RenderQueue& q) {
         q.pushClip(engine::Rect(0, 460, 500, 500));      // pixels 0..500
         q.pushClip(engine::Rect(100, 760, 100, 100), true);   // pixels 100..200 cut out
         addRect(q, 0, 0, 720, 960, kWhite);
         q.popClip();
         q.popClip();
     },
     {{50, 50, {255, 255, 255}}, {150, 150, {0, 0, 0}}, {450, 450, {255, 255, 255}}, {600, 50, {0, 0, 0}},
      {50, 600, {0, 0, 0}}}},
};

class GlesDrawCases : public GlesDraw, public ::testing::WithParamInterface<std::tuple<DrawCase, bool>> {};

TEST_P(GlesDrawCases, DrawLikeTheOtherRenderers)
{
    const auto& [drawCase, stencil] = GetParam();
    SCOPED_TRACE(drawCase.name);
    ASSERT_TRUE(context.make(kWidth, kHeight, stencil)) << context.problem();
    GLint stencilBits = -1;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    ASSERT_EQ(stencilBits > 0, stencil) << "the framebuffer has " << stencilBits << " stencil bits";
    engine::RenderQueue queue;
    drawCase.build(queue);
    backend.render(queue, *director());
    expectProbes(drawCase.probes);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutStencil, GlesDrawCases,
                         ::testing::Combine(::testing::ValuesIn(kDrawCases), ::testing::Bool()),
                         [](const auto& tested) {
                             return "case" + std::to_string(tested.index / 2) +
                                    (std::get<1>(tested.param) ? "_stencil" : "_no_stencil");
                         });

TEST_F(GlesDraw, TextLandsOnWholePixelsOneTexelAPixel)
{
    // Columns of black and white texels, drawn a fraction of a pixel off the grid at their own size.
    engine::Texture2D* text = makeTexture(
        8, 4, [](int x, int) { return x % 2 ? kWhite : engine::ColorRGBA8{0, 0, 0, 255}; }, "text");
    text->markFramePixels();
    engine::RenderQueue queue;
    addRect(queue, 100.4f, 500.3f, 8, 4, kWhite, engine::BlendMode::Alpha, text);
    backend.render(queue, *director());
    const std::vector<std::uint8_t> frame = context.read();
    // Snapped to x 100..108: every column keeps its texel exactly.
    for (int x = 100; x < 108; ++x) {
        const int v = x % 2 ? 255 : 0;
        EXPECT_EQ(pixel(frame, x, kHeight - 502), (Rgb{v, v, v})) << "column " << x;
    }
    text->release();
}

TEST_F(GlesDraw, ATextureIsDrawnAgainInAContextMadeAfterALoss)
{
    engine::Texture2D* picture = makeTexture(
        2, 2, [](int x, int y) { return engine::ColorRGBA8{static_cast<std::uint8_t>(x ? 255 : 0), 0,
                                                           static_cast<std::uint8_t>(y ? 255 : 0), 255}; },
        "picture");
    engine::RenderQueue queue;
    addRect(queue, 0, 0, 720, 960, kWhite, engine::BlendMode::Alpha, picture);
    const std::vector<Probe> quarters = {{100, 100, {0, 0, 0}}, {620, 100, {255, 0, 0}}, {100, 860, {0, 0, 255}},
                                         {620, 860, {255, 0, 255}}};
    backend.render(queue, *director());
    expectProbes(quarters);

    context.destroy();
    ASSERT_TRUE(context.make(kWidth, kHeight)) << context.problem();
    backend.contextLost();
    backend.render(queue, *director());
    expectProbes(quarters);
    EXPECT_EQ(backend.lastDrawCalls(), 1u);
    picture->release();
}

// A surface of another shape than the game's 720 x 960 frame, and where the frame lands in it.
struct SurfaceCase {
    int width, height;
    std::vector<Probe> probes;         // a white frame: bars black
    engine::Point touch;               // a touch on the surface
    engine::Point touchInDesign;       // where the game gets it
};

const SurfaceCase kSurfaceCases[] = {
    {720, 1200, {{360, 60, {0, 0, 0}}, {360, 600, {255, 255, 255}}, {360, 1140, {0, 0, 0}}}, {360, 130}, {360, 950}},
    {1080, 960, {{90, 480, {0, 0, 0}}, {540, 480, {255, 255, 255}}, {990, 480, {0, 0, 0}}}, {190, 480}, {10, 480}},
    {1440, 1920, {{720, 960, {255, 255, 255}}, {5, 5, {255, 255, 255}}}, {720, 960}, {360, 480}},
};

class TouchRecorder : public engine::TouchDelegate {
public:
    bool onTouchBegan(engine::Touch* touch) override
    {
        at = touch->getLocation();
        return true;
    }
    engine::Point at{-1, -1};
};

TEST_F(GlesDraw, AFrameIsFittedIntoASurfaceOfAnotherShapeWithBars)
{
    for (const SurfaceCase& surface : kSurfaceCases) {
        SCOPED_TRACE(std::to_string(surface.width) + " x " + std::to_string(surface.height));
        ASSERT_TRUE(context.make(surface.width, surface.height)) << context.problem();
        engine::GlesBackend fitted{engine::Size(kWidth, kHeight)};
        fitted.setSurfaceSize(engine::Size(static_cast<float>(surface.width), static_cast<float>(surface.height)));
        engine::RenderQueue queue;
        addRect(queue, 0, 0, 720, 960, kWhite);
        fitted.render(queue, *director());
        const std::vector<std::uint8_t> frame = context.read();
        for (const Probe& probe : surface.probes) {
            const std::size_t at =
                (static_cast<std::size_t>(probe.y) * static_cast<std::size_t>(surface.width) + static_cast<std::size_t>(probe.x)) * 4;
            EXPECT_EQ((Rgb{frame[at], frame[at + 1], frame[at + 2]}), probe.expected) << "at " << probe.x << ", " << probe.y;
        }

        TouchRecorder recorder;
        director()->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, true);
        fitted.queueInput(engine::InputQueue::Kind::Began, 1, surface.touch);
        fitted.queueInput(engine::InputQueue::Kind::Ended, 1, surface.touch);
        fitted.pollEvents(*director());
        director()->getTouchDispatcher()->removeDelegate(&recorder);
        EXPECT_NEAR(recorder.at.x, surface.touchInDesign.x, 0.01f);
        EXPECT_NEAR(recorder.at.y, surface.touchInDesign.y, 0.01f);
    }
}

TEST_F(GlesDraw, AFrameWithNoContextCurrentIsRunButNotDrawn)
{
    context.destroy();
    engine::RenderQueue queue;
    addRect(queue, 0, 0, 720, 960, kWhite);
    backend.render(queue, *director());
    EXPECT_EQ(backend.lastDrawCalls(), 0u);
}

} // namespace
