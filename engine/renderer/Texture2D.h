#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// A decoded image, owned by the texture cache (or by its creator). The pixels stay in memory as RGBA
// (straight alpha) so backends can upload lazily; backends hang their own handle on it.
class Texture2D : public Ref {
public:
    static Texture2D* createWithPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                       const std::string& name);
    ~Texture2D() override;

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    Size getContentSize() const { return Size(static_cast<float>(width), static_cast<float>(height)); }
    const std::vector<std::uint8_t>& getPixels() const { return pixels; }
    const std::string& getName() const { return name; }
    // True for the magenta stand-in given for an image that could not be read.
    bool isStandIn() const { return standIn; }
    void markStandIn() { standIn = true; }

    // Backend-owned handle (an SDL_Texture* for the SDL backend) and its destructor.
    void* getBackendHandle() const { return backendHandle; }
    void setBackendHandle(void* handle, void (*destroy)(void*));

    // Bumped whenever the pixels change (text labels re-render), so backends re-upload.
    unsigned getVersion() const { return version; }
    void replacePixels(int width, int height, std::vector<std::uint8_t> rgba);

private:
    Texture2D() = default;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::string name;
    bool standIn = false;
    void* backendHandle = nullptr;
    void (*destroyHandle)(void*) = nullptr;
    unsigned version = 0;
};

} // namespace engine
