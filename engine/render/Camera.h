#pragma once
// A view into the world: projection (perspective or orthographic), the part of the screen it
// draws to, what it clears and which layers it sees, and the conversions between world,
// viewport (0..1 from the lower left) and screen (pixels from the lower left) coordinates.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  THRONG_COMPONENT(Camera)
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  // The camera marked as the main one (the first enabled such camera), or nullptr.
  static Camera* main();
  // Enabled cameras in ascending `depth`, ties in the order they were enabled.
  static std::vector<Camera*> allCameras();

  bool isMainCamera = false;   // marks the game's main camera (see main())
  float fieldOfView = 60;      // degrees, vertical, 1..179
  float nearClipPlane = 0.3f;  // world units, > 0
  float farClipPlane = 1000;   // world units, > nearClipPlane
  bool orthographic = false;
  float orthographicSize = 5;                              // world units, half the view height when orthographic
  Rect rect{0, 0, 1, 1};                                   // part of the screen drawn to, as fractions of its size
  float depth = 0;                                         // cameras draw in ascending depth; a later one draws over
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // Skybox clears to the sky colour
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};            // SolidColor's colour
  uint32_t cullingMask = 0xffffffffu;                      // layers drawn, bit per layer
  // When set, the camera draws into this texture instead of the screen, before every screen camera;
  // `rect` is then a part of the texture, and a SolidColor clear keeps backgroundColor's alpha, so a
  // clear background colour leaves the picture transparent around what was drawn.
  std::shared_ptr<RenderTexture> targetTexture;

  // `rect` of the screen (engine::Screen, the window's drawable size), or of the target texture, in pixels.
  Rect pixelRect() const;
  void set_pixelRect(Rect pixels);
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  Matrix4x4 projectionMatrix() const;
  // World to the camera's view space, which looks down -z (OpenGL's convention).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  // z of the result is the distance in front of the camera along its forward axis (negative behind).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // z of the input is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, unit direction.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 TargetSize() const;
  float ClampedNear() const;
  float ClampedFar() const;
  uint64_t enableSerial_ = 0;
};

}  // namespace engine
