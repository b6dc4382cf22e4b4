/*
 * Damages a valid Detour tile in one place at a time and checks that CheckTileData and
 * NavMesh::FromData both refuse it. Tile wraps the raw bytes and works out from the header's
 * counts where each array starts, so a case can change a single field. The arrays follow one
 * another in Detour's order: header, vertices, polygons, links, detail meshes, detail vertices,
 * detail triangles, search tree nodes. The offsets depend on the header, so they must be taken
 * before a case changes its counts.
 */
#include "engine/nav/NavTileCheck.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <functional>

#include "TestMeshes.h"

namespace {

// Rounds up to a multiple of four, as Detour pads each part of a tile: 5 becomes 8 and 8 stays 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// A tile as the builder writes it, with its parts addressable for damaging.
struct Tile {
  std::vector<unsigned char> bytes;

  // Returns a copy, so changes to it reach the tile only through SetHeader. Copying with memcpy
  // avoids treating the byte buffer as a struct.
  dtMeshHeader Header() const {
    dtMeshHeader h;
    std::memcpy(&h, bytes.data(), sizeof h);
    return h;
  }
  void SetHeader(const dtMeshHeader& h) { std::memcpy(bytes.data(), &h, sizeof h); }
  // A vertex is three floats, hence 12 bytes.
  size_t Polys() const { return Align4(sizeof(dtMeshHeader)) + Align4(12 * size_t(Header().vertCount)); }
  size_t Details() const {
    dtMeshHeader h = Header();
    return Polys() + Align4(sizeof(dtPoly) * size_t(h.polyCount)) + Align4(sizeof(dtLink) * size_t(h.maxLinkCount));
  }
  // Skips the detail meshes, the detail vertices of 12 bytes and the detail triangles of 4 bytes,
  // which are three corner indexes and a byte of edge flags.
  size_t BvNodes() const {
    dtMeshHeader h = Header();
    return Details() + Align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
           Align4(12 * size_t(h.detailVertCount)) + Align4(4 * size_t(h.detailTriCount));
  }
  // Copies a T out at the byte offset, lets the callback change it and copies it back. The offset
  // isn't checked, so the whole T has to lie within bytes.
  template <class T>
  void Edit(size_t at, const std::function<void(T&)>& change) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    change(value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
  }
};

Tile PlazaTile() {
  std::string error;
  Tile tile{engine::NavMeshBuilder::Build(navtest::Plaza(), {}, error)};
  // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
  // function that returns a Tile.
  EXPECT_FALSE(tile.bytes.empty()) << error;
  return tile;
}

// Each case keeps the size and the header's sums consistent, so only the deep checks can catch it;
// Detour itself would read or write out of bounds on every one.
TEST(NavTileCheck, TileWhoseCountsOrIndicesPointOutsideItsArraysIsRefused) {
  Tile pristine = PlazaTile();
  // The search tree cases edit nodes, so the tile must have a tree for them to mean anything.
  ASSERT_GT(pristine.Header().bvNodeCount, 1);
  std::string error;
  ASSERT_TRUE(engine::CheckTileData(pristine.bytes, error)) << error;
  ASSERT_TRUE(engine::NavMesh::FromData(pristine.bytes, error)) << error;

  struct Case {
    const char* name;
    std::function<void(Tile&)> damage;
  };
  const Case cases[] = {
      {"detail mesh without triangles",
       [](Tile& t) { t.Edit<dtPolyDetail>(t.Details(), [](dtPolyDetail& d) { d.triCount = 0; }); }},
      {"detail vertices that wrap round",
       [](Tile& t) {
         t.Edit<dtPolyDetail>(t.Details(), [](dtPolyDetail& d) {
           // In 32 bits, 0xFFFFFFF0 + 0x20 wraps to 0x10, so a check that just adds the two would
           // see a small, valid end.
           d.vertBase = 0xFFFFFFF0u;
           d.vertCount = 0x20;
         });
       }},
      {"detail triangles past the end",
       [](Tile& t) { t.Edit<dtPolyDetail>(t.Details(), [&](dtPolyDetail& d) { d.triBase = 0x7FFFFFFFu; }); }},
      {"search tree leaf naming no polygon",
       [](Tile& t) {
         int polys = t.Header().polyCount;
         for (int i = 0; i < t.Header().bvNodeCount; ++i)
           t.Edit<dtBVNode>(t.BvNodes() + sizeof(dtBVNode) * size_t(i), [&](dtBVNode& n) {
             // Detour stores a polygon index in a leaf and a negative escape offset in an inner
             // node. Only the leaves are changed here.
             if (n.i >= 0) n.i = polys + 5;
           });
       }},
      {"search tree escape past the end",
       [](Tile& t) { t.Edit<dtBVNode>(t.BvNodes(), [](dtBVNode& n) { n.i = -1000000; }); }},
      {"polygon corner outside the vertices",
       [](Tile& t) { t.Edit<dtPoly>(t.Polys(), [](dtPoly& p) { p.verts[1] = 60000; }); }},
      {"no room for links",
       [](Tile& t) {
         dtMeshHeader h = t.Header();
         size_t linkBytes = Align4(sizeof(dtLink) * size_t(h.maxLinkCount));
         // The link bytes are cut out along with the count, so the size still agrees with the
         // header.
         t.bytes.erase(
             t.bytes.begin() + static_cast<long>(t.Polys() + Align4(sizeof(dtPoly) * size_t(h.polyCount))),
             t.bytes.begin() + static_cast<long>(t.Polys() + Align4(sizeof(dtPoly) * size_t(h.polyCount)) + linkBytes));
         h.maxLinkCount = 0;
         t.SetHeader(h);
       }},
      {"vertex far outside the bounds",
       [](Tile& t) { t.Edit<float>(Align4(sizeof(dtMeshHeader)), [](float& x) { x = 5.6e11f; }); }},
      {"detail triangle of one repeated corner",
       [](Tile& t) {
         dtMeshHeader h = t.Header();
         size_t tris = t.Details() + Align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                       Align4(12 * size_t(h.detailVertCount));
         for (int i = 0; i < h.detailTriCount; ++i)
           for (size_t c = 0; c < 4; ++c) t.bytes[tris + size_t(i) * 4 + c] = 0;
       }},
      {"detail mesh without a boundary edge",
       [](Tile& t) {
         dtMeshHeader h = t.Header();
         size_t tris = t.Details() + Align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                       Align4(12 * size_t(h.detailVertCount));
         // Clears the edge flags alone and keeps the corners, unlike the case before, which zeroes
         // all four bytes.
         for (int i = 0; i < h.detailTriCount; ++i) t.bytes[tris + size_t(i) * 4 + 3] = 0;
       }},
      {"tile a hair wide",
       [](Tile& t) {
         dtMeshHeader h = t.Header();
         h.bmax[0] = h.bmin[0] + 1e-5f;
         t.SetHeader(h);
       }},
      {"bounds that are not numbers",
       [](Tile& t) {
         dtMeshHeader h = t.Header();
         h.bvQuantFactor = NAN;
         t.SetHeader(h);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, so the damage of one case doesn't carry over to the next.
    Tile damaged = pristine;
    c.damage(damaged);
    EXPECT_FALSE(engine::CheckTileData(damaged.bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::NavMesh::FromData(damaged.bytes, error));
  }
}

}  // namespace
