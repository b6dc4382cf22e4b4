#include "engine/physics/DiscSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Random.h"

using engine::Disc;
using engine::DiscSolver;
using engine::Obstacle;
using engine::Vector2;

namespace {

constexpr float kStep = 1.0f / 30;
constexpr float kRadius = 0.5f;    // a crowd member's
constexpr float kOverlap = 0.02f;  // units; what the solver may leave between bodies at rest
constexpr int kSettleSteps = 600;  // 20 s: a jam of a few hundred comes apart well within it

// Walls for the solver, found by a plain scan.
class Walls : public engine::ObstacleSource {
 public:
  void AddBox(Vector2 centre, Vector2 halfExtents) {
    Obstacle o;
    o.centre = centre;
    o.halfExtents = halfExtents;
    o.maxY = 10;
    o.id = static_cast<uint32_t>(list_.size() + 1);
    list_.push_back(o);
    ++version_;
  }
  const std::vector<Obstacle>& list() const { return list_; }
  int Near(Vector2 lower, Vector2 upper, const Obstacle** out, int capacity) override {
    int count = 0;
    for (const Obstacle& o : list_) {
      if (o.centre.x + o.halfExtents.x < lower.x || o.centre.x - o.halfExtents.x > upper.x ||
          o.centre.y + o.halfExtents.y < lower.y || o.centre.y - o.halfExtents.y > upper.y) {
        continue;
      }
      if (count < capacity) out[count] = &o;
      ++count;
    }
    return count;
  }
  uint32_t version() const override { return version_; }

 private:
  std::vector<Obstacle> list_;
  uint32_t version_ = 1;
};

Disc Member(Vector2 at) {
  Disc d;
  d.position = at;
  d.radius = kRadius;
  d.mass = 0.0001f;
  d.maxY = 1.5f;
  return d;
}

// n × n places whose neighbours stand `spacing` apart, centred on `centre`.
std::vector<Vector2> Square(int n, float spacing, Vector2 centre = {}) {
  std::vector<Vector2> at;
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      float half = float(n - 1) / 2;
      at.push_back(centre + Vector2((float(column) - half) * spacing, (float(row) - half) * spacing));
    }
  }
  return at;
}

float Overlap(const Disc& a, const Disc& b) { return a.radius + b.radius - Vector2::Distance(a.position, b.position); }

struct Shape {
  int overlapping = 0;  // pairs overlapping by more than kOverlap
  float deepest = 0;
  int asleep = 0;
  int asleepOverlapping = 0;  // of those pairs, the ones with a sleeper in them
};

Shape Measure(const DiscSolver& solver) {
  Shape s;
  for (int i = 0; i < solver.count(); ++i) {
    s.asleep += solver[i].asleep ? 1 : 0;
    for (int j = i + 1; j < solver.count(); ++j) {
      float overlap = Overlap(solver[i], solver[j]);
      if (overlap <= kOverlap) continue;
      ++s.overlapping;
      s.deepest = std::max(s.deepest, overlap);
      if (solver[i].asleep || solver[j].asleep) ++s.asleepOverlapping;
    }
  }
  return s;
}

// Steps until everything sleeps or the time is up, checking every step that no sleeper overlaps.
Shape Settle(DiscSolver& solver) {
  Shape s;
  for (int step = 0; step < kSettleSteps; ++step) {
    solver.Step(kStep);
    s = Measure(solver);
    EXPECT_EQ(s.asleepOverlapping, 0) << "a sleeper overlaps at step " << step;
    if (s.asleep == solver.count() || s.asleepOverlapping > 0) break;
  }
  return s;
}

// A crowd left standing where it jammed: nothing moves it but the overlap itself, and the passes that
// take the overlap out change no velocity.
TEST(DiscSolver, AJamComesApartBeforeItSleeps) {
  Walls none;
  DiscSolver solver(none);
  for (Vector2 at : Square(15, 0.6f)) solver.Add(Member(at));
  Shape s = Settle(solver);
  EXPECT_EQ(s.overlapping, 0) << "deepest " << s.deepest;
  EXPECT_EQ(s.asleep, solver.count()) << "apart, the crowd sleeps";
}

// A crowd left jammed against a wall, its front row in it: the wall gives no ground, so the jam comes
// apart away from it, and sleeps with no one in the wall and no one in another.
TEST(DiscSolver, AJamStackedAgainstAWallComesApartOutsideIt) {
  Walls walls;
  walls.AddBox({6, 0}, {0.5f, 20});  // its face at x = 5.5
  const float face = 5.5f;
  DiscSolver solver(walls);
  for (Vector2 at : Square(10, 0.6f, {2.5f, 0})) solver.Add(Member(at));  // the front row 0.2 deep in the wall
  Shape s = Settle(solver);
  EXPECT_EQ(s.overlapping, 0) << "deepest " << s.deepest;
  EXPECT_EQ(s.asleep, solver.count());
  float deepestInWall = 0;
  for (int i = 0; i < solver.count(); ++i)
    deepestInWall = std::max(deepestInWall, solver[i].position.x + kRadius - face);
  EXPECT_LE(deepestInWall, kOverlap);
}

// A fast disc's sweep stops it only where its way meets a wall: passing a box's corner close by (0.57
// from its centre's path) it travels on in full; with the box reaching into its way, it stops short of
// the box's face.
TEST(DiscSolver, AFastDiscPassingACornerTravelsOnAndOneHeadingIntoItStops) {
  struct Case {
    float cornerZ;  // the top of a box standing right of x = 1
    Vector2 expected;
  };
  for (const Case& c : std::vector<Case>{{0.2f, {1.2f, 1.2f}}, {1.1f, {1.0f, 1.0f}}}) {
    Walls walls;
    walls.AddBox({2, c.cornerZ - 1.5f}, {1, 1.5f});
    DiscSolver solver(walls);
    solver.Add(Member({0, 0}));
    solver[0].velocity = Vector2(1.2f, 1.2f) / kStep;
    solver.Step(kStep);
    EXPECT_NEAR(solver[0].position.x, c.expected.x, 0.002f) << "corner at z " << c.cornerZ;
    EXPECT_NEAR(solver[0].position.y, c.expected.y, 0.002f) << "corner at z " << c.cornerZ;
  }
}

// The same bodies, walls and pushes twice give the same placement to the last bit, removals included.
TEST(DiscSolver, TheSameStepsGiveTheSameResult) {
  auto run = [](std::vector<Disc>& out) {
    Walls walls;
    walls.AddBox({0, 8}, {10, 0.5f});
    walls.AddBox({3, 0}, {0.1f, 3});
    DiscSolver solver(walls);
    engine::Rng rng(11);
    for (int i = 0; i < 300; ++i) solver.Add(Member({rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f)}));
    for (int step = 0; step < 120; ++step) {
      for (int i = 0; i < solver.count(); i += 3) solver[i].velocity = {rng.Range(-8.0f, 8.0f), rng.Range(0.0f, 8.0f)};
      if (step % 10 == 0) solver.Remove(rng.Range(0, solver.count()));
      solver.Step(kStep);
    }
    out.assign(&solver[0], &solver[0] + solver.count());
  };
  std::vector<Disc> first, second;
  run(first);
  run(second);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(std::memcmp(&first[i].position, &second[i].position, sizeof(Vector2)), 0) << "disc " << i;
    EXPECT_EQ(first[i].asleep, second[i].asleep) << "disc " << i;
  }
}

// Which body came first decides the order of the passes, never whether a jam comes apart: made in
// rows, in reverse, shuffled, or with bodies taken out and put back (which moves others to new
// places), the jam ends apart and asleep, spread as widely.
TEST(DiscSolver, AJamComesApartInWhateverOrderItsBodiesWereMade) {
  const std::vector<Vector2> places = Square(12, 0.6f);
  struct Order {
    const char* name;
    std::vector<int> indices;
    bool reshuffleLater;
  };
  std::vector<int> rows(places.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  std::vector<int> reversed(rows.rbegin(), rows.rend()), shuffled = rows;
  engine::Rng rng(3);
  for (size_t i = shuffled.size() - 1; i > 0; --i) {
    std::swap(shuffled[i], shuffled[static_cast<size_t>(rng.Range(0, static_cast<int>(i) + 1))]);
  }
  for (const Order& order : std::vector<Order>{{"in rows", rows, false},
                                               {"reversed", reversed, false},
                                               {"shuffled", shuffled, false},
                                               {"some taken out and put back", rows, true}}) {
    SCOPED_TRACE(order.name);
    Walls none;
    DiscSolver solver(none);
    for (int i : order.indices) solver.Add(Member(places[static_cast<size_t>(i)]));
    if (order.reshuffleLater) {
      for (int k = 0; k < 40; ++k) {
        int index = (k * 37) % solver.count();
        Disc taken = solver[index];
        solver.Remove(index);
        solver.Add(taken);
      }
    }
    Shape s = Settle(solver);
    EXPECT_EQ(s.overlapping, 0) << "deepest " << s.deepest;
    EXPECT_EQ(s.asleep, solver.count());
    float widest = 0;
    for (int i = 0; i < solver.count(); ++i) widest = std::max(widest, solver[i].position.magnitude());
    EXPECT_GT(widest, 6.0f) << "the jam spread out (it stood 3.3 from the middle)";
    EXPECT_LT(widest, 9.0f) << "and no further than a packed square's corner";
  }
}

}  // namespace
