#pragma once

// Included by exactly one source of a test program that opens OpenGL through SDL; that program
// also keeps video and the GL driver loaded until it ends, so the leak checker can name Mesa's
// frames.

// Mesa keeps allocations for the life of the process (compiled shaders, driver tables); they are
// not ours. Nor are the dynamic loader's own tables, reachable only through thread-local storage
// (see below).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n"
           "leak:libdrm\nleak:libSDL2\n"
           "leak:_dl_map_object_deps\nleak:add_to_global_resize\n";
}

// The leak check's walk over the dynamic thread-local blocks of the modules the GL driver opened
// can read an unmapped page and crash after every test has passed (it depends on the process's
// memory layout, down to the length of the working folder's path). Our code keeps no heap pointer
// only in thread-local storage, so these programs leave that walk out.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}
