/*
 * Turns a vertex and a fragment source into one linked GL program and keeps just that program's
 * name. Build works on local handles and assigns program_ last, once the link has succeeded, so
 * each failure path deletes what it created and leaves program_ as it was. Zero means "no
 * program", which is what the destructor and the moves test before deleting.
 */
#include "engine/backend/sdl/gl_shader_program.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating null in the length and reports 0 when there is no log; the max keeps
  // the buffer at one byte or more.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShaderProgram::~GlShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

GlShaderProgram::GlShaderProgram(GlShaderProgram&& other) noexcept : program_(other.program_) { other.program_ = 0; }

GlShaderProgram& GlShaderProgram::operator=(GlShaderProgram&& other) noexcept {
  if (this != &other) {
    if (program_) glDeleteProgram(program_);
    program_ = other.program_;
    // Zeroing the source leaves this object the sole owner, so the other destructor deletes
    // nothing.
    other.program_ = 0;
  }
  return *this;
}

bool GlShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                            std::string& error) {
  std::string stageError;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
  if (!vs) {
    error = fmt::format("shader \"{}\": vertex stage: {}", name, stageError);
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError);
  if (!fs) {
    glDeleteShader(vs);
    error = fmt::format("shader \"{}\": fragment stage: {}", name, stageError);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Both shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    error = fmt::format("shader \"{}\": link: {}", name, log);
    return false;
  }
  // Uniform locations queried from the replaced program do not carry over; they must be asked for
  // again after a rebuild.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace engine
