/*
 * Turns an arena's JSON into ArenaData, or into an error text and no data. LoadFile reads the
 * whole file and passes it to Parse, which reads the single objects first and the lists last. The
 * field readers throw BadField with the field's place in the document. List catches it for one
 * entry and drops just that entry; anything thrown elsewhere reaches Parse, which rejects the
 * file. So a bad building costs one building, while a bad ground costs the arena.
 */
#include "content/arena/ArenaLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/nav/NavArea.h"

namespace content {

namespace {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// Thrown by the field readers with the field's place in the file; caught per list entry or for the file.
struct BadField : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An explicit null counts as absent, so "yaw": null takes the fallback. The pointer leads into the
// document and is good only while that lives.
const json* Field(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// The fallback covers an absent field only. A present value of the wrong type throws even when
// there is a fallback, so a mistyped setting is reported instead of quietly becoming the default.
float Number(const json& obj, const char* key, const std::string& where, std::optional<float> fallback = {}) {
  const json* v = Field(obj, key);
  if (!v) {
    if (fallback) return *fallback;
    throw BadField(where + "." + key + " is missing");
  }
  if (!v->is_number()) throw BadField(where + "." + key + " must be a number");
  float f = v->get<float>();
  // 1e39 is a valid JSON number but too large for a float; it becomes infinity and is refused
  // here.
  if (!std::isfinite(f)) throw BadField(where + "." + key + " is out of range");
  return f;
}

// The bounds are inclusive and apply to values from the file, not to the fallback, which lets Area
// pass an out-of-range one as a "missing" mark. A number written as 3.0 is not whole to the JSON
// library and throws.
int Integer(const json& obj, const char* key, const std::string& where, int fallback, int lo, int hi) {
  const json* v = Field(obj, key);
  if (!v) return fallback;
  if (!v->is_number_integer()) throw BadField(where + "." + key + " must be a whole number");
  // Compared in the wide type before narrowing, so 4294967297 is refused rather than wrapping to
  // 1.
  long long n = v->get<long long>();
  if (n < lo || n > hi)
    throw BadField(where + "." + key + " must be " + std::to_string(lo) + ".." + std::to_string(hi));
  return static_cast<int>(n);
}

std::vector<float> Numbers(const json& obj, const char* key, const std::string& where, size_t minCount,
                           size_t maxCount) {
  const json* v = Field(obj, key);
  std::string name = where + "." + key;
  if (!v) throw BadField(name + " is missing");
  if (!v->is_array() || v->size() < minCount || v->size() > maxCount)
    throw BadField(name + " must be a list of " + std::to_string(minCount) +
                   (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  std::vector<float> out;
  for (const json& e : *v) {
    if (!e.is_number() || !std::isfinite(e.get<float>())) throw BadField(name + " must hold numbers only");
    out.push_back(e.get<float>());
  }
  return out;
}

Vector2 Vec2(const json& obj, const char* key, const std::string& where) {
  auto n = Numbers(obj, key, where, 2, 2);
  return {n[0], n[1]};
}

Vector3 Vec3(const json& obj, const char* key, const std::string& where, std::optional<Vector3> fallback = {}) {
  // Absent takes the fallback, but a list of the wrong length still goes to Numbers and throws.
  if (fallback && !Field(obj, key)) return *fallback;
  auto n = Numbers(obj, key, where, 3, 3);
  return {n[0], n[1], n[2]};
}

const json& Object(const json& obj, const char* key, const std::string& where) {
  const json* v = Field(obj, key);
  if (!v || !v->is_object()) throw BadField(where + "." + key + " must be an object");
  return *v;
}

// Unlike the other readers this never throws: a missing or non-text value gives the fallback.
// Callers pass the entry's place, so an unnamed fourth building is called "buildings[3]".
std::string Text(const json& obj, const char* key, std::string fallback) {
  const json* v = Field(obj, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

ArenaPose Pose(const json& obj, const std::string& where) {
  return {Vec3(obj, "position", where), Vec3(obj, "angle", where, Vector3::zero())};
}

ArenaBox Box(const json& obj, const std::string& where) {
  ArenaBox box{Vec3(obj, "center", where), Vec3(obj, "size", where)};
  if (box.size.x < 0 || box.size.y < 0 || box.size.z < 0) throw BadField(where + ".size must not be negative");
  return box;
}

ArenaArea Area(const json& obj, const std::string& where) {
  ArenaArea a{Text(obj, "name", where), Integer(obj, "area", where, -1, 0, engine::NavArea::kMaxCode),
              Vec2(obj, "min", where), Vec2(obj, "max", where)};
  // -1 lies below the permitted range, so it can come only from the fallback; 0 remains a valid
  // code.
  if (a.area < 0) throw BadField(where + ".area is missing");
  if (!(a.min.x < a.max.x && a.min.y < a.max.y)) throw BadField(where + ": min must be below max");
  return a;
}

ArenaBuilding Building(const json& obj, const std::string& where) {
  ArenaBuilding b;
  b.name = Text(obj, "name", where);
  b.position = Vec3(obj, "position", where);
  b.size = Vec3(obj, "size", where);
  if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0)) throw BadField(where + ".size must be > 0 on every side");
  b.yaw = Number(obj, "yaw", where, 0.0f);
  b.layer = Integer(obj, "layer", where, 9, 0, 31);
  if (Field(obj, "color")) {
    auto c = Numbers(obj, "color", where, 3, 4);
    for (float f : c)
      if (f < 0 || f > 1) throw BadField(where + ".color must be 0..1");
    // Three numbers mean an opaque colour: [0.2, 0.4, 0.6] gets alpha 1.
    b.color = {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
  }
  return b;
}

// Each default is the struct's own, so a partial view object overrides only the fields it names.
ArenaView View(const json& obj) {
  const std::string w = "view";
  ArenaView v;
  v.clearRadius = Number(obj, "clearRadius", w, v.clearRadius);
  v.memberSpacing = Number(obj, "memberSpacing", w, v.memberSpacing);
  if (v.clearRadius < 0 || v.memberSpacing < 0) throw BadField("view: clearRadius and memberSpacing must be >= 0");
  v.outskirtRings = Integer(obj, "outskirtRings", w, v.outskirtRings, 0, 6);
  v.blockPitch = Number(obj, "blockPitch", w, v.blockPitch);
  v.blockSize = Number(obj, "blockSize", w, v.blockSize);
  // Checked after both are read, because one given field can clash with the other's default:
  // blockPitch 20 alone fails against the default blockSize of 24.
  if (!(v.blockSize > 0 && v.blockSize < v.blockPitch)) throw BadField("view: blockSize must be 0..blockPitch");
  return v;
}

ArenaSpawner Spawner(const json& obj, const std::string& where) {
  ArenaSpawner s;
  s.name = Text(obj, "name", where);
  s.spawn = Pose(obj, where);
  s.wander = Box(Object(obj, "wander", where), where + ".wander");
  s.maxNum = Integer(obj, "maxNum", where, 10, 0, 100000);
  s.bornInterval = Number(obj, "bornInterval", where, 3.0f);
  if (!(s.bornInterval > 0)) throw BadField(where + ".bornInterval must be > 0");
  return s;
}

// Each setting's current value is its fallback, so absent fields leave the settings as they were.
void ReadNav(const json& nav, engine::NavMeshSettings& s) {
  const std::string w = "nav";
  s.cellSize = Number(nav, "cellSize", w, s.cellSize);
  s.cellHeight = Number(nav, "cellHeight", w, s.cellHeight);
  s.agentHeight = Number(nav, "agentHeight", w, s.agentHeight);
  s.agentRadius = Number(nav, "agentRadius", w, s.agentRadius);
  s.agentMaxClimb = Number(nav, "agentMaxClimb", w, s.agentMaxClimb);
  s.agentMaxSlope = Number(nav, "agentMaxSlope", w, s.agentMaxSlope);
  s.regionMinSize = Number(nav, "regionMinSize", w, s.regionMinSize);
  s.regionMergeSize = Number(nav, "regionMergeSize", w, s.regionMergeSize);
  s.edgeMaxLength = Number(nav, "edgeMaxLength", w, s.edgeMaxLength);
  s.edgeMaxError = Number(nav, "edgeMaxError", w, s.edgeMaxError);
  s.vertsPerPoly = Integer(nav, "vertsPerPoly", w, s.vertsPerPoly, 3, 6);
  s.detailSampleDistance = Number(nav, "detailSampleDistance", w, s.detailSampleDistance);
  s.detailSampleMaxError = Number(nav, "detailSampleMaxError", w, s.detailSampleMaxError);
}

// Reads every entry of an optional list; an entry that fails is logged and left out.
template <class T, class F>
std::vector<T> List(const json& doc, const char* key, std::string_view source, F read) {
  std::vector<T> out;
  const json* list = Field(doc, key);
  if (!list) return out;
  // Thrown outside the loop's try block, so a value that is no list rejects the whole file, while
  // an absent list is simply empty.
  if (!list->is_array()) throw BadField(std::string(key) + " must be a list");
  for (size_t i = 0; i < list->size(); ++i) {
    std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    try {
      if (!(*list)[i].is_object()) throw BadField(where + " must be an object");
      // The entry is read completely before it is added, so a failure leaves nothing half-filled
      // behind. Survivors keep their order, which overlapping areas depend on, but they close up:
      // if robots[1] fails, robots[2] lands at index 1.
      out.push_back(read((*list)[i], where));
    } catch (const BadField& e) {
      engine::Log::Error("data", std::string(source) + ": " + e.what() + "; the entry is left out");
    }
  }
  return out;
}

}  // namespace

std::optional<ArenaData> ArenaLoader::Parse(std::string_view text, std::string_view source, std::string& error) {
  // The false turns off parse exceptions; malformed text comes back as a discarded value, tested
  // next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = std::string(source) + " is not a JSON object";
    return std::nullopt;
  }
  try {
    ArenaData data;
    data.name = Text(doc, "name", "Arena");
    const json& ground = Object(doc, "ground", "arena");
    data.groundMin = Vec2(ground, "min", "ground");
    data.groundMax = Vec2(ground, "max", "ground");
    if (!(data.groundMin.x < data.groundMax.x && data.groundMin.y < data.groundMax.y))
      throw BadField("ground: min must be below max");
    // Starts at 1 where Area allows 0, since code 0 would make the whole ground unwalkable.
    data.groundArea = Integer(ground, "area", "ground", 4, 1, engine::NavArea::kMaxCode);
    if (const json* nav = Field(doc, "nav")) {
      if (!nav->is_object()) throw BadField("nav must be an object");
      ReadNav(*nav, data.nav);
    }
    if (const json* view = Field(doc, "view")) {
      if (!view->is_object()) throw BadField("view must be an object");
      data.view = View(*view);
    }
    data.player = Pose(Object(doc, "player", "arena"), "player");
    data.robotWander = Box(Object(doc, "robotWander", "arena"), "robotWander");
    data.areas = List<ArenaArea>(doc, "areas", source, Area);
    data.buildings = List<ArenaBuilding>(doc, "buildings", source, Building);
    data.robots = List<ArenaPose>(doc, "robots", source, Pose);
    data.spawners = List<ArenaSpawner>(doc, "spawners", source, Spawner);
    return data;
  } catch (const BadField& e) {
    error = std::string(source) + ": " + e.what();
    return std::nullopt;
  }
}

std::optional<ArenaData> ArenaLoader::LoadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // Opening a directory can succeed on some platforms, hence the second test. The error_code
  // overload reports a failed lookup as false instead of throwing.
  if (!in || !std::filesystem::is_regular_file(file, ec)) {
    error = "cannot read the arena file " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The path doubles as the source name that starts Parse's messages.
  return Parse(text.str(), file.string(), error);
}

}  // namespace content
