/*
 * Builds a GLSL program from two bodies and sets its uniforms. The constructor compiles both
 * stages, links them and throws with the log when a step fails, so a constructed object holds a
 * linked program. Set looks up the location by name on each call and writes to the program in use,
 * so Use comes first.
 */
#include "engine/platform/sdl/gl_program.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// GLSL allows only comments and blank space before the version line, so the bodies must not bring
// their own.
std::string Header() {
    if (GlIsDesktop()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log; the buffer
    // then still gets one character.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, std::string_view body) {
    std::string source = Header() + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexBody, std::string_view fragmentBody) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fs = 0;
    // The destructor does not run for a constructor that throws, so the vertex shader has to be
    // deleted here.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Shaders still attached are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return;
    std::string log = InfoLog(id_, true);
    glDeleteProgram(id_);
    throw std::runtime_error("shader program does not link: " + log);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::Set(const char* name, const Mat4& m) const {
    // GL_FALSE passes the floats untransposed, so Mat4 must hold them column by column.
    glUniformMatrix4fv(glGetUniformLocation(id_, name), 1, GL_FALSE, m.m.data());
}

void GlProgram::Set(const char* name, Color c) const {
    glUniform4f(glGetUniformLocation(id_, name), c.r, c.g, c.b, c.a);
}

void GlProgram::Set(const char* name, int v) const {
    glUniform1i(glGetUniformLocation(id_, name), v);
}

void GlProgram::Set(const char* name, float v) const {
    glUniform1f(glGetUniformLocation(id_, name), v);
}

}  // namespace engine
