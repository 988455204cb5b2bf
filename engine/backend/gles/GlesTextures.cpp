// Uploads the engine's textures into the current GL context, once, and again after a context loss.
#include "engine/backend/gles/GlesTextures.h"

#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// What a Texture2D carries as its handle: the GL name, in which context it was made and which
// version of the pixels it holds.
struct Upload {
    GLuint name = 0;
    unsigned context = 0;
    unsigned version = 0;
};

// Handles are destroyed by their textures, on whatever thread drops the last reference; the set tells
// this backend's handles from another's.
std::mutex handlesMutex;
std::unordered_set<Upload*> liveHandles;
unsigned currentContext = 1;   // bumped at every context loss

Upload* uploadOf(const Texture2D& texture)
{
    auto* handle = static_cast<Upload*>(texture.getBackendHandle());
    std::lock_guard<std::mutex> lock(handlesMutex);
    return handle && liveHandles.count(handle) ? handle : nullptr;
}

void destroyHandle(void* handle)
{
    auto* upload = static_cast<Upload*>(handle);
    {
        std::lock_guard<std::mutex> lock(handlesMutex);
        if (!liveHandles.erase(upload))
            return;
        if (upload->context != currentContext)
            upload->name = 0;   // died with its context
    }
    if (upload->name)
        glDeleteTextures(1, &upload->name);
    delete upload;
}

GLuint makeTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return name;
}

} // namespace

GLuint GlesTextures::nameFor(const Texture2D& texture)
{
    Upload* upload = uploadOf(texture);
    if (upload && upload->context == currentContext && upload->version == texture.getVersion() && upload->name)
        return upload->name;

    const int width = texture.getPixelsWide(), height = texture.getPixelsHigh();
    const auto& rgba = texture.getPixels();
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return 0;
    if (!upload) {
        upload = new Upload;
        {
            std::lock_guard<std::mutex> lock(handlesMutex);
            liveHandles.insert(upload);
        }
        // The handle is a cache beside the pixels, which stay as they are.
        const_cast<Texture2D&>(texture).setBackendHandle(upload, &destroyHandle);
    }
    if (upload->context != currentContext || !upload->name) {
        upload->name = makeTexture();
        upload->context = currentContext;
    } else {
        glBindTexture(GL_TEXTURE_2D, upload->name);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() == GL_OUT_OF_MEMORY)
        logOnce("gles-texture:" + texture.getName(), "no GL memory for %s (%d x %d)", texture.getName().c_str(),
                width, height);
    upload->version = texture.getVersion();
    return upload->name;
}

GLuint GlesTextures::white()
{
    if (!whiteName) {
        whiteName = makeTexture();
        const std::uint8_t texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    }
    return whiteName;
}

void GlesTextures::contextLost()
{
    std::lock_guard<std::mutex> lock(handlesMutex);
    ++currentContext;
    whiteName = 0;
}

} // namespace engine
