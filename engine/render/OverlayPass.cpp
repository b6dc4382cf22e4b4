/*
 * Draws the interface's triangles on top of the frame with one small shader. Draw asks the
 * installed source for its data, builds the GL objects the first time there is something to show,
 * uploads the buffers when the data's version differs from the last one sent, and issues one
 * indexed call per non-empty batch. The source is shared by the whole process, while the GL
 * objects belong to one pass. Drawing needs a current GL context, and so does destroying a pass
 * that has built its objects.
 */
#include "engine/render/OverlayPass.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlResources.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// A function-local static is constructed on first use, so a source can be installed even while
// other globals are still being initialised.
OverlayPass::Source& CurrentSource() {
  static OverlayPass::Source source;
  return source;
}

// Pixels map to clip space without a flip, since both have their origin at the lower left. On a
// screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
const char* kVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in float a_Glyph;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Glyph;
void main() {
  v_Uv = a_Uv;
  v_Color = a_Color;
  v_Glyph = a_Glyph;
  gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The flag arrives as an interpolated float, so it is compared with 0.5 rather than tested for
// equality. The vertex colour multiplies the texel.
const char* kFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in float v_Glyph;
uniform sampler2D u_Image;
uniform sampler2D u_Glyphs;
layout(location = 0) out vec4 o_Color;
void main() {
  vec4 texel = v_Glyph > 0.5 ? texture(u_Glyphs, v_Uv) : texture(u_Image, v_Uv);
  o_Color = v_Color * texel;
}
)";

// Returns the shader's name, or 0 on failure with the reason in `log`. GL never hands out 0 as a
// valid shader name, which leaves it free as the error value.
unsigned CompileStage(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[1024] = {};
    glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
    log = buffer;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

void OverlayPass::SetSource(Source source) { CurrentSource() = std::move(source); }

OverlayPass::OverlayPass() = default;

// A zero name means the object was never created, as when nothing was drawn or the build failed
// early.
OverlayPass::~OverlayPass() {
  if (program_) glDeleteProgram(program_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void OverlayPass::Build() {
  // The version header comes from a shader description, so the same bodies serve GLES.
  ShaderDesc desc;
  desc.name = "Throng/Overlay";
  desc.vertexSource = kVertex;
  desc.fragmentSource = kFragment;
  Shader shader(desc);
  GlslDialect dialect = GlslDialect::Desktop;
  std::string log;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, shader.ComposeSource(ShaderStage::Vertex, dialect, 0), log);
  // The fragment stage is tried only once the vertex stage compiled, so `log` keeps the first
  // error.
  GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, shader.ComposeSource(ShaderStage::Fragment, dialect, 0), log) : 0;
  if (!vs || !fs) {
    Log::Error("render", "interface shader does not compile: " + log);
    failed_ = true;
    return;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here; GL keeps it until the program that uses
  // it goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("render", "interface shader does not link");
    failed_ = true;
    return;
  }
  screenSize_ = glGetUniformLocation(program_, "u_ScreenSize");
  imageTexture_ = glGetUniformLocation(program_, "u_Image");
  glyphTexture_ = glGetUniformLocation(program_, "u_Glyphs");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array remembers the index buffer binding and, for each attribute, the buffer bound
  // when its pointer was set. Hence vbo_ must be bound before the pointers are set, and Draw binds
  // only the vertex array to get all of it back.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, glyph)));
  glBindVertexArray(0);
}

int OverlayPass::Draw(GlResources& resources, int width, int height) {
  Source& source = CurrentSource();
  if (!source || width <= 0 || height <= 0) return 0;
  const OverlayDrawData* data = source(width, height);
  if (!data || data->batches.empty()) return 0;
  if (!program_ && !failed_) Build();
  // A link failure leaves program_ non-zero, so this flag, not program_, decides whether the pass
  // can draw. It is never reset, so a failed build is logged once and not retried each frame.
  if (failed_) return 0;

  glBindVertexArray(vao_);
  if (data->version != uploaded_) {
    uploaded_ = data->version;
    size_t vbytes = data->vertices.size() * sizeof(OverlayVertex);
    size_t ibytes = data->indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Capacity at least doubles when it grows and never shrinks: with 1000 bytes held, a need for
    // 1200 allocates 2000 and a need for 5000 allocates 5000.
    if (vbytes > vertexCapacity_) vertexCapacity_ = std::max(vbytes, vertexCapacity_ * 2);
    // Allocating with no data gives the buffer fresh storage, so the driver need not wait for
    // earlier draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), data->vertices.data());
    if (ibytes > indexCapacity_) indexCapacity_ = std::max(ibytes, indexCapacity_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), data->indices.data());
  }

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Destination alpha stays 1, as in the world pass, so screenshots come out opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenSize_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(imageTexture_, 0);
  glUniform1i(glyphTexture_, 1);
  const Texture& white = *BuiltinShaders::WhiteTexture();
  int calls = 0;
  for (const OverlayBatch& batch : data->batches) {
    if (batch.indexCount == 0) continue;
    if (batch.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // The corner is truncated and the size rounded to the nearest pixel: x = 10.7 becomes 10, a
      // width of 20.5 becomes 21.
      glScissor(static_cast<GLint>(batch.scissor.x), static_cast<GLint>(batch.scissor.y),
                static_cast<GLsizei>(batch.scissor.width + 0.5f), static_cast<GLsizei>(batch.scissor.height + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    // White stands in for a missing image, so the multiplication in the shader leaves the plain
    // vertex colour.
    glBindTexture(GL_TEXTURE_2D, resources.Texture(batch.image ? *batch.image : white));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, resources.Texture(batch.glyphs ? *batch.glyphs : white));
    // With a buffer bound, the last argument is a byte offset into it: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  // Depth testing and writing are handed back on and scissoring off. Blending stays on, culling
  // stays off and the program stays bound, so later drawing must set those itself.
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
