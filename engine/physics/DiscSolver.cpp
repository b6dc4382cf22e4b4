#include "engine/physics/DiscSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Refill.h"

namespace engine {

namespace {

// The solver follows the classic rigid-contact scheme: velocity passes with impulses carried over
// from the last step (so a crowd's pressure on a wall or a leader builds up over a few steps instead
// of squashing it), then position passes that take out what overlap is left, a fraction at a time.
// Shapes are in contact while they overlap, as before the solver was ours: near misses get none, so
// a crowd packs as loosely as it did.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kSlop = 0.005f;          // units of overlap left alone, so resting contacts stay put
constexpr float kSettled = 3 * kSlop;    // units: a contact overlapping less needs no more position passes
constexpr float kCorrection = 0.2f;      // share of the overlap taken out per position pass
constexpr float kMaxCorrection = 0.2f;   // units per position pass
constexpr float kCellMargin = 0.1f;      // units of cell beyond the widest pair, for rounding
constexpr float kLargeRadius = 1.0f;     // units; wider discs are tested against every cell they cover
constexpr float kObstacleMargin = 1.0f;  // units: obstacles are searched this far around a disc
constexpr float kMaxTravel = 2.0f;       // units per step
constexpr float kRestSpeed = 0.01f;      // units/s; slower counts as at rest
constexpr float kTimeToSleep = 0.5f;     // s at rest before a disc sleeps
constexpr float kMinMass = 1e-6f, kMaxMass = 1e6f;
constexpr float kStopShort = 1e-3f;  // units before an obstacle where a disc that would enter it stops
constexpr int kMaxSwept = 64;        // obstacles one disc's sweep looks at

// Closest point of an obstacle's outline to `p`, the outward normal there, and the signed distance
// (< 0 inside).
struct Closest {
  Vector2 normal;
  float distance;
};
Closest ClosestTo(const Obstacle& o, Vector2 p) {
  Vector2 d = p - o.centre;
  if (!o.isBox) {
    float length = d.magnitude();
    return {length > 1e-6f ? d / length : Vector2(1, 0), length - o.radius};
  }
  Vector2 ax = o.axis, ay(-o.axis.y, o.axis.x);
  Vector2 local(Vector2::Dot(d, ax), Vector2::Dot(d, ay));
  Vector2 h = o.halfExtents;
  if (std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y) {
    // Inside: out through the nearest face.
    float toX = h.x - std::fabs(local.x), toY = h.y - std::fabs(local.y);
    if (toX < toY) return {ax * (local.x < 0 ? -1.0f : 1.0f), -toX};
    return {ay * (local.y < 0 ? -1.0f : 1.0f), -toY};
  }
  Vector2 clamped(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y));
  Vector2 out = local - clamped;
  float length = out.magnitude();
  Vector2 n = out / length;
  return {ax * n.x + ay * n.y, length};
}

// How far along the segment from `from` to `to` (0 to 1) it enters the obstacle's own shape, or
// more than 1 when it does not (nor when it starts inside).
float Entry(const Obstacle& o, Vector2 from, Vector2 to) {
  constexpr float kMiss = 2;
  Vector2 d = from - o.centre, delta = to - from;
  if (!o.isBox) {
    float a = delta.sqrMagnitude(), b = Vector2::Dot(d, delta), c = d.sqrMagnitude() - o.radius * o.radius;
    float discriminant = b * b - a * c;
    if (c <= 0 || a <= 0 || discriminant < 0) return kMiss;
    float t = (-b - std::sqrt(discriminant)) / a;
    return t >= 0 && t <= 1 ? t : kMiss;
  }
  Vector2 ax = o.axis, ay(-o.axis.y, o.axis.x);
  const float start[2] = {Vector2::Dot(d, ax), Vector2::Dot(d, ay)};
  const float step[2] = {Vector2::Dot(delta, ax), Vector2::Dot(delta, ay)};
  const float half[2] = {o.halfExtents.x, o.halfExtents.y};
  if (std::fabs(start[0]) <= half[0] && std::fabs(start[1]) <= half[1]) return kMiss;
  float enter = 0, exit = 1;
  for (int k = 0; k < 2; ++k) {
    if (step[k] == 0) {
      if (std::fabs(start[k]) > half[k]) return kMiss;
      continue;
    }
    float t0 = (-half[k] - start[k]) / step[k], t1 = (half[k] - start[k]) / step[k];
    enter = std::max(enter, std::min(t0, t1));
    exit = std::min(exit, std::max(t0, t1));
  }
  return enter <= exit ? enter : kMiss;
}

// Whether a disc can wake a sleeper it touches: it moves, or it was put where it stands.
bool Disturbs(const Disc& d) { return d.placed || (!d.asleep && d.velocity.sqrMagnitude() > kRestSpeed * kRestSpeed); }

}  // namespace

int DiscSolver::Add(const Disc& disc) {
  discs_.push_back(disc);
  ids_.push_back(nextId_++);
  restTime_.push_back(0);
  remembered_.resize(discs_.size() * kRemembered);
  rememberedCount_.push_back(0);
  nearby_.emplace_back();
  gridCurrent_ = false;
  return count() - 1;
}

void DiscSolver::Remove(int index) {
  size_t i = static_cast<size_t>(index), last = discs_.size() - 1;
  if (i != last) {
    discs_[i] = discs_[last];
    ids_[i] = ids_[last];
    restTime_[i] = restTime_[last];
    std::copy_n(remembered_.begin() + static_cast<long>(last * kRemembered), kRemembered,
                remembered_.begin() + static_cast<long>(i * kRemembered));
    rememberedCount_[i] = rememberedCount_[last];
    nearby_[i] = nearby_[last];
  }
  discs_.pop_back();
  ids_.pop_back();
  restTime_.pop_back();
  remembered_.resize(discs_.size() * kRemembered);
  rememberedCount_.pop_back();
  nearby_.pop_back();
  gridCurrent_ = false;
}

void DiscSolver::Wake(int index) {
  discs_[static_cast<size_t>(index)].asleep = false;
  restTime_[static_cast<size_t>(index)] = 0;
}

void DiscSolver::Sleep(int index) {
  Disc& d = discs_[static_cast<size_t>(index)];
  d.asleep = true;
  d.velocity = Vector2::zero();
  rememberedCount_[static_cast<size_t>(index)] = 0;
}

float DiscSolver::InverseMass(const Disc& disc) const {
  return disc.kinematic ? 0 : 1 / std::clamp(disc.mass, kMinMass, kMaxMass);
}

// Whether two discs `distanceSquared` apart (within reach) may push each other at all. A kinematic
// disc pushes discs as heavy as itself or lighter and passes through heavier ones; a placed disc
// passes through discs as heavy or heavier.
bool DiscSolver::Meet(const Disc& a, const Disc& b, float distanceSquared) const {
  if (a.radius <= 0 || b.radius <= 0) return false;
  if (a.minY > b.maxY || b.minY > a.maxY) return false;
  // Sleepers meet only what disturbs them or presses into them. A neighbour resting against a
  // sleeper leaves it be: sleep comes to a crowd one body at a time, and two resting neighbours that
  // woke each other by their touch would take turns at it for ever.
  if ((a.asleep || b.asleep) && !Disturbs(a) && !Disturbs(b)) {
    float pressed = a.radius + b.radius - kSettled;
    if (pressed <= 0 || distanceSquared >= pressed * pressed) return false;
  }
  if (a.kinematic && b.kinematic) return false;
  if (a.kinematic && b.mass > a.mass) return false;
  if (b.kinematic && a.mass > b.mass) return false;
  if (a.placed && !(b.mass < a.mass)) return false;
  if (b.placed && !(a.mass < b.mass)) return false;
  return true;
}

void DiscSolver::Step(float seconds) {
  if (discs_.empty()) return;
  for (Disc& d : discs_) {
    if (!d.kinematic && !d.asleep && d.damping > 0) d.velocity = d.velocity * (1 / (1 + seconds * d.damping));
  }
  starts_.resize(discs_.size());
  for (size_t i = 0; i < discs_.size(); ++i) starts_[i] = discs_[i].position;
  BuildGrid();
  FindContacts();
  // The velocity passes read and write only velocities: a packed copy keeps them in cache.
  velocities_.resize(discs_.size());
  for (size_t i = 0; i < discs_.size(); ++i) velocities_[i] = discs_[i].velocity;
  WarmStart();
  for (int i = 0; i < kVelocityIterations; ++i) SolveVelocities();
  for (size_t i = 0; i < discs_.size(); ++i) discs_[i].velocity = velocities_[i];
  Remember();
  Integrate(seconds);
  for (int i = 0; i < kPositionIterations; ++i) {
    if (SolvePositions(i == 0)) break;
  }
  CapDepenetration(seconds);
  KeepOutOfObstacles();
  UpdateSleep(seconds);
  gridCurrent_ = false;  // the grid holds where the discs stood before they moved
}

int DiscSolver::Cell(int32_t cx, int32_t cy) const {
  uint32_t h = (static_cast<uint32_t>(cx) * 73856093u) ^ (static_cast<uint32_t>(cy) * 19349663u);
  return static_cast<int>(h & cellMask_);
}

// Clamped so that a body sent absurdly far (finite, but beyond any arena) still has a cell.
int32_t DiscSolver::CellCoordinate(float x) const {
  return static_cast<int32_t>(std::clamp(std::floor(x / cellSize_), -1e9f, 1e9f));
}

int DiscSolver::CellOf(Vector2 p) const { return Cell(CellCoordinate(p.x), CellCoordinate(p.y)); }

// Counting sort of the small discs into hash buckets; the cell fits the widest small disc's pairs,
// so every pair of small discs meets within the 3 × 3 cells around either of them.
void DiscSolver::BuildGrid() {
  float widest = 0;
  for (const Disc& d : discs_) {
    if (d.radius <= kLargeRadius) widest = std::max(widest, d.radius);
  }
  cellSize_ = 2 * widest + kCellMargin;
  uint32_t buckets = 16;
  while (buckets < 2 * discs_.size()) buckets *= 2;
  cellMask_ = buckets - 1;
  Refill(cellStart_, buckets + 1, 0);
  cellOfDisc_.resize(discs_.size());
  large_.clear();
  for (size_t i = 0; i < discs_.size(); ++i) {
    const Disc& d = discs_[i];
    cellOfDisc_[i] = d.radius > kLargeRadius ? -1 : CellOf(d.position);
    if (cellOfDisc_[i] < 0) {
      large_.push_back(static_cast<int>(i));
    } else {
      ++cellStart_[static_cast<size_t>(cellOfDisc_[i]) + 1];
    }
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  RefillFrom(cursor_, cellStart_.begin(), cellStart_.end() - 1);
  sorted_.resize(discs_.size() - large_.size());
  for (size_t i = 0; i < discs_.size(); ++i) {
    if (cellOfDisc_[i] < 0) continue;
    const Disc& d = discs_[i];
    sorted_[static_cast<size_t>(cursor_[static_cast<size_t>(cellOfDisc_[i])]++)] = {d.position, d.radius,
                                                                                    static_cast<int>(i)};
  }
  gridCurrent_ = true;
}

void DiscSolver::Near(Vector2 lower, Vector2 upper, std::vector<int>& out) {
  out.clear();
  if (discs_.empty()) return;
  if (!gridCurrent_) BuildGrid();
  for (int i : large_) {
    const Disc& d = discs_[static_cast<size_t>(i)];
    if (d.position.x + d.radius >= lower.x && d.position.x - d.radius <= upper.x &&
        d.position.y + d.radius >= lower.y && d.position.y - d.radius <= upper.y) {
      out.push_back(i);
    }
  }
  float reach = cellSize_ / 2;  // a small disc's radius is at most this
  int32_t x0 = CellCoordinate(lower.x - reach), x1 = CellCoordinate(upper.x + reach);
  int32_t y0 = CellCoordinate(lower.y - reach), y1 = CellCoordinate(upper.y + reach);
  for (int32_t cx = x0; cx <= x1; ++cx) {
    for (int32_t cy = y0; cy <= y1; ++cy) {
      int cell = Cell(cx, cy);
      for (int k = cellStart_[static_cast<size_t>(cell)]; k < cellStart_[static_cast<size_t>(cell) + 1]; ++k) {
        const Slot& d = sorted_[static_cast<size_t>(k)];
        if (d.position.x + d.radius >= lower.x && d.position.x - d.radius <= upper.x &&
            d.position.y + d.radius >= lower.y && d.position.y - d.radius <= upper.y) {
          out.push_back(d.index);
        }
      }
    }
  }
  // Callers take the first few reports as they come, so the order must favour no kind of body
  // (the wide ones were listed first) and no side of the box (the cells were walked from a corner).
  // Scrambled ids give every disc an arbitrary but fixed place; a disc listed twice (hash collisions
  // bring a bucket back for another cell) then stands next to itself.
  auto scrambled = [this](int i) { return ids_[static_cast<size_t>(i)] * 2654435761u; };
  std::sort(out.begin(), out.end(), [&](int a, int b) { return scrambled(a) < scrambled(b); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void DiscSolver::FindContacts() {
  contacts_.clear();
  Refill(clearance_, discs_.size(), 0.0f);
  int cells[9];
  for (size_t i = 0; i < discs_.size(); ++i) {
    const Disc& d = discs_[i];
    if (d.radius <= 0) continue;
    if (d.radius <= kLargeRadius) {
      // Small against small, each pair once (from its lower index) and each bucket once.
      int found = 0;
      int32_t cx = CellCoordinate(d.position.x), cy = CellCoordinate(d.position.y);
      for (int32_t ox = -1; ox <= 1; ++ox) {
        for (int32_t oy = -1; oy <= 1; ++oy) {
          int cell = Cell(cx + ox, cy + oy);
          if (std::find(cells, cells + found, cell) != cells + found) continue;
          cells[found++] = cell;
          for (int k = cellStart_[static_cast<size_t>(cell)]; k < cellStart_[static_cast<size_t>(cell) + 1]; ++k) {
            // The bucket's own copy of each disc's circle rejects the far ones without touching the disc.
            const Slot& other = sorted_[static_cast<size_t>(k)];
            if (static_cast<size_t>(other.index) <= i) continue;
            float reach = d.radius + other.radius;
            if ((other.position - d.position).sqrMagnitude() >= reach * reach) continue;
            AddPair(static_cast<int>(i), other.index);
          }
        }
      }
    } else {
      // Large against everything: the larges after it and every small disc its reach covers.
      for (int j : large_) {
        if (static_cast<size_t>(j) > i) AddPair(static_cast<int>(i), j);
      }
      float reach = d.radius + cellSize_ / 2;
      int32_t x0 = CellCoordinate(d.position.x - reach), x1 = CellCoordinate(d.position.x + reach);
      int32_t y0 = CellCoordinate(d.position.y - reach), y1 = CellCoordinate(d.position.y + reach);
      for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
          int cell = Cell(x, y);
          for (int k = cellStart_[static_cast<size_t>(cell)]; k < cellStart_[static_cast<size_t>(cell) + 1]; ++k) {
            // The same bucket may come back for another cell; take each small disc in its own cell.
            const Slot& other = sorted_[static_cast<size_t>(k)];
            if (CellCoordinate(other.position.x) == x && CellCoordinate(other.position.y) == y) {
              AddPair(static_cast<int>(i), other.index);
            }
          }
        }
      }
    }
    FindObstacleContacts(static_cast<int>(i));
  }
}

void DiscSolver::AddPair(int ia, int ib) {
  Disc& a = discs_[static_cast<size_t>(ia)];
  Disc& b = discs_[static_cast<size_t>(ib)];
  Vector2 gap = b.position - a.position;
  float reach = a.radius + b.radius;
  float distanceSquared = gap.sqrMagnitude();
  if (distanceSquared >= reach * reach || !Meet(a, b, distanceSquared)) return;
  float distance = std::sqrt(distanceSquared);
  if (a.asleep) Wake(ia);
  if (b.asleep) Wake(ib);
  Contact c;
  c.inverseA = InverseMass(a);
  c.inverseB = InverseMass(b);
  float inverse = c.inverseA + c.inverseB;
  if (inverse <= 0) return;
  c.a = ia;
  c.b = ib;
  c.obstacle = nullptr;
  // Discs on the same spot part along x, as good a direction as any.
  c.normal = distance > 1e-6f ? gap / distance : Vector2(1, 0);
  c.mass = 1 / inverse;
  c.impulse = 0;
  contacts_.push_back(c);
}

void DiscSolver::FindObstacleContacts(int index) {
  Disc& d = discs_[static_cast<size_t>(index)];
  if (d.kinematic || (d.asleep && !d.placed)) return;
  NearbyObstacles& near = nearby_[static_cast<size_t>(index)];
  constexpr int kCapacity = static_cast<int>(sizeof(near.found) / sizeof(near.found[0]));
  Vector2 reach(d.radius + kObstacleMargin, d.radius + kObstacleMargin);
  bool stale = near.count < 0 || near.count > kCapacity || near.version != obstacles_.version() ||
               (d.position - near.centre).sqrMagnitude() > (kObstacleMargin / 2) * (kObstacleMargin / 2);
  const Obstacle* overflow[64];
  const Obstacle* const* found = near.found;
  int count = near.count;
  if (stale) {
    near.centre = d.position;
    near.version = obstacles_.version();
    near.count = count = obstacles_.Near(d.position - reach, d.position + reach, near.found, kCapacity);
    if (count > kCapacity) {
      count = std::min(obstacles_.Near(d.position - reach, d.position + reach, overflow, 64), 64);
      found = overflow;
    }
  }
  float inverse = InverseMass(d);
  // What the search missed lies outside its box.
  Vector2 off = d.position - near.centre;
  float clearance = d.radius + kObstacleMargin - std::max(std::fabs(off.x), std::fabs(off.y));
  for (int k = 0; k < count; ++k) {
    const Obstacle& o = *found[k];
    if (o.minY > d.maxY || d.minY > o.maxY) continue;
    Closest closest = ClosestTo(o, d.position);
    clearance = std::min(clearance, closest.distance);
    float separation = closest.distance - d.radius;
    if (separation >= 0) continue;
    if (d.asleep) Wake(index);
    Contact c;
    c.inverseA = inverse;
    c.inverseB = 0;
    c.a = index;
    c.b = -1;
    c.obstacle = &o;
    c.normal = closest.normal;
    c.mass = 1 / inverse;
    c.impulse = 0;
    contacts_.push_back(c);
  }
  clearance_[static_cast<size_t>(index)] = clearance;
}

uint32_t DiscSolver::KeyOf(const Contact& c) const {
  return c.b >= 0 ? ids_[static_cast<size_t>(c.b)] : (c.obstacle->id | kObstacleKey);
}

float DiscSolver::RememberedImpulse(int owner, uint32_t key) const {
  size_t row = static_cast<size_t>(owner) * kRemembered;
  for (size_t k = 0; k < rememberedCount_[static_cast<size_t>(owner)]; ++k) {
    if (remembered_[row + k].key == key) return remembered_[row + k].impulse;
  }
  return 0;
}

void DiscSolver::WarmStart() {
  for (Contact& c : contacts_) {
    c.impulse = RememberedImpulse(c.a, KeyOf(c));
    if (c.impulse != 0) Push(c, c.normal * c.impulse);
  }
}

// Applies an impulse along a contact: `a` is pushed back, `b` forward (an obstacle takes it all).
void DiscSolver::Push(const Contact& c, Vector2 impulse) {
  Vector2& a = velocities_[static_cast<size_t>(c.a)];
  if (c.b < 0) {
    a = a + impulse * c.inverseA;
    return;
  }
  Vector2& b = velocities_[static_cast<size_t>(c.b)];
  a = a - impulse * c.inverseA;
  b = b + impulse * c.inverseB;
}

// Overlapping shapes may part but not close further.
void DiscSolver::SolveVelocities() {
  for (Contact& c : contacts_) {
    Vector2 a = velocities_[static_cast<size_t>(c.a)];
    float vn = c.b < 0 ? Vector2::Dot(a, c.normal) : Vector2::Dot(velocities_[static_cast<size_t>(c.b)] - a, c.normal);
    float total = std::max(c.impulse - c.mass * vn, 0.0f);
    Push(c, c.normal * (total - c.impulse));
    c.impulse = total;
  }
}

// Each contact's disc `a` keeps what the contact carried, for the next step.
void DiscSolver::Remember() {
  std::fill(rememberedCount_.begin(), rememberedCount_.end(), 0);
  for (const Contact& c : contacts_) {
    if (c.impulse == 0) continue;
    uint8_t& n = rememberedCount_[static_cast<size_t>(c.a)];
    if (n == kRemembered) continue;
    remembered_[static_cast<size_t>(c.a) * kRemembered + n++] = {KeyOf(c), c.impulse};
  }
}

// A light body squeezed between heavy ones can be given an enormous speed; it travels no more than
// kMaxTravel per step and keeps only the speed that takes it there.
void DiscSolver::Integrate(float seconds) {
  for (Disc& d : discs_) {
    if (d.asleep) continue;
    float travel = d.velocity.magnitude() * seconds;
    if (travel > kMaxTravel) d.velocity = d.velocity * (kMaxTravel / travel);
    d.position = d.position + d.velocity * seconds;
  }
}

// Returns true once no contact overlaps by more than a little. The passes change no velocity, so a
// disc they still have to move is not at rest, however slow it is: it would fall asleep overlapping,
// and sleepers never part. The `first` pass sees the overlap the step's movement left and tells.
bool DiscSolver::SolvePositions(bool first) {
  float deepest = 0;
  for (const Contact& c : contacts_) {
    Disc& a = discs_[static_cast<size_t>(c.a)];
    if (c.b < 0) {
      Closest closest = ClosestTo(*c.obstacle, a.position);
      float separation = closest.distance - a.radius;
      deepest = std::min(deepest, separation);
      if (first && separation < -kSettled) restTime_[static_cast<size_t>(c.a)] = 0;
      float correction = std::clamp(kCorrection * (separation + kSlop), -kMaxCorrection, 0.0f);
      a.position = a.position - closest.normal * correction;
      continue;
    }
    Disc& b = discs_[static_cast<size_t>(c.b)];
    Vector2 gap = b.position - a.position;
    float distance = gap.magnitude();
    Vector2 normal = distance > 1e-6f ? gap / distance : c.normal;
    float separation = distance - a.radius - b.radius;
    deepest = std::min(deepest, separation);
    if (first && separation < -kSettled) {
      restTime_[static_cast<size_t>(c.a)] = 0;
      restTime_[static_cast<size_t>(c.b)] = 0;
    }
    float correction = std::clamp(kCorrection * (separation + kSlop), -kMaxCorrection, 0.0f);
    Vector2 push = normal * (-c.mass * correction);
    a.position = a.position - push * c.inverseA;
    b.position = b.position + push * c.inverseB;
  }
  return deepest >= -kSettled;
}

// The overlap passes move a disc beyond where its velocity took it; that push is capped per disc.
void DiscSolver::CapDepenetration(float seconds) {
  for (size_t i = 0; i < discs_.size(); ++i) {
    Disc& d = discs_[i];
    if (d.kinematic || d.asleep) continue;
    Vector2 travelled = starts_[i] + d.velocity * seconds;
    Vector2 push = d.position - travelled;
    float cap = d.maxDepenetration * seconds;
    if (push.sqrMagnitude() > cap * cap) d.position = travelled + push * (cap / push.magnitude());
  }
}

// Contacts are found where a disc stands, so a disc that travels further in a step than the
// obstacle is deep would land beyond it, or in its far half and be pushed out of the far side. Its
// way through the step is swept instead: a disc that would cross into an obstacle stops just short
// of it (its centre does), and the next step's contact pushes it back out of the near
// face and takes the speed that brought it. Last of the step, so no later correction undoes it.
void DiscSolver::KeepOutOfObstacles() {
  const Obstacle* found[kMaxSwept];
  for (size_t i = 0; i < discs_.size(); ++i) {
    Disc& d = discs_[i];
    if (d.kinematic || d.asleep || d.radius <= 0) continue;
    Vector2 from = starts_[i], to = d.position;
    float travel = (to - from).magnitude();
    if (travel <= clearance_[i]) continue;
    Vector2 lower(std::min(from.x, to.x), std::min(from.y, to.y)),
        upper(std::max(from.x, to.x), std::max(from.y, to.y));
    int count = std::min(obstacles_.Near(lower, upper, found, kMaxSwept), kMaxSwept);
    float first = 1;
    for (int k = 0; k < count; ++k) {
      const Obstacle& o = *found[k];
      if (o.minY > d.maxY || d.minY > o.maxY) continue;
      first = std::min(first, Entry(o, from, to));
    }
    if (first < 1) d.position = from + (to - from) * std::max(0.0f, first - kStopShort / travel);
  }
}

void DiscSolver::UpdateSleep(float seconds) {
  for (size_t i = 0; i < discs_.size(); ++i) {
    Disc& d = discs_[i];
    if (d.kinematic || d.asleep) continue;
    if (d.velocity.sqrMagnitude() > kRestSpeed * kRestSpeed) {
      restTime_[i] = 0;
      continue;
    }
    restTime_[i] += seconds;
    if (restTime_[i] >= kTimeToSleep) Sleep(static_cast<int>(i));
  }
}

}  // namespace engine
