/*
 * Makes the GPU side of meshes, textures and shader programs on first request and caches it; a GL
 * context must be current, for the destructor too. Mesh and Texture compare the cached version
 * with the object's and upload again when they differ, while Program links each pair of shader and
 * keyword mask once. Render-target textures are handed on to targets_. Using a mesh or texture
 * stamps it with frame_, which EndFrame advances before freeing what has gone unused too long;
 * programs are not evicted there.
 */
#include "engine/render/GlResources.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

// A GPU copy nobody drew for this many frames is freed (about ten seconds at 30 fps).
constexpr int kEvictAfterFrames = 300;

// The interleaved layout of the vertex buffer, 12 floats per vertex. Mesh gives the offsets of
// these members to attributes 0..3, so the two must change together.
struct Vertex {
  float position[3];
  float normal[3];
  float color[4];
  float uv[2];
};

// The flag must match the kind of object, as shaders and programs have separate queries. With no
// log, the one-byte buffer is trimmed to an empty string.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// On failure appends the message to log and returns 0; on success the caller owns the shader.
GLuint CompileStage(GLenum type, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log += (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Compiles both stages before checking either, so one log can report errors from both. The caller
// owns the returned program; on failure the result is 0 and the GL objects made here have been
// deleted.
GLuint Link(const Shader& shader, uint32_t mask, GlslDialect dialect, std::string& log) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, shader.ComposeSource(ShaderStage::Vertex, dialect, mask), log);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, shader.ComposeSource(ShaderStage::Fragment, dialect, mask), log);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it, so the linked program keeps working and the shader
  // goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log += "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace

GlResources::~GlResources() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  for (auto& [key, p] : programs_) {
    if (p.program) glDeleteProgram(p.program);
  }
}

const GpuMesh& GlResources::Mesh(const engine::Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.id()];
  gpu.lastUsedFrame = frame_;
  // Unchanged geometry returns before anything is bound, so a caller cannot count on the vertex
  // array being current afterwards.
  if (gpu.version == mesh.version()) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Attributes 4..9 advance once per instance and match InstanceData: four for the matrix, one
    // for the colour and one for the look, 4 + 1 + 1 = 6. Their pointers are not set here, so the
    // instance buffer has to be attached before drawing.
    for (GLuint a = 4; a <= 9; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  } else {
    glBindVertexArray(gpu.vao);
    // A vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only the
    // vertex buffer is bound again before the uploads below.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  }
  // Attributes a mesh lacks get neutral values: up normals, white, uv 0.
  std::vector<Vertex> vertices(mesh.vertices().size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vector3 p = mesh.vertices()[i];
    // An optional array that is not empty is read with the vertex index, so it must be at least as
    // long as the vertices.
    Vector3 n = mesh.normals().empty() ? Vector3::up() : mesh.normals()[i];
    Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
    Vector2 uv = mesh.uv().empty() ? Vector2::zero() : mesh.uv()[i];
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<int>(mesh.triangles().size());
  gpu.version = mesh.version();
  return gpu;
}

// Returns the texture's GL name, uploading first if needed. An upload changes the active unit's
// GL_TEXTURE_2D binding and a cached result binds nothing, so bind for drawing after this call.
unsigned GlResources::Texture(const engine::Texture& texture) {
  if (texture.isRenderTarget()) return targets_.ColorTexture(texture, frame_);
  GpuTexture& gpu = textures_[texture.id()];
  gpu.lastUsedFrame = frame_;
  if (gpu.name && gpu.version == texture.version()) return gpu.name;
  // Released pixels with no GPU copy would draw garbage; the texture is gone for good (logged once).
  if (texture.pixelsReleased()) {
    // An existing copy, even of an older version, is still returned, as there is nothing left to
    // upload. Without one, the new name and version make later calls return early instead of
    // logging again.
    if (!gpu.name) {
      Log::Error("render", "texture '" + texture.name + "' dropped its pixels before its upload; drawn blank");
      gpu.version = texture.version();
      glGenTextures(1, &gpu.name);
    }
    return gpu.name;
  }
  if (!gpu.name) glGenTextures(1, &gpu.name);
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  // Rows are tightly packed. With the default alignment of 4, a one-channel row 5 pixels wide
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (texture.format() == TextureFormat::Alpha8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // One channel in memory, white with that alpha to the shaders.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
  }
  bool point = texture.filterMode == FilterMode::Point;
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gpu.version = texture.version();
  // The pixels may be gone after this call, so it follows their last read. If they are, this copy
  // is the only one, and holding the texture's lifetime lets EndFrame spare it while the texture
  // exists.
  texture.Uploaded();
  if (texture.pixelsReleased()) gpu.onlyCopyOf = texture.lifetime();
  return gpu.name;
}

const GpuProgram* GlResources::Program(const Shader& shader, uint32_t mask) { return MutableProgram(shader, mask); }

GpuProgram* GlResources::MutableProgram(const Shader& shader, uint32_t mask) {
  auto [it, inserted] = programs_.try_emplace(ProgramKey{shader.id(), mask});
  GpuProgram& p = it->second;
  // Failures stay cached too, so a shader that does not compile costs one attempt and then gives
  // nullptr.
  if (!inserted) return p.failed ? nullptr : &p;
  std::string log;
  p.program = Link(shader, mask, GlslDialect::Desktop, log);
  if (!p.program) {
    p.failed = true;
    Log::Error("render",
               "shader '" + shader.name() + "' (keywords " + std::to_string(mask) + ") does not compile: " + log);
    return nullptr;
  }
  GLuint prog = p.program;
  p.viewProjection = glGetUniformLocation(prog, "u_ViewProjection");
  p.cameraPosition = glGetUniformLocation(prog, "u_CameraPosition");
  p.lightDirection = glGetUniformLocation(prog, "u_LightDirection");
  p.lightColor = glGetUniformLocation(prog, "u_LightColor");
  p.ambientSky = glGetUniformLocation(prog, "u_AmbientSky");
  p.ambientGround = glGetUniformLocation(prog, "u_AmbientGround");
  p.fogColor = glGetUniformLocation(prog, "u_FogColor");
  p.fogRange = glGetUniformLocation(prog, "u_FogRange");
  // glUniform1i writes to the program in use, so this one must be current before the loop. It
  // remains current on return.
  glUseProgram(prog);
  int unit = 0;
  for (const Shader::Property& property : shader.properties()) {
    GLint location = glGetUniformLocation(prog, property.info.name.c_str());
    // _Color reaches the shader per instance, so it is never a uniform.
    if (location < 0) continue;
    GpuProgram::Uniform u{property.id, location, property.info.type, -1};
    if (property.info.type == ShaderPropertyType::Texture) {
      // Units count only the textures the linked program uses: if the second of three has no
      // location, the first and third get units 0 and 1.
      u.textureUnit = unit++;
      glUniform1i(location, u.textureUnit);
    }
    p.uniforms.push_back(u);
  }
  return &p;
}

// Freeing a mesh or an ordinary texture costs only a new upload at its next use. A reference
// obtained from Mesh ends with its entry, so it should not be kept across this call.
void GlResources::EndFrame() {
  ++frame_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  targets_.Evict(frame_, kEvictAfterFrames);
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The only copy of a living texture stays however long it goes undrawn (a shop page's icons).
    const bool onlyCopy = !it->second.onlyCopyOf.expired();
    if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames && !onlyCopy) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Links a throwaway program outside the cache. Messages go to the caller's log only, and a failure
// here does not mark the shader as failed for Program.
bool GlResources::TryCompile(const Shader& shader, uint32_t mask, GlslDialect dialect, std::string& log) {
  GLuint program = Link(shader, mask, dialect, log);
  if (!program) return false;
  glDeleteProgram(program);
  return true;
}

// Desktop GL needs the extension for compiling GLSL ES 3.00, while an ES context needs version
// 3.0, which epoxy reports as 30.
bool GlResources::SupportsEsShaders() {
  return epoxy_is_desktop_gl() ? epoxy_has_gl_extension("GL_ARB_ES3_compatibility") : epoxy_gl_version() >= 30;
}

}  // namespace engine
