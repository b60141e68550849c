#pragma once
// The GL ES 2.0 / WebGL 1 API: the same header on the desktop and under emscripten. Only what both
// have is used (no VAOs, no GLES 3 formats, 16-bit indices).
#include <GLES2/gl2.h>
