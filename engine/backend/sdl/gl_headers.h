#pragma once
// The OpenGL ES 3.0 API, in one place for the backend's GL files. Nothing outside
// engine/backend/sdl includes this.

#include <GLES3/gl3.h>
