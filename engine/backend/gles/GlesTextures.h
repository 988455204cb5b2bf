#pragma once

#include <GLES2/gl2.h>

namespace engine {

class Texture2D;

// The GL textures of the engine's textures in the current context, hung on each Texture2D as its
// backend handle. A texture is uploaded the first time it is drawn and again when its pixels change;
// after the host's context was lost (every name of the old context is gone with it) each is uploaded
// anew in the new context the first time it is drawn there. The decoded pixels stay with the
// Texture2D, so a lost context costs uploads, never a decode. Filtered linearly, clamped at the edges
// (any size works in GLES 2.0 that way).
class GlesTextures {
public:
    // The texture's name in the current context, uploaded if needed; 0 when it has no pixels.
    GLuint nameFor(const Texture2D& texture);
    // One opaque white texel, for untextured triangles.
    GLuint white();
    // The context every name lived in is gone: none is deleted, every texture is uploaded again.
    void contextLost();

private:
    GLuint whiteName = 0;
};

} // namespace engine
