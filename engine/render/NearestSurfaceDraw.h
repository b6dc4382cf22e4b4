#pragma once
// Draws a see-through object as one sheet: a depth-only pass, then the colour pass over the depth
// it laid, so only the object's nearest faces blend with what lies behind it.

#include <functional>

namespace engine {

class NearestSurfaceDraw {
 public:
  // `draw` issues the object's draw call with its program, uniforms and vertex state bound; it
  // runs twice. Blending and culling stay as the caller set them; depth writes end off.
  static void Issue(const std::function<void()>& draw);
};

}  // namespace engine
