#pragma once
// Supplies member bodies: queued requests served in order from per-resource pools under a
// per-frame wall-clock budget, so a burst of conversions never stalls a frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "game/app/ArgList.h"
#include "game/app/MonoSingleton.h"
#include "game/app/NodeStock.h"
#include "game/app/SceneObjectPool.h"

namespace game {

class RoleBuilder : public MonoSingleton<RoleBuilder> {
  THRONG_COMPONENT(RoleBuilder)
 public:
  using BodyCallback = std::function<void(engine::SceneObject* body, const ArgList& args)>;
  // A callback made once and filed with every request of its owner: copying the pointer into a
  // request allocates nothing, where copying a callback that holds a weak pointer would.
  using SharedBodyCallback = std::shared_ptr<const BodyCallback>;
  // Makes a free body of one resource look like the resource at `path`; false when it cannot.
  using Restyle = std::function<bool(engine::SceneObject& body, const std::string& path)>;
  // Set by the content that builds the bodies. With it, a request whose pool is empty takes a free
  // body of another resource instead of copying the template again (conversions move bodies
  // between crowds, so the winners' pools would otherwise never stop growing).
  static inline Restyle restyle;

  float time = 0.04f;                         // s of wall clock spent serving per frame; at least one request is served
  engine::Vector3 initPos{1000, 1000, 1000};  // where returned bodies are parked
  int poolMargin = 32;                        // free bodies kept per skin beyond its last match's need, >= 0

  RoleBuilder() = default;
  // A copy carries the settings only: requests, pools and bodies belong to one builder.
  RoleBuilder(const RoleBuilder& other);

  // Ids start at 1. The callback runs once, in a later serving, with the body or nullptr.
  uint32_t GetRequest(int resId, BodyCallback callback, ArgList args);
  uint32_t GetRequest(int resId, SharedBodyCallback callback, ArgList args);
  // Drops a pending request in constant time; other ids are ignored.
  void CanceRequest(uint32_t id);
  // Gives a body back to its pool (a body from elsewhere is destroyed).
  void Recycle(engine::SceneObject* body);
  void Destroy(engine::SceneObject* body);
  // A new, unpooled copy of a resource; nullptr when there is none.
  engine::SceneObject* Load(int resId);
  engine::SceneObject* Load(const std::string& path);

  // Copies bodies of `resId` ahead of need until the pools and the reserve hold `bodies` in all.
  // The reserve is drawn only where a body would otherwise be copied from its template, so a
  // growing fight takes the same bodies as before, only without copying them mid-match.
  void Reserve(int resId, size_t bodies);

  // Between matches: each skin's pool keeps the bodies its busiest moment of the match needed plus
  // `poolMargin`, and destroys the rest (skins change between matches, so unbounded pools only grow).
  void TrimPools();

  size_t pendingCount() const { return requestCall.size(); }
  // Bodies made and kept by the pools, handed out or free.
  size_t pooledCount() const;
  size_t reservedCount() const { return reserve.size(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct RequestInfo {
    SharedBodyCallback callback;
    int resId = 0;
    ArgList args;
    uint32_t id = 0;
  };

  void ExecuteRequest();
  // Forgets a pending request, keeping its nodes for the next one.
  void Retire(uint32_t id);
  engine::SceneObject* Reuse(int resId, SceneObjectPool& into);
  // A reserved body made to look like `resId`, handed out by `into`; nullptr when none is left.
  engine::SceneObject* FromReserve(int resId, SceneObjectPool& into);
  SceneObjectPool* CreatePool(int resId);

  engine::Handle<engine::SceneObject> root;
  std::list<RequestInfo> requestCall;
  std::unordered_map<uint32_t, std::list<RequestInfo>::iterator> seek;
  std::list<RequestInfo> spareRequests;
  std::vector<decltype(seek)::node_type> spareSeek;
  std::map<int, SceneObjectPool> pools;
  using Records = std::unordered_map<engine::Handle<engine::SceneObject>, SceneObjectPool*>;
  Records recorder;
  NodeStock<Records> spareRecords;
  uint32_t unique = 0;
  std::deque<engine::Handle<engine::SceneObject>> reserve;  // parked bodies of `reserveResId`, last built last
  int reserveResId = 0;
};

}  // namespace game
