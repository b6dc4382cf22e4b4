#pragma once
// The moving bodies of the plane as discs: finds their contacts on a spatial hash and solves them with
// warm-started sequential impulses, against each other and against the static obstacles. Internal.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A static shape in the plane: an oriented box (halfExtents) or a circle (radius), with the height
// range it stands in.
struct Obstacle {
  Vector2 centre;
  Vector2 axis{1, 0};  // the box's local x in the plane (cos, sin of its angle)
  Vector2 halfExtents;
  float radius = 0;
  bool isBox = true;
  float minY = 0, maxY = 0;
  uint32_t id = 0;  // stable while the obstacle exists; keys the contact memory
};

// Finds the static obstacles whose boxes overlap a planar box. Implemented over the static world.
class ObstacleSource {
 public:
  virtual ~ObstacleSource() = default;
  // Writes at most `capacity` obstacles; returns how many overlap (may exceed capacity).
  virtual int Near(Vector2 lower, Vector2 upper, const Obstacle** out, int capacity) = 0;
  // Changes whenever an obstacle is added, removed or moved.
  virtual uint32_t version() const = 0;
};

struct Disc {
  Vector2 position, velocity;  // planar (world x, z)
  float radius = 0;            // 0: no solid shape, touches nothing
  float mass = 1;              // as given; the solver clamps it
  float damping = 0;           // 1/s
  float minY = 0, maxY = 0;    // world height range of the shape
  bool kinematic = false;      // moved by its velocity only; pushes what weighs no more than it
  bool placed = false;         // put where it stands this step; passes through bodies as heavy as it
  bool asleep = false;
  // Units/s, >= 0: how fast the overlap passes may move it beyond where its velocity takes it.
  float maxDepenetration = std::numeric_limits<float>::infinity();
};

class DiscSolver {
 public:
  explicit DiscSolver(ObstacleSource& obstacles) : obstacles_(obstacles) {}

  // Appends a disc; returns its index. Removal moves the last disc into the freed index.
  int Add(const Disc& disc);
  void Remove(int index);
  int count() const { return static_cast<int>(discs_.size()); }
  Disc& operator[](int index) { return discs_[static_cast<size_t>(index)]; }
  const Disc& operator[](int index) const { return discs_[static_cast<size_t>(index)]; }
  void Wake(int index);
  void Sleep(int index);

  // Advances every awake disc by `seconds`: damping, contacts, movement, overlap correction. No disc
  // the solver moves (solid, not kinematic) ends a step having crossed into an obstacle, however
  // fast it went.
  void Step(float seconds);

  // Indices of discs whose circle may overlap the planar box, from the placement of the last step
  // (or of now, for discs added or removed since); written to `out` (cleared first) in an order
  // that is fixed per disc but favours no place or size.
  void Near(Vector2 lower, Vector2 upper, std::vector<int>& out);

 private:
  struct Contact {
    int a, b;                  // discs; b < 0: against `obstacle`
    const Obstacle* obstacle;  // when b < 0
    Vector2 normal;            // from a to b (from the obstacle to a when b < 0)
    float inverseA, inverseB;  // inverse masses in this contact (0: immovable)
    float mass;                // 1 / (inverseA + inverseB)
    float impulse;
  };
  struct Remembered {
    uint32_t key;  // the other disc's id, or an obstacle's id with kObstacleKey set
    float impulse;
  };
  static constexpr int kRemembered = 8;  // contacts remembered per disc for warm starting
  static constexpr uint32_t kObstacleKey = 0x80000000u;

  float InverseMass(const Disc& disc) const;
  bool Meet(const Disc& a, const Disc& b, float distanceSquared) const;
  void BuildGrid();
  int Cell(int32_t cx, int32_t cy) const;
  int32_t CellCoordinate(float x) const;
  int CellOf(Vector2 p) const;
  void FindContacts();
  void AddPair(int a, int b);
  void FindObstacleContacts(int index);
  // The other side of a contact, as its disc `a` remembers it.
  uint32_t KeyOf(const Contact& c) const;
  float RememberedImpulse(int owner, uint32_t key) const;
  void WarmStart();
  void Push(const Contact& c, Vector2 impulse);
  void SolveVelocities();
  void Remember();
  void Integrate(float seconds);
  bool SolvePositions(bool first);
  void CapDepenetration(float seconds);
  void KeepOutOfObstacles();
  void UpdateSleep(float seconds);

  ObstacleSource& obstacles_;
  std::vector<Disc> discs_;
  std::vector<uint32_t> ids_;
  std::vector<float> restTime_;  // s, how long each disc has been at rest
  uint32_t nextId_ = 1;

  // Contact memory, kRemembered rows per disc: what the last step's contacts carried.
  std::vector<Remembered> remembered_;
  std::vector<uint8_t> rememberedCount_;

  // Spatial hash of the small discs: cells of cellSize_, bucketed by hash into cellStart_.
  float cellSize_ = 1;
  uint32_t cellMask_ = 0;
  std::vector<int> cellStart_;  // size mask + 2: first slot of each bucket in sorted_
  struct Slot {
    Vector2 position;
    float radius;
    int index;
  };
  std::vector<Slot> sorted_;     // the small discs by bucket, with their circles
  std::vector<int> cellOfDisc_;  // bucket of each disc, -1 for a large one
  std::vector<int> cursor_;      // scratch of the sort
  std::vector<int> large_;       // discs too wide for the cells, tested against everything
  bool gridCurrent_ = false;

  // Obstacles near each disc, found with a margin and kept until the disc leaves it.
  struct NearbyObstacles {
    Vector2 centre;
    uint32_t version = 0;
    int count = -1;  // -1: not found yet; > capacity: too many, found again every step
    const Obstacle* found[6];
  };
  std::vector<NearbyObstacles> nearby_;

  std::vector<Contact> contacts_;
  std::vector<Vector2> velocities_;  // of every disc, during the velocity passes
  std::vector<Vector2> starts_;      // of every disc, where the step found it
  // Units from each disc's centre to the nearest obstacle when the step began: a disc that moves
  // less cannot have reached one. 0 where not measured.
  std::vector<float> clearance_;
};

}  // namespace engine
