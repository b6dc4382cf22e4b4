/*
 * Queues body requests and serves them from Update until the frame's time is spent. A request
 * takes a free body of its own pool first, then one of another pool restyled, then a reserved one,
 * and only then a fresh copy. The recorder map notes which pool lent each body, and Recycle and
 * Destroy depend on it. A pending request has one node in requestCall and one in seek under the
 * same id, so the two must change together.
 */
#include "game/crowd/RoleBuilder.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "game/crowd/MemberProxy.h"
#include "game/roster/GameConfig.h"

namespace game {

RoleBuilder::RoleBuilder(const RoleBuilder& other)
    : MonoSingleton<RoleBuilder>(other), time(other.time), initPos(other.initPos), poolMargin(other.poolMargin) {}

void RoleBuilder::Awake() {
  MonoSingleton<RoleBuilder>::Awake();
  root = engine::SceneObject::Create("Roles");
}

uint32_t RoleBuilder::GetRequest(int resId, BodyCallback callback, ArgList args) {
  return GetRequest(resId, std::make_shared<const BodyCallback>(std::move(callback)), std::move(args));
}

uint32_t RoleBuilder::GetRequest(int resId, SharedBodyCallback callback, ArgList args) {
  // Counting up first leaves 0 unused, so holders such as LeaderMember::loading can use it for
  // "none pending".
  uint32_t id = ++unique;
  // Nodes of served requests are reused, so a steady stream of conversions allocates none.
  if (spareRequests.empty()) {
    requestCall.emplace_back();
  } else {
    requestCall.splice(requestCall.end(), spareRequests, spareRequests.begin());
  }
  // List iterators stay valid while other nodes come and go or are spliced, so seek can keep this
  // one until the request is retired.
  auto request = std::prev(requestCall.end());
  *request = {std::move(callback), resId, std::move(args), id};
  if (spareSeek.empty()) {
    seek.emplace(id, request);
  } else {
    auto node = std::move(spareSeek.back());
    spareSeek.pop_back();
    // The key of a node outside its map may be rewritten, which lets an old node be filed under
    // the new id.
    node.key() = id;
    node.mapped() = request;
    seek.insert(std::move(node));
  }
  return id;
}

// An id that was served, cancelled or never given out yields an empty node and changes nothing.
// Callback and args are cleared so that a spare node keeps nothing of its last owner alive.
void RoleBuilder::Retire(uint32_t id) {
  auto node = seek.extract(id);
  if (!node) return;
  node.mapped()->callback = nullptr;
  node.mapped()->args = {};
  spareRequests.splice(spareRequests.end(), requestCall, node.mapped());
  spareSeek.push_back(std::move(node));
}

void RoleBuilder::CanceRequest(uint32_t id) { Retire(id); }

void RoleBuilder::Update() { ExecuteRequest(); }

void RoleBuilder::ExecuteRequest() {
  // The budget is wall-clock time through the injectable clock, so callbacks' own cost counts.
  engine::WallClock& clock = engine::Clock::Wall();
  const double start = clock.NowSeconds();
  // The clock is checked before a request, not during it. With a budget of 0.04 s, a request begun
  // at 0.039 s still runs to its end, and its whole cost comes on top.
  while (clock.NowSeconds() - start < time && !requestCall.empty()) {
    RequestInfo request = std::move(requestCall.front());
    // Retired before the callback runs, so the callback may file new requests or cancel this same
    // id without disturbing the one being served. Requests it files join the end of the queue.
    Retire(request.id);
    auto found = pools.find(request.resId);
    SceneObjectPool* pool = found != pools.end() ? &found->second : CreatePool(request.resId);
    engine::SceneObject* body = nullptr;
    if (pool) {
      if (pool->freeCount() == 0) body = Reuse(request.resId, *pool);
      if (!body && pool->freeCount() == 0) body = FromReserve(request.resId, *pool);
      if (!body) body = pool->Spawn();
      if (body) spareRecords.Insert(recorder, engine::Handle<engine::SceneObject>(body), pool);
    }
    // The body is nullptr when the resource has no configured path or cannot be loaded, so
    // callbacks must cope with that.
    if (request.callback && *request.callback) (*request.callback)(body, request.args);
  }
}

engine::SceneObject* RoleBuilder::Reuse(int resId, SceneObjectPool& into) {
  GameConfig* config = GameConfig::Instance();
  if (!restyle || !config) return nullptr;
  auto path = config->ResPathCfg().find(resId);
  if (path == config->ResPathCfg().end()) return nullptr;
  // In resource order, so one seed takes the same bodies every run.
  for (auto& [otherId, other] : pools) {
    if (otherId == resId || other.freeCount() == 0) continue;
    engine::SceneObject* body = other.TakeFree();
    if (!body) continue;
    // TakeFree removed the body from its pool, so after a failed restyle it is adopted again
    // before being recycled there. One failure ends the search; the remaining pools are not tried.
    if (!restyle(*body, path->second)) {
      other.Adopt(body);
      other.Recycle(body);
      return nullptr;
    }
    into.Adopt(body);
    return body;
  }
  return nullptr;
}

engine::SceneObject* RoleBuilder::FromReserve(int resId, SceneObjectPool& into) {
  engine::SceneObject* body = nullptr;
  while (!reserve.empty() && !body) {
    body = reserve.front().get();  // oldest first, as a pool hands out its copies; destroyed ones are dropped
    reserve.pop_front();
  }
  if (!body) return nullptr;
  // Reserved bodies are copies of reserveResId's template and need restyling only for another
  // resource. Without a config, the first test below ends the condition before the empty iterator
  // is compared.
  if (resId != reserveResId) {
    GameConfig* config = GameConfig::Instance();
    auto path = config ? config->ResPathCfg().find(resId) : std::map<int, std::string>::const_iterator{};
    if (!config || path == config->ResPathCfg().end() || !restyle || !restyle(*body, path->second)) {
      // Back to the front, so the oldest body is still the next one drawn.
      reserve.emplace_front(body);
      return nullptr;
    }
  }
  // Exactly as a copy made now: standing where the template stands, awake, and last in the update
  // order. Seeded runs then play out as they did when this body was copied at this moment.
  if (engine::SceneObject* templ = into.templateObject()) {
    body->transform().SetPositionAndRotation(templ->transform().position(), templ->transform().rotation());
  }
  engine::Runtime::MoveToUpdateEnd(*body);
  body->SetActive(true);
  into.Lend(body);
  return body;
}

void RoleBuilder::Reserve(int resId, size_t bodies) {
  auto found = pools.find(resId);
  SceneObjectPool* pool = found != pools.end() ? &found->second : CreatePool(resId);
  engine::SceneObject* templ = pool ? pool->templateObject() : nullptr;
  if (!templ) return;
  // Destroyed bodies go first, so that reserve.size() below counts living ones only.
  std::erase_if(reserve, [](const engine::Handle<engine::SceneObject>& body) { return !body; });
  if (reserveResId != resId) {
    for (const auto& body : reserve) engine::Destroy(body.get());
    reserve.clear();
    reserveResId = resId;
  }
  spareRecords.Reserve(bodies);
  SceneObjectPool::ReserveLending(bodies);
  // Counts bodies of every resource, not just this one: with 30 in the pools, 10 in reserve and
  // 100 asked for, 60 are copied.
  for (size_t have = pooledCount() + reserve.size(); have < bodies; ++have) {
    engine::SceneObject* body = engine::Instantiate(*templ);
    // These copies bypass the pool's own spawning, so its hooks are run by hand: Builded files the
    // body under its group, Recycled deactivates and parks it.
    if (pool->Builded) pool->Builded(*body);
    if (pool->Recycled) pool->Recycled(*body);
    engine::Runtime::SetAside(*body);  // drawn, it is moved to the end of the update order and back into it
    reserve.emplace_back(body);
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
  // The entry is made only once the template has loaded, so a failed resource is tried again at
  // its next request. Map elements keep their address, which lets recorder hold plain pointers to
  // pools.
  SceneObjectPool& pool = pools[resId];
  const engine::Vector3 scale = templ->transform().localScale();
  pool.CreatePool(templ, 0);
  pool.Builded = [groupHandle](engine::SceneObject& copy) {
    if (engine::SceneObject* g = groupHandle.get()) copy.transform().SetParent(&g->transform());
    // Conversion effects attach to the body's root bone, two at a time when one is still playing; their
    // places are made while the arena loads.
    MemberProxy* proxy = copy.GetComponent<MemberProxy>();
    if (engine::SceneObject* bip = proxy ? proxy->bip001.get() : nullptr) {
      bip->transform().ReserveChildren(bip->transform().childCount() + 2);
    }
  };
  // The template's scale is captured by value, and undoes any resizing during use. initPos is read
  // at each return, so a changed value also applies to pools that exist already.
  pool.Recycled = [this, scale](engine::SceneObject& body) {
    body.SetActive(false);
    body.transform().set_position(initPos);
    body.transform().set_localScale(scale);
  };
  return &pool;
}

void RoleBuilder::TrimPools() {
  // A negative margin is raised to 0 first; cast directly, -1 would turn into the largest size_t.
  for (auto& [resId, pool] : pools) pool.Trim(static_cast<size_t>(std::max(0, poolMargin)));
}

// Leaves out the reserve, which Reserve adds separately.
size_t RoleBuilder::pooledCount() const {
  size_t count = 0;
  for (const auto& [resId, pool] : pools) count += pool.freeCount() + pool.usedCount();
  return count;
}

// The record is erased on return, so each hand-out covers one return. A body without a record,
// such as one from Load, is destroyed instead.
void RoleBuilder::Recycle(engine::SceneObject* body) {
  auto found = recorder.find(engine::Handle<engine::SceneObject>(body));
  if (found == recorder.end()) {
    Destroy(body);
    return;
  }
  SceneObjectPool* pool = found->second;
  spareRecords.Erase(recorder, found);
  pool->Recycle(body);
}

void RoleBuilder::Destroy(engine::SceneObject* body) {
  auto found = recorder.find(engine::Handle<engine::SceneObject>(body));
  if (found == recorder.end()) {
    engine::Destroy(body);
    return;
  }
  found->second->Destroy(body, true);
  spareRecords.Erase(recorder, found);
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
