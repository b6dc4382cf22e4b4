#include "game/services/HostClass.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"

namespace game {

bool HostClass::Bind() {
  engine::Host& host = engine::Host::Current();
  if (boundTo == host.serial()) return bound;
  boundTo = host.serial();
  bound = host.BindClass(name);
  // The phone's bridge raises here; a running game logs it and carries on without the service.
  if (!bound) engine::Log::Error("host", missingText);
  return bound;
}

}  // namespace game
