/*
 * Flattens the canvas trees into a list of graphics, then into batched geometry. Update walks each
 * root depth first and appends to one shared entry list; a unit owns a contiguous range of it, and
 * the sorted unit pointers give the drawing order. Prepare runs Update, hashes the entries and
 * rebuilds the vertices, indices and batches only when the hash differs. Raycasts read the same
 * lists backwards, so they answer for the last Update. The lists hold raw pointers and are
 * refilled by each Update.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Entry {
  Graphic* graphic;
  Rect clip;
  bool clipped;
};

// A canvas drawn on its own: a root, or a nested canvas that overrides the sorting.
struct Unit {
  Canvas* canvas;
  int order;
  size_t sequence;
  size_t begin, end;  // its entries
};

// An override-sorted canvas met during a walk, put off with the scale, clip and change flag it
// inherits, so its own walk goes on as if it had never been interrupted.
struct Pending {
  SceneObject* object;
  bool parentChanged;
  Rect clip;
  bool clipped;
  float scale;
};

struct SystemState {
  std::vector<Entry> entries;
  std::vector<Unit> units;
  // Points into units, so it may be filled only once units has stopped growing.
  std::vector<Unit*> sorted;  // drawing order, back to front
  std::vector<Pending> pending;
  std::vector<LayoutController*> controllers;
  OverlayDrawData data;
  uint64_t signature = 0;
  CanvasStats stats;
};

SystemState& S() {
  static SystemState state;
  return state;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't overlap give a zero size, not a negative one: x spans 0..10 and 20..30
  // give x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(SceneObject& object, bool parentChanged, Rect clip, bool clipped, float scale, bool isUnitRoot) {
  SystemState& s = S();
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return;  // not an interface element: nothing under it is laid out or drawn
  bool changed = false;
  if (isUnitRoot && !rt->parentRect()) {
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // The root is laid out in reference units: a drawable 1080 wide at scale 2 gives a layout 540
    // wide.
    changed = rt->ApplyAsRoot({screen.x / scale, screen.y / scale}, scale);
  } else {
    // Fitting comes before Apply, so the size a fitter sets is already in the rectangle resolved
    // below.
    for (const auto& c : object.components()) {
      if (auto* lc = dynamic_cast<LayoutController*>(c.get()); lc && c->isActiveAndEnabled()) lc->FitSelf(*rt);
    }
    RectTransform* parent = rt->parentRect();
    changed = parent ? rt->Apply(parent->rect(), parent->localToScreen(), parentChanged) : false;
  }
  // Children are arranged before the walk goes down to them, so each one's own Apply starts from
  // the placement given here.
  for (const auto& c : object.components()) {
    if (auto* lc = dynamic_cast<LayoutController*>(c.get()); lc && c->isActiveAndEnabled()) {
      lc->ArrangeChildren(*rt, changed);
    }
  }
  // Narrowed before this object's graphics are listed, so a mask cuts those as well as its
  // children. Nested masks intersect.
  if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
    Rect r = rt->screenRect();
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
      g->SetCanvasScale(scale);
      s.entries.push_back({g, clip, clipped});
    }
  }
  for (Transform* child : object.transform().children()) {
    SceneObject& o = child->gameObject();
    if (!o.activeSelf()) continue;
    // Left out of this walk because its graphics would otherwise land inside this unit's range and
    // could not be sorted apart from it.
    if (Canvas* nested = o.GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting) {
      s.pending.push_back({&o, changed, clip, clipped, scale});
      continue;
    }
    Walk(o, changed, clip, clipped, scale, false);
  }
}

void AddUnit(Canvas& canvas, const Pending& at) {
  SystemState& s = S();
  size_t begin = s.entries.size();
  Walk(*at.object, at.parentChanged, at.clip, at.clipped, at.scale, true);
  s.units.push_back({&canvas, canvas.sortingOrder, s.units.size(), begin, s.entries.size()});
}

// The order of the values matters, so swapping two graphics changes the signature too.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

// Takes the bit pattern instead of converting to an integer, which would make clips at 10.25 and
// 10.5 look the same.
uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

void CanvasSystem::Update() {
  SystemState& s = S();
  s.entries.clear();
  s.units.clear();
  s.sorted.clear();
  // A snapshot is not needed: layout calls no game code that could enable or disable canvases.
  for (Canvas* canvas : Canvas::enabledCanvases()) {
    // Nested canvases are in the enabled list as well, but are reached through their root's walk;
    // taking them here would list them twice.
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    s.pending.clear();
    AddUnit(*canvas, {&canvas->gameObject(), false, {}, false, canvas->scaleFactor()});
    // Override-sorted canvases found inside, and the ones inside those.
    for (size_t i = 0; i < s.pending.size(); ++i) {
      // A copy, because AddUnit may append to pending and move its elements.
      Pending p = s.pending[i];
      AddUnit(*p.object->GetComponent<Canvas>(), p);
    }
  }
  for (Unit& u : s.units) s.sorted.push_back(&u);
  // Insertion sort: stable, allocation-free, and the list is a handful long.
  for (size_t i = 1; i < s.sorted.size(); ++i) {
    // The strict comparison keeps equal orders in place: 0, 5, 0 becomes 0, 0, 5 with the two
    // zeros in their former order.
    for (size_t j = i; j > 0 && s.sorted[j - 1]->order > s.sorted[j]->order; --j)
      std::swap(s.sorted[j - 1], s.sorted[j]);
  }
}

const OverlayDrawData& CanvasSystem::Prepare() {
  Update();
  SystemState& s = S();
  uint64_t signature =
      Mix(Mix(0xcbf29ce484222325ull, static_cast<uint64_t>(Screen::width())), static_cast<uint64_t>(Screen::height()));
  for (const Unit* u : s.sorted) {
    for (size_t i = u->begin; i < u->end; ++i) {
      const Entry& e = s.entries[i];
      // Asked for before the version is read, so that a mesh rebuilt by this call counts in the
      // signature.
      e.graphic->screenMesh();
      signature = Mix(signature, reinterpret_cast<uintptr_t>(e.graphic));
      signature = Mix(signature, e.graphic->meshVersion());
      if (e.clipped) {
        signature = Mix(Mix(signature, Bits(e.clip.x)), Bits(e.clip.y));
        signature = Mix(Mix(signature, Bits(e.clip.width)), Bits(e.clip.height));
      }
    }
  }
  // A version of 0 means nothing has been built yet, so the first call builds whatever the
  // signature is.
  if (signature == s.signature && s.data.version != 0) return s.data;
  s.signature = signature;
  OverlayDrawData& d = s.data;
  d.vertices.clear();
  d.indices.clear();
  d.batches.clear();
  s.stats = CanvasStats();
  bool imageFixed = false;  // the last batch holds quads that sample its image texture
  for (const Unit* u : s.sorted) {
    for (size_t i = u->begin; i < u->end; ++i) {
      const Entry& e = s.entries[i];
      Graphic& g = *e.graphic;
      if (g.color().a * g.tint().a <= 0) continue;  // invisible: still a raycast target, never drawn
      const UiMesh& mesh = g.screenMesh();
      if (mesh.vertices.empty()) continue;
      if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;
      const Texture* image = g.texture();
      const Texture* glyphs = g.glyphTexture();
      bool textOnly = glyphs && !image;  // its quads all sample the glyph atlas
      OverlayBatch* batch = d.batches.empty() ? nullptr : &d.batches.back();
      // A batch carries one image and one glyph atlas, so text can join a batch of images. Image
      // A, text, image A make one batch; an image B after them starts another. A batch that holds
      // only text so far can still take on any image, and a null image counts as a value of its
      // own.
      bool fits = batch && batch->clipped == e.clipped && (!e.clipped || batch->scissor == e.clip) &&
                  (!glyphs || !batch->glyphs || batch->glyphs == glyphs) &&
                  (textOnly || batch->image == image || !imageFixed);
      if (!fits) {
        d.batches.push_back({nullptr, nullptr, static_cast<uint32_t>(d.indices.size()), 0, e.clipped, e.clip});
        batch = &d.batches.back();
        imageFixed = false;
      }
      if (glyphs) batch->glyphs = glyphs;
      if (!textOnly) {
        batch->image = image;
        imageFixed = true;
      }
      uint32_t base = static_cast<uint32_t>(d.vertices.size());
      d.vertices.insert(d.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
      for (uint32_t q = 0; q < mesh.quadCount(); ++q) {
        uint32_t v = base + q * 4;
        // Two triangles sharing the diagonal from the first to the third corner. With base 8, the
        // second quad has v = 12 and gives 12, 13, 14 and 12, 14, 15.
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        d.indices.insert(d.indices.end(), quad, quad + 6);
      }
      // Measured from the batch's first index, so it covers the graphics merged earlier as well.
      batch->indexCount = static_cast<uint32_t>(d.indices.size()) - batch->firstIndex;
      ++s.stats.graphics;
    }
  }
  s.stats.batches = static_cast<int>(d.batches.size());
  s.stats.vertices = static_cast<int>(d.vertices.size());
  ++d.version;
  return d;
}

const CanvasStats& CanvasSystem::stats() { return S().stats; }

// Goes through units and entries from last to first, the reverse of drawing, so the front-most hit
// comes first. Points on the edge of a clip count as inside.
void CanvasSystem::RaycastAll(Vector2 screen, std::vector<Graphic*>& hits) {
  hits.clear();
  SystemState& s = S();
  for (size_t u = s.sorted.size(); u-- > 0;) {
    const Unit& unit = *s.sorted[u];
    for (size_t i = unit.end; i-- > unit.begin;) {
      const Entry& e = s.entries[i];
      Graphic& g = *e.graphic;
      // Checked again here because a graphic may have been disabled since the list was made.
      if (!g.raycastTarget || !g.isActiveAndEnabled()) continue;
      if (e.clipped && !(screen.x >= e.clip.xMin() && screen.x <= e.clip.xMax() && screen.y >= e.clip.yMin() &&
                         screen.y <= e.clip.yMax())) {
        continue;
      }
      if (g.HitTest(screen)) hits.push_back(&g);
    }
  }
}

Graphic* CanvasSystem::Raycast(Vector2 screen) {
  // Kept between calls so its storage is reused.
  static std::vector<Graphic*> hits;
  RaycastAll(screen, hits);
  return hits.empty() ? nullptr : hits.front();
}

void CanvasSystem::InstallOverlaySource() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The size passed in is ignored: layout and signature both read the size from Screen.
  OverlayPass::SetSource([](int, int) -> const OverlayDrawData* {
    if (Canvas::enabledCanvases().empty()) return nullptr;
    return &Prepare();
  });
}

}  // namespace engine
