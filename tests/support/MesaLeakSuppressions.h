#pragma once

// Mesa keeps allocations for the life of the process (compiled shaders, driver tables); not ours.
// Included by exactly one source of a test program that opens OpenGL through SDL; that program
// also keeps video and the GL driver loaded until it ends, so the leak checker can name them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:"
           "libglapi\n"
           "leak:libdrm\nleak:libSDL2\n";
}
