#include "game/crowd/RoleBuilder.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "game/match/GameConfig.h"

namespace game {

RoleBuilder::RoleBuilder(const RoleBuilder& other)
    : MonoSingleton<RoleBuilder>(other), time(other.time), initPos(other.initPos), poolMargin(other.poolMargin) {}

void RoleBuilder::Awake() {
  MonoSingleton<RoleBuilder>::Awake();
  root = engine::SceneObject::Create("Roles");
}

uint32_t RoleBuilder::GetRequest(int resId, BodyCallback callback, ArgList args) {
  uint32_t id = ++unique;
  requestCall.push_back({std::move(callback), resId, std::move(args), id});
  seek[id] = std::prev(requestCall.end());
  return id;
}

void RoleBuilder::CanceRequest(uint32_t id) {
  auto found = seek.find(id);
  if (found == seek.end()) return;
  requestCall.erase(found->second);
  seek.erase(found);
}

void RoleBuilder::Update() { ExecuteRequest(); }

void RoleBuilder::ExecuteRequest() {
  // The budget is wall-clock time through the injectable clock, so callbacks' own cost counts.
  engine::WallClock& clock = engine::Clock::Wall();
  const double start = clock.NowSeconds();
  while (clock.NowSeconds() - start < time && !requestCall.empty()) {
    RequestInfo request = std::move(requestCall.front());
    requestCall.pop_front();
    seek.erase(request.id);
    auto found = pools.find(request.resId);
    SceneObjectPool* pool = found != pools.end() ? &found->second : CreatePool(request.resId);
    engine::SceneObject* body = nullptr;
    if (pool) {
      body = pool->Spawn();
      if (body) recorder[engine::Handle<engine::SceneObject>(body)] = pool;
    }
    if (request.callback) request.callback(body, request.args);
  }
}

SceneObjectPool* RoleBuilder::CreatePool(int resId) {
  GameConfig* config = GameConfig::Instance();
  if (!config) return nullptr;
  auto path = config->ResPathCfg().find(resId);
  if (path == config->ResPathCfg().end()) return nullptr;
  engine::SceneObject* templ = engine::Resources::Load(path->second);
  if (!templ) {
    engine::Log::Error(path->second + " 资源不存在!");
    return nullptr;
  }
  engine::SceneObject* group = engine::SceneObject::Create(path->second, root.get() ? &root->transform() : nullptr);
  engine::Handle<engine::SceneObject> groupHandle(group);
  SceneObjectPool& pool = pools[resId];
  const engine::Vector3 scale = templ->transform().localScale();
  pool.CreatePool(templ, 0);
  pool.Builded = [groupHandle](engine::SceneObject& copy) {
    if (engine::SceneObject* g = groupHandle.get()) copy.transform().SetParent(&g->transform());
  };
  pool.Recycled = [this, scale](engine::SceneObject& body) {
    body.SetActive(false);
    body.transform().set_position(initPos);
    body.transform().set_localScale(scale);
  };
  return &pool;
}

void RoleBuilder::TrimPools() {
  for (auto& [resId, pool] : pools) pool.Trim(static_cast<size_t>(std::max(0, poolMargin)));
}

size_t RoleBuilder::pooledCount() const {
  size_t count = 0;
  for (const auto& [resId, pool] : pools) count += pool.freeCount() + pool.usedCount();
  return count;
}

void RoleBuilder::Recycle(engine::SceneObject* body) {
  auto found = recorder.find(engine::Handle<engine::SceneObject>(body));
  if (found == recorder.end()) {
    Destroy(body);
    return;
  }
  SceneObjectPool* pool = found->second;
  recorder.erase(found);
  pool->Recycle(body);
}

void RoleBuilder::Destroy(engine::SceneObject* body) {
  auto found = recorder.find(engine::Handle<engine::SceneObject>(body));
  if (found == recorder.end()) {
    engine::Destroy(body);
    return;
  }
  found->second->Destroy(body, true);
  recorder.erase(found);
}

engine::SceneObject* RoleBuilder::Load(int resId) {
  GameConfig* config = GameConfig::Instance();
  if (!config) return nullptr;
  auto path = config->ResPathCfg().find(resId);
  return path == config->ResPathCfg().end() ? nullptr : Load(path->second);
}

engine::SceneObject* RoleBuilder::Load(const std::string& path) {
  engine::SceneObject* templ = engine::Resources::Load(path);
  return templ ? engine::Instantiate(*templ) : nullptr;
}

}  // namespace game
