// Compiles the GLES backend's shader program: pixels to clip space, colour times texel.
#include "engine/backend/gles/GlesProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// In a 720 × 960 frame, pixel (0, 0) goes to (-1, 1), (720, 960) to (1, -1) and (360, 240) to (0,
// 0.5).
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec2 u_frameSize;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    // Pixels with the origin at the top left to clip space, whose y runs up.
    vec2 unit = a_position / u_frameSize;
    gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The precision line is required, as GLES fragment shaders have no default for float. Alpha is
// multiplied like the colours and the result is not premultiplied, which is what the blend
// functions in setBlend expect.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Returns a shader the caller must delete, or 0 after logging the driver's message.
GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // Zeroed, so the log call still gets a terminated string if the driver writes nothing.
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log("The GLES driver cannot compile the %s shader: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
        message);
    glDeleteShader(shader);
    return 0;
}

} // namespace

bool GlesProgram::build()
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        // glDeleteShader ignores 0, so the stage that did compile is released without checking
        // which one it was.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint status = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        char message[512] = {};
        glGetProgramInfoLog(linked, sizeof message, nullptr, message);
        log("The GLES driver cannot link the shader program: %s", message);
        glDeleteProgram(linked);
        return false;
    }
    // Stored only after a successful link, so isBuilt() stays false after any failure.
    program = linked;
    // Locations belong to one linked program and are read again after every build.
    position = glGetAttribLocation(program, "a_position");
    color = glGetAttribLocation(program, "a_color");
    texCoord = glGetAttribLocation(program, "a_texCoord");
    frameSize = glGetUniformLocation(program, "u_frameSize");
    sampler = glGetUniformLocation(program, "u_texture");
    return true;
}

void GlesProgram::use(int width, int height) const
{
    // glUniform calls act on the program in use, so this must come first.
    glUseProgram(program);
    glUniform2f(frameSize, static_cast<float>(width), static_cast<float>(height));
    // Unit 0 is the one GlesFrameDrawer::draw makes active before textures are bound.
    glUniform1i(sampler, 0);
}

} // namespace engine
