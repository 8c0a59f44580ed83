/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program.
 * Construction either yields a linked program or throws with the driver's log, having deleted the
 * GL objects it made. An id of 0 means nothing is owned; moves leave it behind in the source, and
 * the destructor checks for it.
 */
#include "engine/render/internal/ShaderProgram.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint len = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminating zero, so 1 means an empty log.
    if (len <= 1) return "(no log)";
    std::vector<char> buf(static_cast<size_t>(len));
    if (isProgram)
        glGetProgramInfoLog(object, len, nullptr, buf.data());
    else
        glGetShaderInfoLog(object, len, nullptr, buf.data());
    return std::string(buf.data());
}

GLuint Compile(const std::string& name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    if (!s) throw std::runtime_error("shader " + name + ": glCreateShader failed");
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader is deleted.
        std::string log = InfoLog(s, false);
        glDeleteShader(s);
        throw std::runtime_error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return s;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is still a bare id that no destructor would release.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only flagged for deletion here; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(program_, true);
        // A throwing constructor skips the destructor, so the program is deleted by hand.
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader " + name + " does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& o) noexcept : program_(std::exchange(o.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    // Without this check, self-assignment would delete the program and then keep its dead id.
    if (this != &o) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(o.program_, 0);
    }
    return *this;
}

}  // namespace eng
