/*
 * Keeps the roster of a match, the player's record and one for each robot, and takes it from
 * building to teardown. Init builds the player's leader first; InitRobot then adds the robots step
 * by step, because their skins must differ from the player's; Fight, Complate and Destroy follow.
 * Member messages change the player's crowd until Fight, skin messages until Destroy. The player's
 * record outlives the roster and is used again by the next Init, while rankTemp holds the roster's
 * records in ranking order.
 */
#include "game/match/PlayerManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/math/ColorDifference.h"
#include "engine/render/Camera.h"
#include "game/app/MsgCenter.h"
#include "game/app/MsgPayloads.h"
#include "game/app/Util.h"
#include "game/crowd/RoleBuilder.h"
#include "game/data/ConfigControl.h"
#include "game/data/PlayerData.h"
#include "game/movement/CameraControl.h"
#include "game/movement/OcclusionManager.h"
#include "game/movement/PlayerMovementControl.h"
#include "game/movement/RobotMovementControl.h"
#include "game/presentation/EffectGenerator.h"
#include "game/presentation/LeaderFootsteps.h"
#include "game/roster/GameConfig.h"
#include "game/roster/RandomName.h"

namespace game {

namespace {

constexpr int kRobotLayerBase = static_cast<int>(RoleGroup::Player2);  // robot slot i uses layer i + 22

// A resource id without a row is an authoring error; the crowd then keeps the default colour.
engine::Color CrowdColor(const GameConfig& config, int resID) {
  auto row = config.ResCfg().find(resID);
  if (row != config.ResCfg().end()) return row->second.color;
  engine::Log::Error("crowd", "no resource row for id " + std::to_string(resID));
  return {};
}

// Both ends included.
int RandomCount(int from, int to) { return engine::Random::Range(from, to + 1); }

// Levels a crowd is sized for when no level table says otherwise.
constexpr int kLevelCeiling = 1000;

// Takes the skins whose crowd colour is within the authored margin of the player's out of the
// robots' draw, unless too few would be left for every robot to get one.
void DropLookAlikes(std::vector<SkinValue>& skins, int playerResID, int robotNum, const GameConfig& config) {
  const auto& colours = config.ResCfg();
  auto player = colours.find(playerResID);
  if (config.rivalColourMargin <= 0 || player == colours.end()) return;
  // The player's own skin is no look-alike and stays in the list; InitRobot passes over it when it
  // is drawn. A skin without a resource row has no colour to compare and stays too.
  auto lookAlike = [&](const SkinValue& skin) {
    auto row = colours.find(skin.resid);
    return skin.resid != playerResID && row != colours.end() &&
           engine::DeltaE2000(row->second.color, player->second.color) < config.rivalColourMargin;
  };
  // Counting comes before erasing, so a list that would run short is left whole. With 8 robots and
  // 12 skins besides the player's, 5 look-alikes would leave 7, so nothing is removed; 4 would
  // leave 8, and those 4 go.
  const auto others =
      std::count_if(skins.begin(), skins.end(), [&](const SkinValue& s) { return s.resid != playerResID; });
  const auto alike = std::count_if(skins.begin(), skins.end(), lookAlike);
  if (others - alike < robotNum) {
    std::ostringstream margin;
    margin << config.rivalColourMargin;
    engine::Log::Warning("crowd", "too few skins stand apart from the player's colour (gameConfig.rivalColourMargin " +
                                      margin.str() + "); robots may look like the player");
    return;
  }
  std::erase_if(skins, lookAlike);
}

}  // namespace

int PlayerManager::CrowdLevel() {
  const int stored = PlayerData::Instance().GetPlayerLevel();
  // The top level is the highest row id, so the rows may stand in any order. With a table up to
  // 30, a stored 45 gives 30 and a stored 0 gives 1.
  int top = 0;
  if (ConfigControl* tables = ConfigControl::instance())
    for (const LevelValue& row : tables->LevelConf().dataMaps) top = std::max(top, row.id);
  const int level = std::clamp(stored, 1, top > 0 ? top : kLevelCeiling);
  // An edited or damaged record must not ask for millions of members; the record itself is kept.
  if (level != stored && clampedLevelLogged != stored) {
    // Remembering the stored value keeps the warning from repeating for each crowd that is sized;
    // a different bad value is logged again.
    clampedLevelLogged = stored;
    engine::Log::Warning("crowd", "the stored level " + std::to_string(stored) + " is outside the level table (1.." +
                                      std::to_string(top > 0 ? top : kLevelCeiling) + "); crowds are sized for level " +
                                      std::to_string(level));
  }
  return level;
}

int PlayerManager::StartMembers(int wanted) const {
  GameConfig* config = GameConfig::Instance();
  const int most = config ? std::max(0, config->maxStartMembers) : 0;
  // With a cap of 50, 60 gives 50 and a warning, and -3 gives 0. Without a configuration the cap
  // is 0.
  if (wanted <= most) return std::max(0, wanted);
  engine::Log::Warning("crowd", "a crowd asked to start with " + std::to_string(wanted) + " members; it starts with " +
                                    std::to_string(most) + " (gameConfig.maxStartMembers)");
  return most;
}

const PlayerManager::RolePtr& PlayerManager::LocalPlayer() {
  // Created on first use and then kept, so callers get a record even before a match exists, though
  // its control may still be empty.
  if (!localPlayer) {
    localPlayer = std::make_shared<Role>();
    localPlayer->isSelf = true;
  }
  return localPlayer;
}

bool PlayerManager::IsLocalPlayer(const RoleControl* control) {
  // The null test matters: before a leader exists the record's control is empty as well, and two
  // nulls would compare equal.
  return control && LocalPlayer()->control.get() == control;
}

bool PlayerManager::Init() {
  // A roster that was never torn down would leave its leaders behind in the arena.
  TearDownRoles();
  GameConfig* config = GameConfig::Instance();
  const RolePtr& player = LocalPlayer();
  if (config) player->resID = config->playerResID;
  // The record joins the roster before its body is built, so after a failure the next teardown
  // still reaches it. The message handlers are attached only once a leader exists.
  roles.push_back(player);
  if (!CreateLocalPlayer()) return false;
  player->SetRank(1);
  ListenToSkins(true);
  ListenToMembers(true);
  return true;
}

bool PlayerManager::CreateLocalPlayer() {
  GameConfig* config = GameConfig::Instance();
  RoleBuilder* builder = RoleBuilder::Instance();
  const RolePtr& player = LocalPlayer();
  // Whatever can make this method return false is settled here, before the record or a body is
  // changed. A null config also ends here, which is why config is used unchecked below.
  engine::SceneObject* body = config && builder ? builder->Load(player->resID) : nullptr;
  if (!body) return false;
  Util::ChangeLayer(*body, static_cast<int>(RoleGroup::Player1));
  body->set_name("loaclPlayer");
  player->Index = -1;
  player->groupName = static_cast<RoleGroup>(body->layer());
  player->name = PlayerData::Instance().GetPlayerName();

  auto* control = Util::AddMissingComponent<PlayerMovementControl>(*body);
  Util::AddMissingComponent<LeaderFootsteps>(*body);
  player->control = control;
  control->speed = config->playerSpeed;
  control->angleSpeed = config->playerAngleSpeed;
  control->acceleration = config->playerAcceleration;
  control->resID = player->resID;
  control->color = CrowdColor(*config, player->resID);
  control->SetPositionAndRotation(config->playerBornPos, config->playerBornAngle);
  player->Init();
  // Members bought for the coming match before a quit are still owed to the new leader.
  player->ExtraScore = std::max(player->ExtraScore, PlayerData::Instance().adAddMember);
  // A level-1 player with nothing bought starts alone.
  int64_t members = int64_t{CrowdLevel()} + player->ExtraScore + AdMemberEx - 1;
  // Level 5 with ExtraScore 3 and AdMemberEx 2 gives 5 + 3 + 2 - 1 = 9 members. The sum is 64 bits
  // wide and clamped before the cast, so large values cannot wrap round; StartMembers then applies
  // the configured cap.
  control->AddMenber(StartMembers(static_cast<int>(std::clamp<int64_t>(members, 0, INT32_MAX))), "idle");

  // A skin change comes through here too, so the camera and the occlusion must be pointed at the
  // new body each time.
  CameraControl* camera = CameraControl::Instance();
  if (camera) {
    camera->SetTarget(body);
    camera->SkipAnimation();
  }
  if (OcclusionManager* occlusion = OcclusionManager::Current.get()) {
    occlusion->AgentCamera = camera ? camera->Main() : nullptr;
    occlusion->Agent = body;
  }
  return true;
}

// Yields true after each robot built. A false is the last value, and lastError is set before it so
// that the caller can read the reason.
engine::Generator<bool> PlayerManager::InitRobot() {
  GameConfig* config = GameConfig::Instance();
  const int robotNum = config ? config->robotNum : 0;
  std::vector<std::string> names = RandomName::instance().GetRandomName(robotNum);
  ConfigControl* tables = ConfigControl::instance();
  std::vector<SkinValue> skins = tables ? tables->SkinConf().GetAllValue() : std::vector<SkinValue>{};
  const int playerResID = LocalPlayer()->resID;
  if (config) DropLookAlikes(skins, playerResID, robotNum, *config);

  for (int i = 0; i < robotNum; ++i) {
    auto role = std::make_shared<Role>();
    bool picked = false;
    while (!picked && !skins.empty()) {
      // The last remaining row is drawn only once it is the only one.
      size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(skins.size()) - 1));
      int resid = skins[k].resid;
      // The row leaves the list before its id is tested, so each draw shortens the list, the loop
      // must end and no row serves two robots.
      skins.erase(skins.begin() + static_cast<std::ptrdiff_t>(k));
      if (resid == playerResID) continue;
      role->resID = resid;
      picked = true;
    }
    if (!picked) {
      engine::Log::Error("crowd", "the skin table has too few skins for " + std::to_string(robotNum) + " robots");
      const std::string table =
          tables && !tables->SkinConf().sourceFile.empty() ? tables->SkinConf().sourceFile : "the skin table";
      lastError = table + ": dataMaps: " + std::to_string(tables ? tables->SkinConf().dataMaps.size() : 0) +
                  " skins, but " + std::to_string(robotNum) + " robots need one each besides the player's";
      engine::Log::Error("data", lastError);
      co_yield false;
      co_return;
    }
    roles.push_back(role);
    if (!CreateAIRole(role, i)) {
      lastError = "robot " + std::to_string(i) + " could not be built from resource id " + std::to_string(role->resID);
      engine::Log::Error("crowd", lastError);
      co_yield false;
      co_return;
    }
    // Starting ranks follow building order until the first recount: the player has 1, robot 0 gets
    // 2, robot 1 gets 3.
    role->SetRank(i + 2);
    role->name =
        static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : RoleGroupName(i + kRobotLayerBase);
    co_yield true;
  }
  // Reached only when the caller asks again after the last robot, so the generator must be run to
  // its end for this message to go out.
  MsgCenter::Instance().SendMsg(MsgType::MemberCreateComplate);
  co_yield true;
}

bool PlayerManager::CreateAIRole(const RolePtr& role, int index) {
  GameConfig* config = GameConfig::Instance();
  RoleBuilder* builder = RoleBuilder::Instance();
  // One index picks spawn point, layer and name together: index 0 is born at robotBornPos[0] on
  // layer 22. It is checked against both lists before a body is loaded.
  if (!config || !builder || index < 0 || static_cast<size_t>(index) >= config->robotBornPos.size() ||
      static_cast<size_t>(index) >= config->robotBornAngle.size()) {
    return false;
  }
  engine::SceneObject* body = builder->Load(role->resID);
  if (!body) return false;
  const int layer = index + kRobotLayerBase;
  Util::ChangeLayer(*body, layer);
  role->Index = index;
  body->set_name(RoleGroupName(layer));
  role->groupName = static_cast<RoleGroup>(layer);

  auto* control = Util::AddMissingComponent<RobotMovementControl>(*body);
  control->speed = config->robotSpeed;
  control->angleSpeed = config->robotAngleSpeed;
  control->acceleration = config->robotAcceleration;
  control->searchRadius = config->robotSearchRadius;
  control->searchInterval = config->robotSearchInterval;
  control->pursuitRadius = config->robotPursuitRadius;
  control->pursuitTime = config->robotPursuitTime;
  control->range = config->robotMoveRang;
  control->SetPositionAndRotation(config->robotBornPos[static_cast<size_t>(index)],
                                  config->robotBornAngle[static_cast<size_t>(index)]);
  control->resID = role->resID;
  control->color = CrowdColor(*config, role->resID);
  role->control = control;
  role->Init();
  int level = CrowdLevel();
  // At level 4 a new robot starts with 4 or 5 members, subject to the cap.
  control->AddMenber(StartMembers(RandomCount(level, level + 1)), "run");
  return true;
}

void PlayerManager::Fight() {
  for (const RolePtr& role : roles) role->OnFight();
  GameConfig* config = GameConfig::Instance();
  if (RoleControl* player = LocalPlayer()->control.get(); player && config) player->Protect(config->playerProtectTime);
  // These members were counted when the leader was built; clearing the number keeps the next match
  // from granting them again.
  AdMemberEx = 0;
  PlayerData::Instance().EndAddPeopleInUse();
  ListenToMembers(false);  // bought members only count before the fight
}

void PlayerManager::Complate() {
  for (const RolePtr& role : roles) role->OnComplate();
  // The best kill count unlocks kill skins.
  PlayerData::Instance().SetKillNum(LocalPlayer()->KillCount());
}

void PlayerManager::Destroy() {
  // The player's record itself stays, so its data can still be read between matches; ResetForTests
  // drops it as well.
  TearDownRoles();
  ListenToSkins(false);
  ListenToMembers(false);
}

void PlayerManager::TearDownRoles() {
  // Snapshot: tearing a leader down may reach back into the roster through its callbacks.
  std::vector<RolePtr> old = std::move(roles);
  // A moved-from vector has no promised content, so it is emptied before the first OnDestroy runs.
  // rankTemp must go too: RecountRank notices a new roster by its size alone, and an old list of
  // equal length would rank the previous match's records.
  roles.clear();
  rankTemp.clear();
  for (const RolePtr& role : old) role->OnDestroy();
}

PlayerManager::RolePtr PlayerManager::GetRole(const RoleControl* control) const {
  if (!control) return nullptr;
  for (const RolePtr& role : roles) {
    if (role->control.get() == control) return role;
  }
  return nullptr;
}

void PlayerManager::RoleDead(const RolePtr& dead) {
  if (dead) dead->OnDead();
}

void PlayerManager::ReliveRole(const RolePtr& dead) {
  // Only a dead robot passes. A refusal is silent; GameScene looks at the role's state afterwards
  // to decide whether to count the relive.
  if (!dead || dead->state != RoleState::Dead || dead->isSelf) return;
  RoleControl* control = dead->control.get();
  GameConfig* config = GameConfig::Instance();
  const size_t slot = static_cast<size_t>(dead->Index);
  if (!control || !config || dead->Index < 0 || slot >= config->robotBornPos.size() ||
      slot >= config->robotBornAngle.size()) {
    return;
  }
  control->gameObject().SetActive(true);
  control->SetPositionAndRotation(config->robotBornPos[slot], config->robotBornAngle[slot]);
  int level = CrowdLevel();
  // The lower bound is 0 here: at level 4 a returning robot gets 0 to 5 members.
  control->AddMenber(StartMembers(RandomCount(0, level + 1)), "run");
  dead->OnRelive();
}

// Negative when a belongs before b: scores 12 and 7 give -5, so the higher score comes first.
int PlayerManager::Sort(const Role& a, const Role& b) { return b.Score() - a.Score(); }

void PlayerManager::RecountRank() {
  if (rankTemp.size() != roles.size()) rankTemp = roles;
  // Stable, so competitors with equal scores keep their places instead of swapping between recounts.
  // An insertion sort: a roster of nine, nearly in order from the last recount, and unlike
  // std::stable_sort it needs no buffer twice a second.
  for (size_t i = 1; i < rankTemp.size(); ++i) {
    // Only a strictly higher score moves up. Scores 5, 9, 9 become 9, 9, 5, with the two nines in
    // their earlier order.
    for (size_t j = i; j > 0 && Sort(*rankTemp[j], *rankTemp[j - 1]) < 0; --j) std::swap(rankTemp[j], rankTemp[j - 1]);
  }
  for (size_t p = 0; p < rankTemp.size(); ++p) rankTemp[p]->SetRank(static_cast<int>(p) + 1);
  MsgCenter::Instance().SendMsg(MsgType::UpdateRank);
}

void PlayerManager::ChangeLocalPlayerSkin(int ResID) {
  const RolePtr& player = LocalPlayer();
  if (ResID == player->resID) return;
  // The id must be stored first, because CreateLocalPlayer loads the body by the record's resID.
  // The record stays the same object, so its places in roles and rankTemp remain valid while its
  // leader is replaced.
  player->resID = ResID;
  player->OnDestroy();
  if (!CreateLocalPlayer())
    engine::Log::Error("crowd", "the player's leader could not be built with skin " + std::to_string(ResID));
}

void PlayerManager::OnChangeSkin(MsgType, const MsgArgs& arguments) {
  std::optional<UpdateSkinPayload> skin = UpdateSkinPayload::Read(arguments);
  if (!skin) return;
  // A message without an id means the skin stored in the player's data.
  ChangeLocalPlayerSkin(skin->resID ? *skin->resID : PlayerData::Instance().GetSkinIdx());
}

void PlayerManager::OnChangeMembers(MsgType, const MsgArgs& arguments) {
  std::optional<UpdateMemberPayload> members = UpdateMemberPayload::Read(arguments);
  if (!members) return;
  const RolePtr& player = LocalPlayer();
  // Stored before the leader is looked up, so the count is noted even when there is no leader to
  // receive the members now.
  player->ExtraScore = members->count;
  RoleControl* control = player->control.get();
  if (!control) return;
  EffectGenerator::GenLeaderNumEffect(control->transform(), control->color);
  control->AddMenber(members->count, "idle");
}

void PlayerManager::ListenToSkins(bool listen) {
  // The delegate is bound afresh on each call, so taking it off depends on matching by object and
  // method, not on a kept copy.
  auto listener = EventListenerDelegate::Bind(this, &PlayerManager::OnChangeSkin);
  MsgCenter::Instance().Observe(MsgType::UpdateSkin, listener, listen);
}

void PlayerManager::ListenToMembers(bool listen) {
  auto listener = EventListenerDelegate::Bind(this, &PlayerManager::OnChangeMembers);
  MsgCenter::Instance().Observe(MsgType::UpdateMember, listener, listen);
}

void PlayerManager::ResetForTests() {
  Destroy();
  localPlayer.reset();
  AdMemberEx = 0;
}

}  // namespace game
