#pragma once

#include <GLES2/gl2.h>

namespace engine {

// The one shader program the GLES backend draws with: vertices in frame pixels (origin at the top
// left), each with a colour that modulates the texel under it. Untextured triangles sample a white
// texel, so every draw goes through the same program.
class GlesProgram {
public:
    // Compiles and links in the current context; false (logged) when the driver refuses.
    bool build();
    // Forgets the names without deleting them: the context they lived in is gone.
    void forget() { program = 0; }
    bool isBuilt() const { return program != 0; }

    // Binds the program for a frame of `width` × `height` pixels.
    void use(int width, int height) const;

    GLint positionAttribute() const { return position; }
    GLint colorAttribute() const { return color; }
    GLint texCoordAttribute() const { return texCoord; }

private:
    GLuint program = 0;
    GLint position = -1, color = -1, texCoord = -1;
    GLint frameSize = -1, sampler = -1;
};

} // namespace engine
