#include "engine/resources/TextureCache.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"

namespace engine {

namespace {

TextureCache* instance = nullptr;

constexpr int kStandInSize = 32;
constexpr int kStandInCell = 8;

// Magenta and black squares: impossible to mistake for real art, and still the size of a small icon.
std::vector<std::uint8_t> standInPixels()
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kStandInSize * kStandInSize * 4));
    for (int y = 0; y < kStandInSize; ++y) {
        for (int x = 0; x < kStandInSize; ++x) {
            const bool magenta = ((x / kStandInCell) + (y / kStandInCell)) % 2 == 0;
            std::uint8_t* pixel = &rgba[static_cast<std::size_t>((y * kStandInSize + x) * 4)];
            pixel[0] = magenta ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = magenta ? 255 : 0;
            pixel[3] = 255;
        }
    }
    return rgba;
}

Texture2D* loadTexture(const std::string& fullPath)
{
    const auto bytes = FileUtils::getInstance()->readFile(fullPath);
    DecodedImage image;
    if (bytes && decodeImage(*bytes, image))
        return Texture2D::createWithPixels(image.width, image.height, std::move(image.rgba), fullPath);

    logOnce("image:" + fullPath, "%s image %s; drawing a stand-in", bytes ? "cannot decode" : "missing",
            fullPath.c_str());
    Texture2D* standIn = Texture2D::createWithPixels(kStandInSize, kStandInSize, standInPixels(), fullPath);
    if (standIn)
        standIn->markStandIn();
    return standIn;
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
        bytes += static_cast<std::size_t>(entry.second->getPixelsWide()) *
                 static_cast<std::size_t>(entry.second->getPixelsHigh()) * 4;
    return bytes;
}

} // namespace engine
