/*
 * Keeps a list of the enabled lights in the order they were enabled, so the main light is the one
 * enabled longest.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Light*>& Enabled() {
  static std::vector<Light*> lights;
  return lights;
}

}  // namespace

// Unlists a light destroyed while still enabled, so Main cannot return a dangling pointer.
Light::~Light() { std::erase(Enabled(), this); }

void Light::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

Light* Light::Main() { return Enabled().empty() ? nullptr : Enabled().front(); }

}  // namespace engine
