#include "engine/resources/TextureCache.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/WebpCheck.h"

namespace engine {

namespace {

TextureCache* instance = nullptr;

constexpr int kStandInSize = 32;
constexpr int kStandInCell = 8;

// Magenta and black squares: impossible to mistake for real art, and still the size of a small icon.
std::vector<std::uint8_t> standInPixels(int width = kStandInSize, int height = kStandInSize)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool magenta = ((x / kStandInCell) + (y / kStandInCell)) % 2 == 0;
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            pixel[0] = magenta ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = magenta ? 255 : 0;
            pixel[3] = 255;
        }
    }
    return rgba;
}

// `trouble` is what the line says of the file: "missing image", "cannot decode image".
Texture2D* standInFor(const std::string& fullPath, const char* trouble)
{
    logOnce("image:" + fullPath, "%s %s; drawing a stand-in", trouble, fullPath.c_str());
    Texture2D* standIn = Texture2D::createWithPixels(kStandInSize, kStandInSize, standInPixels(), fullPath);
    if (standIn)
        standIn->markStandIn();
    return standIn;
}

// Decodes the file when its pixels are first needed. The file was a sound PNG (or lossless WebP) of this size when it was
// added; should it no longer decode to that (changed since, or its compressed data damaged), the
// texture keeps its size and shows the stand-in's squares.
Texture2D::PixelSource decoderFor(const std::string& fullPath, int width, int height)
{
    return [fullPath, width, height](std::vector<std::uint8_t>& rgba) {
        const auto bytes = FileUtils::getInstance()->readFile(fullPath);
        DecodedImage image;
        if (bytes && decodeImage(*bytes, image) && image.width == width && image.height == height) {
            rgba = std::move(image.rgba);
            return true;
        }
        logOnce("image:" + fullPath, "cannot decode image %s; drawing a stand-in", fullPath.c_str());
        rgba = standInPixels(width, height);
        return false;
    };
}

// Only the file's structure is checked here (which the decoder needs anyway); its pixels are decoded
// when first drawn or read.
Texture2D* loadTexture(const std::string& fullPath)
{
    if (FileUtils::isNonRegularFile(fullPath))
        return standInFor(fullPath, "not a file but an image is expected at");
    const auto bytes = FileUtils::getInstance()->readFile(fullPath);
    if (!bytes)
        return standInFor(fullPath, "missing image");
    const std::optional<PngHeader> header = readImageHeader(*bytes);
    if (!header || !isDecodableImage(*bytes))
        return standInFor(fullPath, "cannot decode image");
    const int width = static_cast<int>(header->width), height = static_cast<int>(header->height);
    return Texture2D::createDeferred(width, height, decoderFor(fullPath, width, height), fullPath);
}

} // namespace

TextureCache* TextureCache::getInstance()
{
    if (!instance)
        instance = new TextureCache();
    return instance;
}

void TextureCache::purge()
{
    delete instance;
    instance = nullptr;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

// A stand-in is cached like a real texture, so a broken file is read and reported once.
Texture2D* TextureCache::addImage(const std::string& file)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (Texture2D* cached = textureForKey(fullPath))
        return cached;

    Texture2D* texture = loadTexture(fullPath);
    texture->retain();
    textures[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const
{
    const auto found = textures.find(FileUtils::getInstance()->fullPathForFilename(file));
    return found == textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures.begin(); it != textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& file)
{
    const auto found = textures.find(FileUtils::getInstance()->fullPathForFilename(file));
    if (found == textures.end())
        return;
    found->second->release();
    textures.erase(found);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    for (auto& entry : textures)
        entry.second->release();
    textures.clear();
}

std::size_t TextureCache::decodedBytes() const
{
    std::size_t bytes = 0;
    for (const auto& entry : textures)
        if (!entry.second->isDeferred())
            bytes += static_cast<std::size_t>(entry.second->getPixelsWide()) *
                 static_cast<std::size_t>(entry.second->getPixelsHigh()) * 4;
    return bytes;
}

} // namespace engine
