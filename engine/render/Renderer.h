#pragma once
// Base of every component that draws: its shared material, per-renderer overrides (a property
// block), sorting layer and order, and the list of renderers currently drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class DrawList;

class Renderer : public Component {
 public:
  ~Renderer() override;

  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void set_sharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material, made on first use; changes to it reach no other
  // renderer (and no longer batch with them). nullptr when there is no material.
  std::shared_ptr<Material> material();

  int sortingLayerID() const { return sortingLayerID_; }
  // An unknown id or name is logged and the layer stays as it was.
  void set_sortingLayerID(int id);
  std::string sortingLayerName() const;
  void set_sortingLayerName(std::string_view name);
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }

  // The renderer keeps a copy; an empty block (or nullptr) removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void SetPropertyBlock(std::nullptr_t);
  bool HasPropertyBlock() const { return hasBlock_; }
  // Copies the current overrides into `out` (empty when there are none).
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  const MaterialPropertyBlock* propertyBlock() const { return hasBlock_ ? &block_ : nullptr; }
  // "_Color" after overrides, what the per-instance colour carries.
  Color effectiveColor() const;
  // Whether the block overrides anything beyond "_Color" (such renderers draw on their own).
  bool blockHasUniforms() const { return blockHasUniforms_; }

  // World-space box around what this renderer draws; empty (zero size) when it draws nothing.
  virtual Bounds bounds() const = 0;
  // Adds what this renderer draws for the camera the list is built for (if it is in view).
  virtual void Collect(DrawList& list) const = 0;

  // Every renderer enabled and active in a running scene, in no particular order.
  static const std::vector<Renderer*>& Active();
  // Row of a palette material's palette this renderer's instances read their colours from; one
  // shared mesh then shows every look (see BuiltinShaders::kPaletteKeyword). 0..palette height-1.
  int paletteRow = 0;

  // Drawn by a LodGroup (near) instead of on its own; set by the group.
  bool drawnByGroup() const { return drawnByGroup_; }
  void set_drawnByGroup(bool grouped) { drawnByGroup_ = grouped; }

  // Creation rank, so renderers tied on every sort key keep one stable order.
  uint64_t serial() const { return serial_; }

 protected:
  Renderer();
  Renderer(const Renderer& other);
  // Overrides must call these so the renderer joins and leaves the drawing list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
  // Kept when the overrides are cleared, so that setting them again reuses its storage.
  MaterialPropertyBlock block_;
  bool hasBlock_ = false;
  bool blockHasUniforms_ = false;
  bool drawnByGroup_ = false;
  size_t activeIndex_ = SIZE_MAX;
  uint64_t serial_;
};

}  // namespace engine
