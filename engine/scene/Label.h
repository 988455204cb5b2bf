#pragma once

#include <string>
#include <vector>

#include "engine/resources/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Text in a TrueType font (an empty font name is the default font found on the system). With a text
// area the text wraps inside it (Japanese without spaces included) and is aligned in it; without one
// the content size is the size of the text. Colour is the node's colour. Placed by its centre.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    ~Label() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    float getFontSize() const { return fontSize; }
    const std::string& getFontName() const { return fontName; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment; }
    // Frame pixels per point the text was last rasterised for.
    float getPixelScale() const { return pixelScale; }
    // The lines the text was broken into (after wrapping), for layout checks.
    const std::vector<std::string>& getLines() const { return lines; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

private:
    void render();

    std::string text, fontName;
    float fontSize = 12;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Center;
    TextVAlignment vAlignment = TextVAlignment::Top;
    std::vector<std::string> lines;
    Texture2D* texture = nullptr;  // retained; the rendered text
    float pixelScale = 1;          // frame pixels per point the texture was rasterised for
};

} // namespace engine
