/*
 * Turns the cameras' draw lists into OpenGL calls, once per Render. Cameras with a target texture
 * draw first, then the screen's cameras, then the overlay, and only then does the resource frame
 * end. For each camera, Draw builds the list, uploads its instances into one streaming buffer and
 * walks the batches, switching program, state and uniforms where they change. The list, the buffer
 * and the camera epoch are shared between cameras, so one camera must be finished before the next
 * begins. A GL context must be current from constructor to destructor.
 */
#include "engine/render/RenderPipeline.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlResources.h"
#include "engine/render/NearestSurfaceDraw.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

// Sets blending, depth writes and culling in full for each shader, so nothing carries over from
// the one drawn before.
void SetState(const Shader& shader) {
  switch (shader.blend()) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::AlphaBlend:
      glEnable(GL_BLEND);
      // Destination alpha stays 1, so screenshots of the back buffer come out opaque.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // The colour is scaled by its alpha and added; the factors zero and one leave destination
      // alpha unchanged.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
  glDepthMask(shader.zWrite() ? GL_TRUE : GL_FALSE);
  if (shader.cull() == CullMode::Back) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// The renderer's property block wins over the material. On a null result SetUniforms skips the
// uniform.
const PropertyValue* Resolve(const DrawBatch& batch, int id) {
  if (batch.block) {
    if (const PropertyValue* v = batch.block->values().Find(id)) return v;
  }
  return batch.material->Resolve(id);
}

}  // namespace

struct RenderPipeline::Impl {
  GlResources resources;
  OverlayPass overlay;
  DrawList list;
  RenderStats stats;
  GLuint instanceBuffer = 0;
  // In bytes, not instances; Upload only ever raises it.
  size_t instanceCapacity = 0;
  // Goes up by one per camera drawn. A program whose globalsEpoch differs still holds another
  // camera's globals.
  uint64_t cameraEpoch = 0;
  std::set<GLenum> reportedErrors;

  void Draw(const Camera& camera);
  void Upload();
  void SetGlobals(GpuProgram& program);
  void SetUniforms(const GpuProgram& program, const DrawBatch& batch);
};

RenderPipeline::RenderPipeline() : impl_(std::make_unique<Impl>()) { glGenBuffers(1, &impl_->instanceBuffer); }

RenderPipeline::~RenderPipeline() { glDeleteBuffers(1, &impl_->instanceBuffer); }

const RenderStats& RenderPipeline::stats() const { return impl_->stats; }

void RenderPipeline::WaitForGpu() { glFinish(); }

void RenderPipeline::Render() {
  Impl& d = *impl_;
  d.stats = RenderStats();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, Screen::width(), Screen::height());
  // glClear leaves depth untouched while depth writes are off, and the last shader of the previous
  // frame may have turned them off.
  glDepthMask(GL_TRUE);
  std::vector<Camera*> cameras = Camera::allCameras();
  // Cameras drawing into textures go first, so the screen's cameras show this frame's pictures.
  auto screenCameras = std::stable_partition(cameras.begin(), cameras.end(),
                                             [](const Camera* c) { return c->targetTexture != nullptr; });
  // Also true when cameras exist but all of them draw into textures; nothing else would then clear
  // the back buffer.
  if (screenCameras == cameras.end()) {
    const Color& sky = RenderSettings::skyColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // triangles wind clockwise as seen from their front in this left-handed world
  GlRenderTargets& targets = d.resources.targets();
  for (auto it = cameras.begin(); it != screenCameras; ++it) {
    // When the target can't be bound, the camera is skipped and not counted in the stats.
    if (targets.Bind((*it)->targetTexture, d.resources.frame())) d.Draw(**it);
  }
  targets.BindScreen();
  // Comes after the texture cameras have drawn, so a read-back holds this frame's picture.
  targets.CompleteReadBacks();
  for (auto it = screenCameras; it != cameras.end(); ++it) d.Draw(**it);
  // A bound vertex array records element buffer bindings, so the last mesh's array is released
  // before the overlay runs.
  glBindVertexArray(0);
  // The interface goes over the whole drawable, whatever the cameras' viewports.
  d.stats.overlayDrawCalls = d.overlay.Draw(d.resources, Screen::width(), Screen::height());
  glDisable(GL_SCISSOR_TEST);
  d.resources.EndFrame();
  // glGetError returns one pending error per call, hence the loop. The set limits each code to one
  // log line in the pipeline's lifetime, as a lasting error would otherwise log every frame.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    if (d.reportedErrors.insert(error).second) Log::Error("render", "OpenGL error " + std::to_string(error));
  }
}

// The stats are raised before the early returns, so a camera with an empty viewport or no batches
// still counts.
void RenderPipeline::Impl::Draw(const Camera& camera) {
  list.Build(camera);
  ++cameraEpoch;
  ++stats.cameras;
  stats.culled += list.culledCount();
  stats.groups += list.drawnGroups;

  const Rect& r = list.viewport;
  GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  GLsizei w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
  // The casts drop fractions, so a width of 0.8 becomes 0 and the camera draws nothing.
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // The viewport does not limit glClear but the scissor box does, so a camera covering part of the
  // target clears only that part.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (list.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      // Only a texture may end up transparent; the screen stays opaque.
      glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b,
                   camera.targetTexture && list.clearFlags == CameraClearFlags::SolidColor ? list.clearColor.a : 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  // Checked after the clear: a camera that sees nothing still has to wipe its viewport.
  if (list.batches().empty()) return;
  Upload();

  // Both start empty for each camera, so the first batch sets program and state whatever was bound
  // before.
  const Shader* currentShader = nullptr;
  const GpuProgram* currentProgram = nullptr;
  for (const DrawBatch& batch : list.batches()) {
    const Shader& shader = *batch.material->shader();
    GpuProgram* program = resources.MutableProgram(shader, batch.material->keywordMask());
    if (!program) continue;
    if (program != currentProgram) {
      glUseProgram(program->program);
      currentProgram = program;
      // Uniform values stay with their program, so one camera's globals are needed once per
      // program: for batches using A, B, A they are set for A and B, and the return to A finds its
      // epoch current.
      if (program->globalsEpoch != cameraEpoch) SetGlobals(*program);
    }
    // Tracked apart from the program, because two keyword variants of one shader are different
    // programs with the same state.
    if (&shader != currentShader) {
      SetState(shader);
      currentShader = &shader;
    }
    SetUniforms(*program, batch);
    const GpuMesh& mesh = resources.Mesh(*batch.mesh);
    if (mesh.indexCount == 0) continue;
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so the instance
    // buffer must be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    // All batches share one buffer. Moving the attribute pointers to the batch's first instance
    // selects its range, so the draw call itself needs no base instance.
    size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(InstanceData);
    // A matrix attribute fills four consecutive locations of four floats each: column 2 goes to
    // location 6, 32 bytes into `model`.
    for (GLuint column = 0; column < 4; ++column) {
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(InstanceData, model) + column * 16));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, look)));
    auto draw = [&] {
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch.instanceCount));
    };
    // The draw is passed as a callable so NearestSurfaceDraw can issue it itself; the stats count
    // one draw call either way.
    if (shader.depthPrepass()) {
      NearestSurfaceDraw::Issue(draw);
    } else {
      draw();
    }
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.instanceCount);
    // A box of 36 indices drawn 10 times adds 12 * 10 = 120 triangles.
    stats.triangles += mesh.indexCount / 3 * static_cast<int>(batch.instanceCount);
  }
}

void RenderPipeline::Impl::Upload() {
  const auto& instances = list.instances();
  size_t bytes = instances.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  if (bytes > instanceCapacity) {
    // At least doubles, so a slowly growing scene reallocates rarely: with 1000 bytes, a need of
    // 1100 gives 2000 and a need of 5000 gives 5000.
    instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// The program must already be in use, since glUniform calls write to the current one. GL ignores
// location -1, so a uniform absent from a variant needs no check here.
void RenderPipeline::Impl::SetGlobals(GpuProgram& p) {
  p.globalsEpoch = cameraEpoch;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, list.viewProjection.m.data());
  glUniform3f(p.cameraPosition, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
  glUniform3f(p.lightDirection, list.lightDirection.x, list.lightDirection.y, list.lightDirection.z);
  glUniform3f(p.lightColor, list.lightColor.r, list.lightColor.g, list.lightColor.b);
  glUniform3f(p.ambientSky, list.ambientSky.r, list.ambientSky.g, list.ambientSky.b);
  glUniform3f(p.ambientGround, list.ambientGround.r, list.ambientGround.g, list.ambientGround.b);
  glUniform3f(p.fogColor, list.fogColor.r, list.fogColor.g, list.fogColor.b);
  glUniform2f(p.fogRange, list.fogStart, list.fogEnd);
}

// Walks the program's uniforms rather than the stored values, so properties the variant doesn't
// use cost nothing. A value whose type doesn't match its uniform is ignored.
void RenderPipeline::Impl::SetUniforms(const GpuProgram& program, const DrawBatch& batch) {
  for (const GpuProgram::Uniform& u : program.uniforms) {
    const PropertyValue* v = Resolve(batch, u.propertyId);
    if (!v) continue;
    switch (u.type) {
      case ShaderPropertyType::Float:
        if (const float* f = std::get_if<float>(v)) glUniform1f(u.location, *f);
        break;
      case ShaderPropertyType::Color:
        if (const Color* c = std::get_if<Color>(v)) glUniform4f(u.location, c->r, c->g, c->b, c->a);
        break;
      case ShaderPropertyType::Vector:
        if (const Vector4* c = std::get_if<Vector4>(v)) glUniform4f(u.location, c->x, c->y, c->z, c->w);
        break;
      case ShaderPropertyType::Matrix:
        if (const Matrix4x4* m = std::get_if<Matrix4x4>(v)) glUniformMatrix4fv(u.location, 1, GL_FALSE, m->m.data());
        break;
      case ShaderPropertyType::Texture: {
        const auto* t = std::get_if<std::shared_ptr<Texture>>(v);
        // A null pointer and a value of another type both count as unset.
        const Texture* texture = t && *t ? t->get() : nullptr;
        if (!texture) {
          // An unset texture falls back to the shader's default.
          const Shader::Property* p = batch.material->shader()->FindProperty(u.propertyId);
          const auto* d = p ? std::get_if<std::shared_ptr<Texture>>(&p->info.defaultValue) : nullptr;
          texture = d && *d ? d->get() : nullptr;
        }
        if (!texture) break;
        // glBindTexture acts on the active unit, so the unit is selected first.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
        glBindTexture(GL_TEXTURE_2D, resources.Texture(*texture));
        break;
      }
    }
  }
}

// Each bit of the mask switches one keyword, so 3 keywords give masks 0 to 7 and each further
// keyword doubles the work. The shift needs fewer than 32 keywords.
bool RenderPipeline::CompileAllVariants(const Shader& shader, GlslDialect dialect, std::string& log) {
  uint32_t variants = 1u << shader.keywords().size();
  for (uint32_t mask = 0; mask < variants; ++mask) {
    if (!GlResources::TryCompile(shader, mask, dialect, log)) return false;
  }
  return true;
}

bool RenderPipeline::SupportsEsShaders() { return GlResources::SupportsEsShaders(); }

}  // namespace engine
