#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A text drawn from one row of equal glyphs in an image (a number atlas): the glyph of character c is
// the (c - firstChar)-th cell of width itemWidth. Content size is (length × itemWidth, itemHeight).
// Characters outside the atlas leave an empty cell. Anchor (0, 0) by default.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int firstChar);
    ~LabelAtlas() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int firstChar);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text; }
    Texture2D* getTexture() const { return texture; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

private:
    std::string text;
    Texture2D* texture = nullptr;  // retained
    int itemWidth = 0, itemHeight = 0, firstChar = 0;
};

} // namespace engine
