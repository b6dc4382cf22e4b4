/*
 * Turns a camera's settings into matrices, converts points between world, viewport and screen
 * space, and keeps the list of enabled cameras. Viewport points run from 0 to 1 across the
 * camera's visible rect, screen points are in pixels of its target, and z in both is the depth in
 * front of the camera. Conversions between world and screen pass through viewport space. Matrices
 * are computed anew on each call, so a changed setting counts from the next call on.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/TransformMatrix.h"

namespace engine {

namespace {

// Holds plain pointers it does not own, so a camera has to leave the list before it is gone; the
// destructor sees to that even without a disable.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

uint64_t NextEnableSerial() {
  static uint64_t next = 1;
  return next++;
}

Vector3 Divide(Vector4 v) {
  // A point in the camera's own plane has w = 0; a tiny w keeps the result finite and on the right side.
  float w = std::fabs(v.w) < 1e-12f ? (v.w < 0 ? -1e-12f : 1e-12f) : v.w;
  return {v.x / w, v.y / w, v.z / w};
}

}  // namespace

// The enable serial is not copied: the new camera gets its own, and its place in the list, when it
// is enabled.
Camera::Camera(const Camera& other)
    : Component(other),
      isMainCamera(other.isMainCamera),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      rect(other.rect),
      depth(other.depth),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      cullingMask(other.cullingMask),
      targetTexture(other.targetTexture) {}

Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() {
  // A fresh serial each time puts a re-enabled camera behind those that stayed on.
  enableSerial_ = NextEnableSerial();
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

// Of the enabled cameras flagged as main, picks the one enabled longest, whatever its depth; null
// when there is none.
Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Enabled()) {
    if (c->isMainCamera && (!best || c->enableSerial_ < best->enableSerial_)) best = c;
  }
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, so callers can enable or disable cameras while walking the result.
  std::vector<Camera*> cameras = Enabled();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->enableSerial_ < b->enableSerial_;
  });
  return cameras;
}

Vector2 Camera::TargetSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
  auto [w, h] = TargetSize();
  // Parts of the rect outside the screen are cut off, as the viewport can only cover the screen.
  float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  // Both edges are clamped before the size is taken: x = -0.25 with width 0.75 gives 0 to 0.5, or
  // 400 pixels of an 800-pixel target. A negative size becomes 0.
  float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// The rect is stored unclamped, so reading it back can give a smaller one. The minimum of 1 avoids
// dividing by an empty target's size.
void Camera::set_pixelRect(Rect p) {
  float w = std::max(1.0f, TargetSize().x);
  float h = std::max(1.0f, TargetSize().y);
  rect = {p.x / w, p.y / h, p.width / w, p.height / h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::ClampedNear() const { return std::max(nearClipPlane, 1e-4f); }
// Keeps far beyond near, as equal planes would make the projection divide by zero: near 0.3 with
// far 0.1 gives 0.3003.
float Camera::ClampedFar() const { return std::max(farClipPlane, ClampedNear() * 1.001f); }

Matrix4x4 Camera::projectionMatrix() const {
  float n = ClampedNear(), f = ClampedFar();
  if (orthographic) {
    float halfH = std::max(orthographicSize, 1e-4f), halfW = halfH * aspect();
    return Matrix4x4::Ortho(-halfW, halfW, -halfH, halfH, n, f);
  }
  return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1.0f, 179.0f), aspect(), n, f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The object looks along +z but view space along -z, so a point 5 units ahead gets z = -5.
  return Matrix4x4::Scale({1, 1, -1}) * RigidLocalToWorld(transform()).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const { return RigidLocalToWorld(transform()) * Matrix4x4::Scale({1, 1, -1}); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector3 ndc = Divide(projectionMatrix() * Vector4{view.x, view.y, view.z, 1});
  // Maps -1..1 to 0..1. A negative z means the point is behind the camera, which x and y alone do
  // not show.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Matrix4x4 inverseProjection = projectionMatrix().inverse();
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Vector3 nearView = Divide(inverseProjection * Vector4{nx, ny, -1, 1});
  Vector3 farView = Divide(inverseProjection * Vector4{nx, ny, 1, 1});
  // The point of that viewing line at view depth -z, whatever the projection.
  float span = farView.z - nearView.z;
  // With near 1, far 11 and a wanted depth of 6, t is (-6 + 1) / -10 = 0.5. Depths outside the
  // planes extrapolate along the same line.
  float t = std::fabs(span) > 1e-12f ? (-v.z - nearView.z) / span : 0;
  Vector3 view = Vector3::LerpUnclamped(nearView, farView, t);
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

// Starts on the near plane and ignores v.z. Taking the direction from two depths suits both
// perspective and orthographic cameras.
Ray Camera::ViewportPointToRay(Vector3 v) const {
  Vector3 from = ViewportToWorldPoint({v.x, v.y, ClampedNear()});
  Vector3 to = ViewportToWorldPoint({v.x, v.y, ClampedNear() + 1});
  return {from, (to - from).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
