#pragma once

#include <string>

#include "engine/renderer/BlendMode.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A textured quad, placed by its centre. A missing image file gives a visible stand-in texture (and one
// log line), not a failure, so a broken asset never takes the game down.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture; }
    // The rectangle of the texture shown, in texture pixels, origin top left; also the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect; }

    void setFlipX(bool flip) { flipX = flip; }
    void setFlipY(bool flip) { flipY = flip; }
    bool isFlipX() const { return flipX; }
    bool isFlipY() const { return flipY; }

    void setBlendMode(BlendMode mode) { blendMode = mode; }
    BlendMode getBlendMode() const { return blendMode; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    template <class T, class Init, class... Args>
    friend T* createInitialised(Init&& initialise, Args&&... args);
    Texture2D* texture = nullptr;   // retained
    Rect textureRect;
    bool flipX = false, flipY = false;
    BlendMode blendMode = BlendMode::Alpha;
};

} // namespace engine
