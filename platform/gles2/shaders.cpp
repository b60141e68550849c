/*
 * Holds the GLSL source of both shader stages and turns it into a linked program. buildProgram
 * runs each source through compile, ties the attribute names to the Attribute enum, links, and
 * returns the program name. Every failure path logs the driver's message, deletes the GL objects
 * made so far and yields 0, so the caller has nothing to free.
 */
#include "platform/gles2/shaders.h"

#include <string>

#include "engine/log.h"

namespace gles2 {
namespace {

// On a target 800 pixels wide u_scale.x is 2 / 800 = 0.0025, so x = 200 lands at 200 * 0.0025 - 1
// = -0.5. w stays 1, so v_inside interpolates linearly across the screen and holds true pixel
// distances at each pixel centre.
const char* const kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute vec2 a_discCoord;
attribute vec2 a_shade;
attribute vec4 a_clip;  // the pixels the item may cover: x0, y0, x1, y1
uniform vec2 u_scale;  // 2 / target size: pixels to clip space
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec2 v_discCoord;
varying vec2 v_shade;
varying vec4 v_inside;  // distances to the clip's four edges, all >= 0 inside
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_inside = vec4(a_position - a_clip.xy, a_clip.zw - a_position);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_discCoord = a_discCoord;
    v_shade = a_shade;
}
)";

// v_shade.x: 0 plain colour, 1 colour times texture, 2 glyph distance field in the alpha channel.
// v_shade.y: the antialiasing width (disc edge in disc units, or the field's ramp half-width).
const char* const kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec2 v_discCoord;
varying vec2 v_shade;
varying vec4 v_inside;
void main() {
    // A clip as a scissor box would make it, without ending the batch: pixel centres inside.
    if (min(min(v_inside.x, v_inside.y), min(v_inside.z, v_inside.w)) < 0.0) discard;
    vec4 texel = texture2D(u_texture, v_texCoord);
    float textured = step(0.5, v_shade.x) * step(v_shade.x, 1.5);
    float distance = step(1.5, v_shade.x);
    vec4 colour = mix(vec4(1.0), texel, textured);
    float glyph = smoothstep(0.5 - v_shade.y, 0.5 + v_shade.y, texel.a);
    colour.a = mix(colour.a, glyph, distance);
    // Discs fade out over their last pixel; quads and glyphs have v_discCoord = 0.
    float edge = clamp((1.0 - length(v_discCoord)) / v_shade.y, 0.0, 1.0);
    edge = mix(edge, 1.0, distance);
    gl_FragColor = v_color * colour * vec4(1.0, 1.0, 1.0, edge);
}
)";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Starts as a failure, so a query that errors and writes nothing is not taken for success.
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        engine::log(std::string("renderer: shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // Both stages are compiled before this test, so one run logs the errors of both. Whichever
    // stage did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings count only at the next link, so they come before glLinkProgram. The names must
    // match the vertex shader's: a misspelt one raises no error, and the linker then picks that
    // attribute's location itself.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kDiscCoord, "a_discCoord");
    glBindAttribLocation(program, kShade, "a_shade");
    glBindAttribLocation(program, kClip, "a_clip");
    glLinkProgram(program);
    // GL only marks attached shaders for deletion: they live on until the program is deleted, so
    // nobody has to keep their names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        engine::log(std::string("renderer: shader does not link: ") + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace gles2
