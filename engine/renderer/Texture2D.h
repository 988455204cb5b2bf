#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// A decoded image, owned by the texture cache (or by its creator). The pixels are RGBA (straight alpha)
// so backends can upload lazily; backends hang their own handle on it. A backend that keeps an exact
// copy of the pixels in memory behind its handle may let the texture free its own (releasePixels);
// getPixels() then reads them back through the backend, so readers always see the pixels.
//
// A texture may also start with its size only and its pixels still in their file (createDeferred):
// they are decoded the first time they are needed — drawn, read, or asked whether they are a stand-in.
// An image built into a scene but never shown (the picture of the other outcome, a page not turned
// to) then costs no memory and no decoding.
class Texture2D : public Ref {
public:
    static Texture2D* createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                       const std::string& name);
    // Fills `rgba` with width × height pixels; false when it could not, after filling it with a
    // stand-in of that size instead.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>& rgba)>;
    // A texture of the given size whose pixels `source` gives when they are first needed.
    static Texture2D* createDeferred(int width, int height, PixelSource source, const std::string& name);
    ~Texture2D() override;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    Size getContentSize() const { return Size(static_cast<float>(width), static_cast<float>(height)); }
    const std::vector<std::uint8_t>& getPixels() const;
    const std::string& getName() const { return name; }
    // True for the magenta stand-in given for an image that could not be read.
    bool isStandIn() const;
    void markStandIn() { standIn = true; }
    // True for pixels rasterised at the frame's own pixel size (text), which a renderer that composes
    // at the design size and stretches afterwards would soften.
    bool hasFramePixels() const { return framePixels; }
    void markFramePixels() { framePixels = true; }
    // True while the pixels are still to be decoded.
    bool isDeferred() const { return static_cast<bool>(pendingSource); }

    // Backend-owned handle (an SDL_Texture* for the SDL backend) and its destructor.
    void* getBackendHandle() const { return backendHandle; }
    // Replacing or clearing the handle first reads released pixels back through the old one.
    void setBackendHandle(void* handle, void (*destroy)(void*));

    // Gives the pixels back from a backend handle, as width × height RGBA (straight alpha).
    using PixelReader = std::vector<std::uint8_t> (*)(void* handle, int width, int height);
    // Frees the decoded pixels while the backend handle holds an exact copy; `read` brings them back
    // when they are next read or the handle goes. Ignored without a handle.
    void releasePixels(PixelReader read);
    bool arePixelsReleased() const { return pixelReader != nullptr; }

    // Bumped whenever the pixels change (text labels re-render), so backends re-upload.
    unsigned getVersion() const { return version; }
    // A number no other texture of the run has, even one made later at the same address: with the
    // version, it tells whether two frames drew the same pixels.
    std::uint64_t getSerial() const { return serial; }
    void replacePixels(int width, int height, std::vector<std::uint8_t> rgba);

private:
    Texture2D() = default;
    int width = 0, height = 0;
    void decodePending() const;
    void restorePixels() const;
    mutable std::vector<std::uint8_t> pixels;
    mutable PixelReader pixelReader = nullptr;   // set while the pixels live only behind the handle
    mutable PixelSource pendingSource;           // set until deferred pixels are decoded
    std::string name;
    mutable bool standIn = false;
    bool framePixels = false;
    void* backendHandle = nullptr;
    void (*destroyHandle)(void*) = nullptr;
    unsigned version = 0;
    const std::uint64_t serial = nextSerial();
    static std::uint64_t nextSerial();
};

} // namespace engine
