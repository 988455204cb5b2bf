#pragma once

#include <map>
#include <string>

namespace engine {

class Texture2D;

// Decodes each image file once and keeps the texture until removed. A file that is missing or is not a
// sound PNG gives a magenta-and-black stand-in of 32 × 32 pixels and one log line naming the file. A
// sound one gives a texture of its size whose pixels are decoded when first drawn or read (see
// Texture2D::createDeferred); should they not decode then, it shows the same squares at that size.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void purge();

    Texture2D* addImage(const std::string& file);       // never null
    Texture2D* textureForKey(const std::string& file) const;  // null when not loaded
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    void removeUnusedTextures();     // those only the cache holds
    void removeAllTextures();
    std::size_t size() const { return textures.size(); }
    // Sum of width × height × 4 over the cached textures whose pixels are decoded.
    std::size_t decodedBytes() const;

private:
    TextureCache() = default;
    ~TextureCache();
    std::map<std::string, Texture2D*> textures;  // by full path; retained
};

} // namespace engine
