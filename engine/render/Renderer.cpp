/*
 * Holds what drawing components have in common: a material that is shared until someone asks for a
 * private copy, property overrides, sorting, and membership of one global set of active renderers.
 * Enabling joins the set and disabling or destruction leaves it, with activeIndex_ passed along as
 * the renderer's place in it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {

// A local static is built on first use, so it is ready whichever source file's statics are
// initialised first.
EnabledSet<Renderer>& ActiveSet() {
  static EnabledSet<Renderer> active;
  return active;
}

uint64_t NextSerial() {
  static uint64_t next = 1;
  return next++;
}

const int kColorId = Shader::PropertyToID("_Color");

}  // namespace

Renderer::Renderer() : serial_(NextSerial()) {}

// The copy gets its own serial and starts outside the active set. ownsMaterial_ stays false, so
// the copy shares the material, even a private one, until its own material() call duplicates it.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      paletteRow(other.paletteRow),
      sharedMaterial_(other.sharedMaterial_),
      sortingLayerID_(other.sortingLayerID_),
      sortingOrder_(other.sortingOrder_),
      block_(other.block_),
      hasBlock_(other.hasBlock_),
      blockHasUniforms_(other.blockHasUniforms_),
      drawnByGroup_(other.drawnByGroup_),
      serial_(NextSerial()) {}

// Active() hands out raw pointers, so a destroyed renderer must not stay in the set.
Renderer::~Renderer() { ActiveSet().Remove(activeIndex_); }

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  // The new material counts as shared, so the next material() call copies it again.
  ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
  if (!sharedMaterial_) return nullptr;
  if (!ownsMaterial_) {
    auto copy = std::make_shared<Material>(*sharedMaterial_);
    copy->name = sharedMaterial_->name + " (Instance)";
    sharedMaterial_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return sharedMaterial_;
}

void Renderer::set_sortingLayerID(int id) {
  if (!SortingLayer::IsValid(id)) {
    Log::Warning("render", "renderer on '" + gameObject().name() + "': no sorting layer with id " + std::to_string(id) +
                               "; layer kept");
    return;
  }
  sortingLayerID_ = id;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

void Renderer::set_sortingLayerName(std::string_view name) {
  int id = SortingLayer::NameToID(name);
  if (id < 0) {
    Log::Warning("render", "renderer on '" + gameObject().name() + "': no sorting layer named '" + std::string(name) +
                               "'; layer kept");
    return;
  }
  sortingLayerID_ = id;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  if (block.isEmpty()) {
    SetPropertyBlock(nullptr);
    return;
  }
  block_ = block;
  hasBlock_ = true;
  blockHasUniforms_ = false;
  // A "_Color" holding a Color travels with the instance data; the same id with another type
  // counts as a uniform.
  for (const auto& [id, value] : block.values().entries()) {
    if (id != kColorId || !std::holds_alternative<Color>(value)) blockHasUniforms_ = true;
  }
}

void Renderer::SetPropertyBlock(std::nullptr_t) {
  block_.Clear();
  hasBlock_ = false;
  blockHasUniforms_ = false;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
  if (hasBlock_) {
    out = block_;
  } else {
    out.Clear();
  }
}

// Looks in the block, then the material, then settles for white. A block's "_Color" of another
// type is passed over.
Color Renderer::effectiveColor() const {
  if (hasBlock_) {
    if (const Color* c = block_.values().FindAs<Color>(kColorId)) return *c;
  }
  if (!sharedMaterial_) return Color::white();
  const PropertyValue* v = sharedMaterial_->Resolve(kColorId);
  const Color* c = v ? std::get_if<Color>(v) : nullptr;
  return c ? *c : Color::white();
}

const std::vector<Renderer*>& Renderer::Active() { return ActiveSet().members(); }

void Renderer::OnEnable() { ActiveSet().Add(this, activeIndex_); }

void Renderer::OnDisable() { ActiveSet().Remove(activeIndex_); }

}  // namespace engine
