/*
 * Turns a sprite and its display settings into quads for the base class. Each setter that changes
 * a value marks the vertices dirty, and Populate later picks the simple, sliced or filled path.
 * Populate also records the uv and texture it used, which NeedsRebuild compares with the sprite's
 * present ones. Without a sprite the same paths run on a unit uv rectangle and give plain colour.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

// Where in the sprite's uv rectangle a point of the drawn rectangle falls.
Vector2 UvAt(const Rect& draw, const Rect& uv, Vector2 p) {
  // A rectangle without width or height maps to the uv's lower edge instead of dividing by zero.
  float u = draw.width > 0 ? (p.x - draw.x) / draw.width : 0;
  float v = draw.height > 0 ? (p.y - draw.y) / draw.height : 0;
  return {uv.x + uv.width * u, uv.y + uv.height * v};
}

}  // namespace

void Image::set_sprite(std::shared_ptr<const Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}

void Image::set_type(Type type) {
  if (type == type_) return;
  type_ = type;
  SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  SetVerticesDirty();
}

void Image::set_fillAmount(float amount) {
  // Clamping comes before the comparison, so repeated values beyond the range, such as 1.2 and
  // then 1.5, cause no rebuild once the amount is 1.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

void Image::set_fillReversed(bool reversed) {
  if (reversed == fillReversed_) return;
  fillReversed_ = reversed;
  SetVerticesDirty();
}

void Image::set_preserveAspect(bool preserve) {
  if (preserve == preserveAspect_) return;
  preserveAspect_ = preserve;
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform& rt = rectTransform();
  // Bringing both anchors together makes sizeDelta the full size rather than an addition to a
  // stretched span.
  rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
  rt.set_sizeDelta(sprite_->size);
}

Vector2 Image::PreferredSize(float) { return sprite_ ? sprite_->size : Vector2{}; }

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect_ || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || rect.height <= 0) return rect;
  float spriteAspect = sprite_->size.x / sprite_->size.y;
  float rectAspect = rect.width / rect.height;
  Rect r = rect;
  // A sprite wider than the rectangle keeps the full width and loses height: 200x100 in a 100x100
  // rectangle becomes 100x50, moved up by 25 to stay centred.
  if (spriteAspect > rectAspect) {
    r.height = rect.width / spriteAspect;
    r.y = rect.y + (rect.height - r.height) * 0.5f;
  } else {
    r.width = rect.height * spriteAspect;
    r.x = rect.x + (rect.width - r.width) * 0.5f;
  }
  return r;
}

bool Image::NeedsRebuild() {
  return sprite_ && (!(sprite_->uv == populatedUv_) || sprite_->texture.get() != populatedTexture_);
}

void Image::Populate(UiMesh& mesh, const Rect& rect, Color color) {
  const Rect uv = sprite_ ? sprite_->uv : Rect{0, 0, 1, 1};
  // Recorded before the early return for an empty rectangle, so that NeedsRebuild does not report
  // the same difference on every call.
  populatedUv_ = uv;
  populatedTexture_ = sprite_ ? sprite_->texture.get() : nullptr;
  if (rect.width <= 0 || rect.height <= 0) return;
  switch (type_) {
    case Type::Simple: mesh.AddQuad(DrawRect(rect), uv, color); break;
    case Type::Sliced:
      // Without any border there is nothing to slice, and one quad stretches over the whole
      // rectangle; preserveAspect has no effect on sliced images.
      if (sprite_ &&
          (sprite_->border.x > 0 || sprite_->border.y > 0 || sprite_->border.z > 0 || sprite_->border.w > 0)) {
        PopulateSliced(mesh, rect, color);
      } else {
        mesh.AddQuad(rect, uv, color);
      }
      break;
    case Type::Filled: PopulateFilled(mesh, DrawRect(rect), color); break;
  }
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& rect, Color color) const {
  const Sprite& s = *sprite_;
  // Borders in reference pixels; a rectangle smaller than two borders squeezes them evenly.
  float left = s.border.x, bottom = s.border.y, right = s.border.z, top = s.border.w;
  // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which leaves no middle
  // column.
  if (left + right > rect.width && left + right > 0) {
    float k = rect.width / (left + right);
    left *= k, right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    float k = rect.height / (bottom + top);
    bottom *= k, top *= k;
  }
  const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
  // The texture's borders, as fractions of the sprite's uv rectangle.
  float su = s.size.x > 0 ? s.uv.width / s.size.x : 0, sv = s.size.y > 0 ? s.uv.height / s.size.y : 0;
  // These use the sprite's unsqueezed borders, so a squeezed corner still shows its whole piece of
  // the texture, drawn smaller.
  const float us[4] = {s.uv.xMin(), s.uv.xMin() + s.border.x * su, s.uv.xMax() - s.border.z * su, s.uv.xMax()};
  const float vs[4] = {s.uv.yMin(), s.uv.yMin() + s.border.y * sv, s.uv.yMax() - s.border.w * sv, s.uv.yMax()};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Skips strips that have no area, such as the side of a missing border or a middle squeezed
      // away.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      mesh.AddQuad({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                   {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, color);
    }
  }
}

void Image::PopulateFilled(UiMesh& mesh, const Rect& rect, Color color) const {
  const Rect uv = sprite_ ? sprite_->uv : Rect{0, 0, 1, 1};
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect r = rect, t = uv;
    // Rectangle and uv are cut by the same fraction, so the sprite is uncovered rather than
    // squashed: a quarter of a 200 wide rectangle is 50 wide, starting at 0, or at 150 when
    // reversed.
    if (fillMethod_ == FillMethod::Horizontal) {
      r.width = rect.width * fillAmount_, t.width = uv.width * fillAmount_;
      if (fillReversed_) r.x = rect.xMax() - r.width, t.x = uv.xMax() - t.width;
    } else {
      r.height = rect.height * fillAmount_, t.height = uv.height * fillAmount_;
      if (fillReversed_) r.y = rect.yMax() - r.height, t.y = uv.yMax() - t.height;
    }
    mesh.AddQuad(r, t, color);
    return;
  }
  // Radial: a fan from the centre, starting at twelve o'clock, clockwise unless reversed. The fan is
  // cut at the rectangle's corners so each wedge's outer edge lies on one side of the rectangle.
  const Vector2 c = rect.center();
  const float hw = rect.width / 2, hh = rect.height / 2;
  // Follows a ray from the centre to the nearer of the side and the top or bottom. Angles run from
  // straight up, hence sine for x and cosine for y. A component near zero gets a huge distance, so
  // it never wins the minimum and nothing is divided by zero.
  auto boundary = [&](float angle) {
    float dx = std::sin(angle), dy = std::cos(angle);
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vector2{c.x + (fillReversed_ ? -dx : dx) * t, c.y + dy * t};
  };
  const float corner = std::atan2(hw, hh);
  // The angles of the four corners in drawing order; a square has them at 45, 135, 225 and 315
  // degrees.
  const float cuts[4] = {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner};
  const float end = fillAmount_ * kTau;
  float from = 0;
  Vector2 a = boundary(0);
  // Each pass draws one wedge up to the next corner or the end of the fill. On a square, half
  // filled, the wedges end at 45, 135 and 180 degrees. The fifth pass covers what lies between the
  // last corner and a full turn.
  for (int i = 0; i <= 4; ++i) {
    float to = i < 4 ? std::min(cuts[i], end) : end;
    if (to <= from) continue;
    Vector2 b = boundary(to);
    // A wedge is a triangle, so the last corner is repeated to fit the four-point quad.
    const Vector2 p[4] = {c, a, b, b};
    const Vector2 q[4] = {UvAt(rect, uv, c), UvAt(rect, uv, a), UvAt(rect, uv, b), UvAt(rect, uv, b)};
    mesh.AddQuad(p, q, color);
    a = b, from = to;
    if (from >= end) break;
  }
}

}  // namespace engine
