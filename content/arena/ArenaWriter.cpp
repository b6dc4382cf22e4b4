/*
 * Turns an arena into JSON text in two layers. Small converters build an ordered_json value for
 * each kind of record, passing their floats through Round, and ToJson lays those values out by
 * hand. The layout is manual because dump() gives either one single line or a line for every
 * nested value, while here each list entry gets exactly one line.
 */
#include "content/arena/ArenaWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace content {

namespace {

using nlohmann::ordered_json;

// Floats widened to double print their binary noise (0.76f as 0.7599999904632568).
double Round(float v) {
  // 0.76f times 1e4 is about 7599.9999, which rounds to 7600; dividing in double then gives the
  // value that prints as 0.76.
  double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

// A braced list of plain numbers becomes a JSON array, so the order here is the order in the file.
ordered_json Vec(engine::Vector2 v) { return {Round(v.x), Round(v.y)}; }
ordered_json Vec(engine::Vector3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

// A braced list of pairs that each start with a string becomes an object instead, and ordered_json
// keeps the keys in the order written.
ordered_json Pose(const ArenaPose& p) { return {{"position", Vec(p.position)}, {"angle", Vec(p.angle)}}; }
ordered_json Box(const ArenaBox& b) { return {{"center", Vec(b.center)}, {"size", Vec(b.size)}}; }

ordered_json Nav(const engine::NavMeshSettings& s) {
  return {{"cellSize", Round(s.cellSize)},
          {"cellHeight", Round(s.cellHeight)},
          {"agentHeight", Round(s.agentHeight)},
          {"agentRadius", Round(s.agentRadius)},
          {"agentMaxClimb", Round(s.agentMaxClimb)},
          {"agentMaxSlope", Round(s.agentMaxSlope)},
          {"regionMinSize", Round(s.regionMinSize)},
          {"regionMergeSize", Round(s.regionMergeSize)},
          {"edgeMaxLength", Round(s.edgeMaxLength)},
          {"edgeMaxError", Round(s.edgeMaxError)},
          {"vertsPerPoly", s.vertsPerPoly},
          {"detailSampleDistance", Round(s.detailSampleDistance)},
          {"detailSampleMaxError", Round(s.detailSampleMaxError)}};
}

ordered_json View(const ArenaView& v) {
  return {{"clearRadius", Round(v.clearRadius)},
          {"memberSpacing", Round(v.memberSpacing)},
          {"outskirtRings", v.outskirtRings},
          {"blockPitch", Round(v.blockPitch)},
          {"blockSize", Round(v.blockSize)}};
}

ordered_json Area(const ArenaArea& a) {
  return {{"name", a.name}, {"area", a.area}, {"min", Vec(a.min)}, {"max", Vec(a.max)}};
}

// Only red, green and blue are written; the colour's alpha is left out.
ordered_json Building(const ArenaBuilding& b) {
  return {{"name", b.name},      {"position", Vec(b.position)},
          {"size", Vec(b.size)}, {"yaw", Round(b.yaw)},
          {"layer", b.layer},    {"color", {Round(b.color.r), Round(b.color.g), Round(b.color.b)}}};
}

// The spawn pose is flattened into "position" and "angle" beside the name, not nested as Pose
// would give it.
ordered_json Spawner(const ArenaSpawner& s) {
  return {{"name", s.name},
          {"position", Vec(s.spawn.position)},
          {"angle", Vec(s.spawn.angle)},
          {"wander", Box(s.wander)},
          {"maxNum", s.maxNum},
          {"bornInterval", Round(s.bornInterval)}};
}

// Appends one array with its key, each entry compact on its own line. An empty list closes at once
// as []. Only the object's final member may pass `last`, which drops the trailing comma that JSON
// forbids.
template <class T, class F>
void List(std::string& out, const char* key, const std::vector<T>& items, F write, bool last = false) {
  out += "  \"" + std::string(key) + "\": [";
  // The comma goes before every entry but the first, so none follows the last one.
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n    " : "\n    ") + write(items[i]).dump();
  out += items.empty() ? "]" : "\n  ]";
  out += last ? "\n" : ",\n";
}

}  // namespace

std::string ArenaWriter::ToJson(const ArenaData& arena) {
  std::string out = "{\n";
  // This always ends with a comma, so a field can't close the object. The key is inserted
  // unescaped; only the value is escaped, by dump().
  auto field = [&](const char* key, const ordered_json& value) {
    out += "  \"" + std::string(key) + "\": " + value.dump() + ",\n";
  };
  field("name", arena.name);
  field("ground", {{"min", Vec(arena.groundMin)}, {"max", Vec(arena.groundMax)}, {"area", arena.groundArea}});
  field("view", View(arena.view));
  field("nav", Nav(arena.nav));
  List(out, "areas", arena.areas, Area);
  List(out, "buildings", arena.buildings, Building);
  field("player", Pose(arena.player));
  List(out, "robots", arena.robots, Pose);
  field("robotWander", Box(arena.robotWander));
  // Must stay the final member: anything added after it would lack a separating comma.
  List(out, "spawners", arena.spawners, Spawner, true);
  out += "}\n";
  return out;
}

}  // namespace content
