#pragma once

#include <memory>
#include <vector>

#include <SFML/Graphics.hpp>

#include "Contender.h"
#include "SpriteField.h"

// The peer library: SFML 2.5, one sf::Sprite per sprite drawn one by one into an sf::RenderTexture of the
// frame size. SFML draws only through OpenGL, so it ignores the target's SDL renderer and runs on its own
// GL context (which needs a display). A frame ends when the GL has finished it (glFinish), as a software
// renderer's frame ends when its pixels are written.
class SfmlContender : public Contender {
public:
    std::string name() const override { return "SFML sf::Sprite into sf::RenderTexture"; }
    bool setUp(const BenchTarget& target, std::size_t sprites) override;
    void frame() override;
    unsigned drawCalls() const override { return static_cast<unsigned>(sprites.size()); }
    void tearDown() override;

private:
    // No GL context current on the thread any more, as far as SFML and SDL both know.
    void release();

    // SFML's GL context, made current for each frame and released after it. SFML and SDL each remember
    // which context they made current on the thread, so both must be told when the other takes over.
    std::unique_ptr<sf::Context> context;
    std::unique_ptr<sf::RenderTexture> frameTexture;   // kept between rows: SFML's contexts are costly
    sf::Texture texture;
    std::vector<sf::Sprite> sprites;
    std::unique_ptr<SpriteField> field;
};
