/*
 * Tracks which blob shadows are currently enabled: each one joins a shared set when enabled and
 * leaves when disabled or destroyed, located by its slot_.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/EnabledSet.h"

namespace engine {

namespace {

EnabledSet<BlobShadow>& Enabled() {
  static EnabledSet<BlobShadow> shadows;
  return shadows;
}

}  // namespace

BlobShadow::~BlobShadow() { Enabled().Remove(slot_); }

void BlobShadow::OnEnable() { Enabled().Add(this, slot_); }

void BlobShadow::OnDisable() { Enabled().Remove(slot_); }

const std::vector<BlobShadow*>& BlobShadow::Active() { return Enabled().members(); }

}  // namespace engine
