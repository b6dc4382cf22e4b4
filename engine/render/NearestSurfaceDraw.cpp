#include "engine/render/NearestSurfaceDraw.h"

#include <epoxy/gl.h>

namespace engine {

void NearestSurfaceDraw::Issue(const std::function<void()>& draw) {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_TRUE);
  draw();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The same program over the same vertices gives the same depths, so the nearest fragment of
  // each pixel passes the pipeline's less-or-equal test and everything behind it fails.
  glDepthMask(GL_FALSE);
  draw();
}

}  // namespace engine
