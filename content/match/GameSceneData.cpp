/*
 * Reads a JSON tuning file section by section into whichever scene components the caller supplies.
 * The Convert overloads check a value's type and throw BadValue; FieldReader catches it at the
 * member, logs the full path and keeps the default. Negative values are refused separately, and
 * the first one is remembered. After the last section that problem is handed to the config,
 * followed by its Init. An unreadable or unparsable file ends the load before any of this.
 */
#include "content/match/GameSceneData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/RoleBuilder.h"
#include "game/roster/GameConfig.h"
#include "game/startup/MainMono.h"

namespace content {

namespace {

using nlohmann::json;

// Thrown by the converters below: what is wrong in words, and where below the member ("[2].color").
struct BadValue {
  std::string reason;
  // Grows from the inside out: each level that rethrows puts its own index or key in front.
  std::string below = {};
};

void Convert(const json& v, int& out) {
  // A value that is not a number becomes NAN, which equals nothing, so the whole-number test below
  // rejects it too. 3.0 passes and 2.5 does not. The range is checked before the cast, because
  // casting a double that does not fit an int is undefined.
  double n = v.is_number() ? v.get<double>() : NAN;
  if (!(n == std::floor(n)) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    throw BadValue{"expected a whole number"};
  out = static_cast<int>(n);
}

void Convert(const json& v, float& out) {
  float f = v.is_number() ? v.get<float>() : NAN;
  // Also catches numbers too large for a float, such as 1e300, which turn infinite in the
  // conversion.
  if (!std::isfinite(f)) throw BadValue{"expected a number"};
  out = f;
}

void Convert(const json& v, bool& out) {
  if (!v.is_boolean()) throw BadValue{"expected true or false"};
  out = v.get<bool>();
}

void Convert(const json& v, std::string& out) {
  if (!v.is_string()) throw BadValue{"expected a text"};
  out = v.get<std::string>();
}

void Convert(const json& v, engine::Vector3& out) {
  if (!v.is_array() || v.size() != 3) throw BadValue{"expected a list of 3 numbers"};
  // Filled aside and assigned at the end, so a bad third number does not leave a half-changed
  // vector. The error names the member but not which of the three numbers was wrong.
  engine::Vector3 read;
  Convert(v[0], read.x);
  Convert(v[1], read.y);
  Convert(v[2], read.z);
  out = read;
}

void Convert(const json& v, engine::Color& out) {
  std::string text;
  Convert(v, text);
  if (!engine::Color::TryParseHtml(text.c_str(), out)) throw BadValue{"expected a colour such as \"#D55E00\""};
}

void Convert(const json& v, engine::Keyframe& out) {
  // Writes straight into the key, which is fine inside a list: the list converter drops its whole
  // working copy when one element fails.
  if (!v.is_array() || v.size() != 4) throw BadValue{"expected a key of 4 numbers (time, value, in, out)"};
  Convert(v[0], out.time);
  Convert(v[1], out.value);
  Convert(v[2], out.inTangent);
  Convert(v[3], out.outTangent);
}

// Declared ahead of the list template, which finds overloads visible at its own definition or in
// the namespaces of the argument types. This namespace is not among those for ResInfo, so without
// the declaration a list of rows would not compile.
void Convert(const json& v, game::ResInfo& out);

// A panel's identifier by its name ("HomePanel"); "None" is a valid choice.
void Convert(const json& v, game::PanelName& out) {
  if (!v.is_string()) throw BadValue{"expected a panel's name"};
  std::optional<game::PanelName> name = game::PanelNameFromText(v.get<std::string>());
  if (!name) throw BadValue{"'" + v.get<std::string>() + "' is not a panel"};
  out = *name;
}

// All or nothing: one bad element rejects the list and the old one stays. A wrong colour in the
// third row of resCfg arrives here as ".color", leaves as "[2].color" and is logged as
// "gameConfig.resCfg[2].color". An empty list is valid and replaces the old one.
template <class T>
void Convert(const json& v, std::vector<T>& out) {
  if (!v.is_array()) throw BadValue{"expected a list"};
  std::vector<T> read(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    try {
      Convert(v[i], read[i]);
    } catch (const BadValue& e) {
      throw BadValue{e.reason, "[" + std::to_string(i) + "]" + e.below};
    }
  }
  out = std::move(read);
}

// A required member of an object row; a failure names the member below the row.
template <class T>
void Required(const json& row, const char* key, T& into) {
  // Stricter than FieldReader: a missing member is an error here, and a null one goes on to the
  // converter, which refuses it as the wrong type.
  auto it = row.find(key);
  if (it == row.end()) throw BadValue{"missing", std::string(".") + key};
  try {
    Convert(*it, into);
  } catch (const BadValue& e) {
    throw BadValue{e.reason, std::string(".") + key + e.below};
  }
}

void Convert(const json& v, game::ResInfo& out) {
  if (!v.is_object()) throw BadValue{"expected an object with id, path and color"};
  game::ResInfo row;
  Required(v, "id", row.id);
  Required(v, "path", row.path);
  Required(v, "color", row.color);
  out = std::move(row);
}

// Reads members one by one: a member that is present but wrong is logged with the file and its
// path and keeps its default, so one typo does not throw away the rest of the file.
class FieldReader {
 public:
  explicit FieldReader(std::string file) : file_(std::move(file)) {}

  template <class T>
  void operator()(const json& from, const std::string& where, const char* key, T& into) {
    auto it = from.find(key);
    // A null counts as absent, so the default stays and nothing is logged.
    if (it == from.end() || it->is_null()) return;
    try {
      // Converts directly into the live member, so the kept default relies on the converter
      // leaving its target untouched when it throws. A new converter used this way has to follow
      // that.
      Convert(*it, into);
    } catch (const BadValue& e) {
      engine::Log::Error("data",
                         file_ + ": " + where + "." + key + e.below + ": " + e.reason + "; the default is kept");
    }
  }

  // As above for a tunable that cannot be negative (a time, speed, radius or count, or a list of
  // them): a negative one keeps its default, and is the first problem when it comes first.
  template <class T>
  void NotNegative(const json& from, const std::string& where, const char* key, T& into) {
    // Works on a copy, so a refused value never reaches the component. When the key is absent or
    // of the wrong type the copy still holds the default and is moved back unchanged. The default
    // itself must be 0 or more: the branch below takes a negative value to come from the file and
    // looks the key up without checking.
    T read = into;
    (*this)(from, where, key, read);
    if (!AnyNegative(read)) {
      into = std::move(read);
      return;
    }
    // A robotSpeed of -2 gives "gameConfig.robotSpeed: -2 is negative; a match needs 0 or more"
    // after the file name. The note about the default goes to the log alone, not into the
    // remembered problem.
    std::string problem = file_ + ": " + where + "." + key + ": " + from[key].dump() +
                          (from[key].is_array() ? " holds a negative value" : " is negative") +
                          "; a match needs 0 or more";
    engine::Log::Error("data", problem + "; the default is kept");
    if (firstProblem_.empty()) firstProblem_ = std::move(problem);
  }
  const std::string& firstProblem() const { return firstProblem_; }

  // The named section, or null (logged when present but not an object).
  const json* Section(const json& from, const std::string& where, const char* key) {
    auto it = from.find(key);
    if (it == from.end() || it->is_null()) return nullptr;
    if (it->is_object()) return &*it;
    engine::Log::Error("data", file_ + ": " + (where.empty() ? "" : where + ".") + key +
                                   ": expected an object; its defaults are kept");
    return nullptr;
  }

 private:
  template <class T>
  static bool AnyNegative(const T& value) {
    return value < 0;
  }
  // The more specialised overload, so it is the one chosen for lists; an empty list holds nothing
  // negative.
  template <class T>
  static bool AnyNegative(const std::vector<T>& values) {
    return std::any_of(values.begin(), values.end(), [](const T& v) { return v < 0; });
  }

  std::string file_;
  std::string firstProblem_;
};

void ReadCoord(FieldReader& read, const json& j, const std::string& w, game::Coord& c) {
  read(j, w, "minX", c.minX);
  read(j, w, "maxX", c.maxX);
  read(j, w, "minY", c.minY);
  read(j, w, "maxY", c.maxY);
  // Read aside because the file gives plain keys while the target is a curve. If the list is
  // absent, wrong or empty, the existing curve stays.
  std::vector<engine::Keyframe> keys;
  read(j, w, "curve", keys);
  if (!keys.empty()) c.curve = engine::AnimationCurve(std::move(keys));
}

// The choice of reader is the rule for each member: NotNegative for speeds, times, radii and
// counts, the plain call where a negative value is allowed, as for positions, angles, offsets and
// ids. Each call stands alone, so one refused member does not stop the next.
void ReadConfig(FieldReader& read, const json& j, game::GameConfig& c) {
  const std::string w = "gameConfig";
  read.NotNegative(j, w, "playerSpeed", c.playerSpeed);
  read.NotNegative(j, w, "playerAcceleration", c.playerAcceleration);
  read.NotNegative(j, w, "playerAngleSpeed", c.playerAngleSpeed);
  read(j, w, "playerBornPos", c.playerBornPos);
  read(j, w, "playerBornAngle", c.playerBornAngle);
  read(j, w, "playerResID", c.playerResID);
  read.NotNegative(j, w, "robotSpeed", c.robotSpeed);
  read.NotNegative(j, w, "robotReliveTime", c.robotReliveTime);
  read.NotNegative(j, w, "robotAcceleration", c.robotAcceleration);
  read.NotNegative(j, w, "robotAngleSpeed", c.robotAngleSpeed);
  read.NotNegative(j, w, "robotSearchRadius", c.robotSearchRadius);
  read.NotNegative(j, w, "robotSearchInterval", c.robotSearchInterval);
  read.NotNegative(j, w, "robotPursuitRadius", c.robotPursuitRadius);
  read.NotNegative(j, w, "robotPursuitTime", c.robotPursuitTime);
  read.NotNegative(j, w, "robotNum", c.robotNum);
  read(j, w, "robotResIDs", c.robotResIDs);
  read.NotNegative(j, w, "maxStartMembers", c.maxStartMembers);
  read.NotNegative(j, w, "playerProtectTime", c.playerProtectTime);
  read.NotNegative(j, w, "rivalColourMargin", c.rivalColourMargin);
  read.NotNegative(j, w, "freeSpeed", c.freeSpeed);
  read.NotNegative(j, w, "freeAccleration", c.freeAccleration);
  read.NotNegative(j, w, "freeAngleSpeed", c.freeAngleSpeed);
  read.NotNegative(j, w, "freeSpeedMultiply", c.freeSpeedMultiply);
  read(j, w, "freeResID", c.freeResID);
  read(j, w, "collectResID", c.collectResID);
  read(j, w, "followerSpeedOffset", c.followerSpeedOffset);
  read.NotNegative(j, w, "roleColliderRadius", c.roleColliderRadius);
  read(j, w, "followOffset", c.followOffset);
  if (const json* camera = read.Section(j, w, "cameraParamter"))
    ReadCoord(read, *camera, w + ".cameraParamter", c.cameraParamter);
  read.NotNegative(j, w, "awardWheelTime", c.awardWheelTime);
  read(j, w, "resCfg", c.resCfg);
}

}  // namespace

bool LoadGameSceneData(const std::filesystem::path& file, const GameSceneTargets& targets) {
  // Recorded before the file is opened, so the config knows the path even when reading fails.
  if (targets.config) targets.config->configFile = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Error("data", "cannot read " + file.string() + "; the game scene keeps its defaults");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error yields a discarded value instead of a throw.
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    std::string error = "not a JSON object";
    try {
      // Parsed again just to get the parser's message. If the text is valid JSON but, say, a list,
      // this succeeds and the general message above stands.
      json strict = json::parse(text.str());
    } catch (const json::exception& e) {
      error = e.what();
    }
    engine::Log::Error("data", file.string() + ": " + error + "; the game scene keeps its defaults");
    return false;
  }
  FieldReader read(file.string());
  // The section is looked up before the target is tested, so a malformed section is logged even
  // when the caller passed no component for it. The other sections follow the same pattern.
  if (const json* j = read.Section(doc, "", "gameConfig"); j && targets.config) ReadConfig(read, *j, *targets.config);
  if (const json* j = read.Section(doc, "", "infectiousSystem"); j && targets.contacts) {
    read.NotNegative(*j, "infectiousSystem", "infectiousRange", targets.contacts->infectiousRange);
    read.NotNegative(*j, "infectiousSystem", "nonNnfectiousTime", targets.contacts->nonNnfectiousTime);
    read(*j, "infectiousSystem", "synchronization", targets.contacts->synchronization);
  }
  if (const json* j = read.Section(doc, "", "mainMono"); j && targets.mainMono)
    read(*j, "mainMono", "openPanel", targets.mainMono->openPanel);
  if (const json* j = read.Section(doc, "", "roleBuilder"); j && targets.builder)
    read.NotNegative(*j, "roleBuilder", "time", targets.builder->time);
  if (const json* j = read.Section(doc, "", "speedBuff"); j && targets.speedBuff) {
    read.NotNegative(*j, "speedBuff", "addSpeed", targets.speedBuff->addSpeed);
    read.NotNegative(*j, "speedBuff", "time", targets.speedBuff->time);
  }
  if (const json* j = read.Section(doc, "", "magneticBuff"); j && targets.magneticBuff) {
    read.NotNegative(*j, "magneticBuff", "speed", targets.magneticBuff->speed);
    read.NotNegative(*j, "magneticBuff", "range", targets.magneticBuff->range);
    read.NotNegative(*j, "magneticBuff", "time", targets.magneticBuff->time);
  }
  // Has to come after all the sections, since the first problem may lie in a boost or the contact
  // rules and not in the config's own part. It is empty when no negative value was found. Init
  // runs last, once the values and the problem are in place; the early returns above skip both.
  if (targets.config) {
    targets.config->valueProblem = read.firstProblem();
    targets.config->Init();
  }
  // True means that the file was read and parsed; single members may still have been refused and
  // left at their defaults.
  return true;
}

}  // namespace content
