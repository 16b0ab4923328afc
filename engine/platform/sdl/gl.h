#pragma once
// The OpenGL entry points of the renderer. On the desktop libepoxy loads them for whichever
// context SDL made (GL 3.3 core, or GLES 3); in the browser the context is WebGL 2, whose calls
// are GLES 3.0's and come straight from the page.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The context's version times ten (33 for 3.3) and whether it is desktop GL rather than GLES.
inline int GlContextVersion() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
