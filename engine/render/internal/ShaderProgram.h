#pragma once
// ShaderProgram: a linked GLSL ES 3.00 program built from vertex and fragment source; owns the GL
// program and deletes it on destruction. Needs a current GL context.
#include <GLES3/gl3.h>

#include <string>

namespace eng {

class ShaderProgram {
public:
    // Throws std::runtime_error naming the program and carrying the compiler or linker log.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& o) noexcept;
    ShaderProgram& operator=(ShaderProgram&& o) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    // -1 when the program has no active uniform of that name (the compiler may drop unused ones).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace eng
