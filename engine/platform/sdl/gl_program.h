#pragma once
// A linked GLSL program. Sources are written once for both desktop GL 3.3 core and GLES 3.0:
// the version line (and the precision GLES needs) is put in front to suit the context.
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/platform/sdl/gl.h"

namespace engine {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's or linker's log.
    GlProgram(std::string_view vertexBody, std::string_view fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    // Setters for the program in use; a name the program lacks is ignored, as GL does.
    void Set(const char* name, const Mat4& m) const;
    void Set(const char* name, Color c) const;
    void Set(const char* name, int v) const;
    void Set(const char* name, float v) const;

private:
    GLuint id_ = 0;
};

}  // namespace engine
