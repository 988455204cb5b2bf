#include "engine/renderer/Texture2D.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Keeps width × height × 4 bytes whatever was handed in: a short buffer is padded with transparent
// pixels, so readers never run past the end.
std::vector<std::uint8_t> checkedPixels(int& width, int& height, std::vector<std::uint8_t> rgba,
                                        const std::string& name)
{
    if (width < 0 || height < 0) {
        log("texture %s: negative size %dx%d, made empty", name.c_str(), width, height);
        width = height = 0;
    }
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        log("texture %s: %zu bytes of pixels for %dx%d", name.c_str(), rgba.size(), width, height);
        rgba.resize(expected, 0);
    }
    return rgba;
}

} // namespace

std::uint64_t Texture2D::nextSerial()
{
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                       const std::string& name)
{
    Texture2D* texture = new Texture2D();
    texture->name = name;
    texture->pixels = checkedPixels(width, height, std::move(rgba), name);
    // Stored after checkedPixels, which sets both sides to 0 when either is negative.
    texture->width = width;
    texture->height = height;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createDeferred(int width, int height, PixelSource source, const std::string& name)
{
    // With a negative size or no source there is nothing to defer, so the texture is made at once,
    // transparent or empty.
    if (width < 0 || height < 0 || !source)
        return createWithPixels(width, height, {}, name);
    Texture2D* texture = new Texture2D();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    texture->pendingSource = std::move(source);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    if (backendHandle && destroyHandle)
        destroyHandle(backendHandle);
}

const std::vector<std::uint8_t>& Texture2D::getPixels() const
{
    decodePending();
    restorePixels();
    return pixels;
}

bool Texture2D::isStandIn() const
{
    decodePending();
    return standIn;
}

void Texture2D::decodePending() const
{
    if (!pendingSource)
        return;
    // Moved out and cleared before the call, so the source runs once. The explicit null is needed
    // because a moved-from std::function may still hold something.
    const PixelSource source = std::move(pendingSource);
    pendingSource = nullptr;
    std::vector<std::uint8_t> decoded;
    standIn = !source(decoded) || standIn;
    // Copies, because checkedPixels may change its arguments and this const method cannot change
    // the size.
    int checkedWidth = width, checkedHeight = height;
    pixels = checkedPixels(checkedWidth, checkedHeight, std::move(decoded), name);
}

void Texture2D::releasePixels(PixelReader read)
{
    if (!backendHandle || !read || pendingSource)
        return;
    pixelReader = read;
    std::vector<std::uint8_t>().swap(pixels);   // frees the memory, not only the size
}

void Texture2D::restorePixels() const
{
    if (!pixelReader)
        return;
    const PixelReader read = pixelReader;
    pixelReader = nullptr;
    // Needs the handle still alive, so this has to run before the handle is destroyed or replaced.
    pixels = read(backendHandle, width, height);
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (pixels.size() != expected) {
        log("texture %s: pixels could not be read back, made transparent", name.c_str());
        pixels.assign(expected, 0);
    }
}

void Texture2D::setBackendHandle(void* handle, void (*destroy)(void*))
{
    if (handle != backendHandle)
        restorePixels();   // the old handle is the only copy
    // Setting the same handle again destroys nothing and only takes over the new destroy function.
    if (backendHandle && backendHandle != handle && destroyHandle)
        destroyHandle(backendHandle);
    backendHandle = handle;
    destroyHandle = destroy;
}

void Texture2D::replacePixels(int width_, int height_, std::vector<std::uint8_t> rgba)
{
    // May correct width_ and height_, so the members are assigned from them only afterwards.
    pixels = checkedPixels(width_, height_, std::move(rgba), name);
    pixelReader = nullptr;     // the released pixels are outdated
    pendingSource = nullptr;   // and so are those still to be decoded
    width = width_;
    height = height_;
    ++version;
}

} // namespace engine
