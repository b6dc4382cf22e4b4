#include "content/match/GameSceneData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/app/MainMono.h"
#include "game/boosts/MagneticBuff.h"
#include "game/boosts/SpeedBuff.h"
#include "game/crowd/InfectiousSystem.h"
#include "game/crowd/RoleBuilder.h"
#include "game/match/GameConfig.h"

namespace content {

namespace {

using nlohmann::json;

template <class T>
void Read(const json& from, const char* key, T& into) {
  auto it = from.find(key);
  if (it != from.end() && !it->is_null()) into = it->get<T>();
}

engine::Vector3 ToVector(const json& v) { return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()}; }

void ReadVector(const json& from, const char* key, engine::Vector3& into) {
  auto it = from.find(key);
  if (it != from.end()) into = ToVector(*it);
}

engine::Color ToColor(const json& v) {
  engine::Color c;
  if (!engine::Color::TryParseHtml(v.get<std::string>().c_str(), c))
    throw std::invalid_argument("bad colour " + v.dump());
  return c;
}

// A panel's identifier by its name ("HomePanel"); "None" is a valid choice.
game::PanelName ToPanelName(const json& j) {
  std::string text = j.get<std::string>();
  for (int value = 0; !game::PanelNameText(static_cast<game::PanelName>(value)).empty(); ++value) {
    if (game::PanelNameText(static_cast<game::PanelName>(value)) == text) return static_cast<game::PanelName>(value);
  }
  throw std::invalid_argument("'" + text + "' is not a panel");
}

game::Coord ToCoord(const json& j) {
  game::Coord c;
  Read(j, "minX", c.minX);
  Read(j, "maxX", c.maxX);
  Read(j, "minY", c.minY);
  Read(j, "maxY", c.maxY);
  std::vector<engine::Keyframe> keys;
  for (const json& k : j.value("curve", json::array())) {
    keys.push_back({k.at(0).get<float>(), k.at(1).get<float>(), k.at(2).get<float>(), k.at(3).get<float>()});
  }
  c.curve = engine::AnimationCurve(std::move(keys));
  return c;
}

void ReadConfig(const json& j, game::GameConfig& c) {
  Read(j, "playerSpeed", c.playerSpeed);
  Read(j, "playerAcceleration", c.playerAcceleration);
  Read(j, "playerAngleSpeed", c.playerAngleSpeed);
  ReadVector(j, "playerBornPos", c.playerBornPos);
  ReadVector(j, "playerBornAngle", c.playerBornAngle);
  Read(j, "playerResID", c.playerResID);
  Read(j, "robotSpeed", c.robotSpeed);
  Read(j, "robotReliveTime", c.robotReliveTime);
  Read(j, "robotAcceleration", c.robotAcceleration);
  Read(j, "robotAngleSpeed", c.robotAngleSpeed);
  Read(j, "robotSearchRadius", c.robotSearchRadius);
  Read(j, "robotSearchInterval", c.robotSearchInterval);
  Read(j, "robotPursuitRadius", c.robotPursuitRadius);
  Read(j, "robotPursuitTime", c.robotPursuitTime);
  Read(j, "robotNum", c.robotNum);
  Read(j, "robotResIDs", c.robotResIDs);
  Read(j, "freeSpeed", c.freeSpeed);
  Read(j, "freeAccleration", c.freeAccleration);
  Read(j, "freeAngleSpeed", c.freeAngleSpeed);
  Read(j, "freeSpeedMultiply", c.freeSpeedMultiply);
  Read(j, "freeResID", c.freeResID);
  Read(j, "collectResID", c.collectResID);
  Read(j, "followerSpeedOffset", c.followerSpeedOffset);
  Read(j, "roleColliderRadius", c.roleColliderRadius);
  ReadVector(j, "followOffset", c.followOffset);
  if (j.contains("cameraParamter")) c.cameraParamter = ToCoord(j["cameraParamter"]);
  Read(j, "awardWheelTime", c.awardWheelTime);
  if (j.contains("resCfg")) {
    c.resCfg.clear();
    for (const json& row : j["resCfg"]) {
      c.resCfg.push_back({row.at("id").get<int>(), row.at("path").get<std::string>(), ToColor(row.at("color"))});
    }
  }
}

}  // namespace

bool LoadGameSceneData(const std::filesystem::path& file, const GameSceneTargets& targets) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("data", "cannot read " + file.string() + "; the game scene keeps its defaults");
    return false;
  }
  try {
    json doc = json::parse(in);
    if (targets.config && doc.contains("gameConfig")) ReadConfig(doc["gameConfig"], *targets.config);
    if (targets.contacts && doc.contains("infectiousSystem")) {
      const json& j = doc["infectiousSystem"];
      Read(j, "infectiousRange", targets.contacts->infectiousRange);
      Read(j, "nonNnfectiousTime", targets.contacts->nonNnfectiousTime);
      Read(j, "synchronization", targets.contacts->synchronization);
    }
    if (targets.mainMono && doc.contains("mainMono") && doc["mainMono"].contains("openPanel")) {
      targets.mainMono->openPanel = ToPanelName(doc["mainMono"]["openPanel"]);
    }
    if (targets.builder && doc.contains("roleBuilder")) Read(doc["roleBuilder"], "time", targets.builder->time);
    if (targets.speedBuff && doc.contains("speedBuff")) {
      Read(doc["speedBuff"], "addSpeed", targets.speedBuff->addSpeed);
      Read(doc["speedBuff"], "time", targets.speedBuff->time);
    }
    if (targets.magneticBuff && doc.contains("magneticBuff")) {
      Read(doc["magneticBuff"], "speed", targets.magneticBuff->speed);
      Read(doc["magneticBuff"], "range", targets.magneticBuff->range);
      Read(doc["magneticBuff"], "time", targets.magneticBuff->time);
    }
  } catch (const std::exception& e) {
    engine::Log::Error("data", file.string() + ": " + e.what());
    return false;
  }
  if (targets.config) targets.config->Init();
  return true;
}

}  // namespace content
