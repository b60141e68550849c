#pragma once
// The one shader program of the renderer, GLSL ES 1.00 (also WebGL 1).
#include "platform/gles2/gl.h"

namespace gles2 {

// Attribute locations, bound before linking.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2, kDiscCoord = 3, kShade = 4, kClip = 5 };

// Compiles and links the program; 0 on failure (the reason goes to the log).
GLuint buildProgram();

}  // namespace gles2
