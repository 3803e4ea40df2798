#pragma once
// GlShaderProgram: one linked GLSL ES 3.00 program and the uniform locations the renderer
// asked for by name. Owns the GL object; move-only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/gl_headers.h"

namespace engine {

class GlShaderProgram {
 public:
  GlShaderProgram() = default;
  ~GlShaderProgram();
  GlShaderProgram(GlShaderProgram&& other) noexcept;
  GlShaderProgram& operator=(GlShaderProgram&& other) noexcept;
  GlShaderProgram(const GlShaderProgram&) = delete;
  GlShaderProgram& operator=(const GlShaderProgram&) = delete;

  // Compiles and links; on failure the program stays empty and error holds the GL log.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

  GLuint Id() const { return program_; }
  // -1 for a uniform the compiler removed (unused), which GL accepts and ignores.
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void Use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
