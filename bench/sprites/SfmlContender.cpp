/*
 * Draws the SpriteField motion with SFML into an offscreen texture. The first successful setUp
 * creates the context and textures; later calls reuse them and replace just the sprites and the
 * field. Both setUp's creation step and frame end in release, so SDL's renderer does not meet a
 * foreign context.
 */
#include "SfmlContender.h"

#include <SDL.h>
#include <SFML/OpenGL.hpp>

#include <cstdlib>

bool SfmlContender::setUp(const BenchTarget&, std::size_t count)
{
    // SFML opens the X display itself and aborts the process when there is none.
    if (!std::getenv("DISPLAY"))
        return false;
    if (!frameTexture) {
        context = std::make_unique<sf::Context>();
        frameTexture = std::make_unique<sf::RenderTexture>();
        const bool made = frameTexture->create(static_cast<unsigned>(SpriteField::kFrameWidth),
                                               static_cast<unsigned>(SpriteField::kFrameHeight)) &&
                          texture.create(SpriteField::kSpriteSize, SpriteField::kSpriteSize);
        if (made)
            texture.update(SpriteField::spritePixels().data());
        // Done before the check, so a failed creation also leaves no context current.
        release();
        if (!made) {
            // A non-null frameTexture marks a finished creation; once reset, the next setUp tries
            // again.
            frameTexture.reset();
            return false;
        }
    }
    field = std::make_unique<SpriteField>(count);
    const float half = SpriteField::kSpriteSize / 2.0f;
    // Each sprite keeps a pointer to the texture member, not a copy.
    sprites.assign(count, sf::Sprite(texture));
    for (sf::Sprite& sprite : sprites)
        sprite.setOrigin(half, half);
    return true;
}

void SfmlContender::release()
{
    context->setActive(false);
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GL_MakeCurrent(nullptr, nullptr);
}

void SfmlContender::frame()
{
    field->step();
    context->setActive(true);
    frameTexture->clear(sf::Color::Black);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // The origin is the sprite's middle, so only y needs converting: 200 becomes 960 - 200 =
        // 760.
        sprites[i].setPosition(field->x[i], SpriteField::kFrameHeight - field->y[i]);
        frameTexture->draw(sprites[i]);   // alpha blending is SFML's default
    }
    frameTexture->display();
    glFinish();
    release();
}

void SfmlContender::tearDown()
{
    sprites.clear();
    field.reset();
}
