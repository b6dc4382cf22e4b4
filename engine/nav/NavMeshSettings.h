#pragma once
// Tunables of the navigation mesh build: voxel size, the walking agent's size and the polygon shaping.

namespace engine {

struct NavMeshSettings {
  float cellSize = 0.3f;           // m, horizontal voxel size, > 0; smaller is more exact and slower to build
  float cellHeight = 0.2f;         // m, vertical voxel size, > 0
  float agentHeight = 2.0f;        // m, clearance an agent needs overhead, >= cellHeight * 3
  float agentRadius = 0.6f;        // m, walls and obstacles are kept this far from the mesh, >= 0
  float agentMaxClimb = 0.4f;      // m, highest step an agent walks up, >= 0
  float agentMaxSlope = 45.0f;     // degrees, steepest walkable ground, 0..90
  float regionMinSize = 8.0f;      // cells (side of a square); smaller islands are dropped, >= 0
  float regionMergeSize = 20.0f;   // cells (side of a square); smaller regions merge into neighbours, >= 0
  float edgeMaxLength = 12.0f;     // m, longest polygon edge along a border, 0 = unlimited
  float edgeMaxError = 1.3f;       // cells, how far simplified borders may stray from the voxels, >= 0.1
  int vertsPerPoly = 6;            // vertices per polygon, 3..6
  float detailSampleDistance = 6;  // cells, spacing of height samples, 0 = none (flat polygons), else >= 0.9
  float detailSampleMaxError = 1;  // cells, height error the detail mesh may keep, >= 0
};

}  // namespace engine
