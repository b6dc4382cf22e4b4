#pragma once
// A fresh player record, a manual clock and a recording host with the services started, a panel
// manager whose panel templates are built here in code, and the wheel's tuning record.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/MsgCenter.h"
#include "game/roster/GameConfig.h"
#include "game/services/ServicesFixture.h"
#include "game/ui/AwardTip.h"
#include "game/ui/UIPanelManager.h"

class RewardPanelFixture : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    engine::TweenManager::Clear();
    engine::SceneObject::Create("GameConfig")->AddComponent<game::GameConfig>()->awardWheelTime = {60, 300};
    game::AwardTip::ResetForTests();
    game::AwardTip::Instance();  // the wheel's clock starts now
    StartServices();
    manager = engine::SceneObject::Create("Panels")->AddComponent<game::UIPanelManager>();
    host.Clear();
  }
  void TearDown() override {
    engine::TweenManager::Clear();
    for (auto& [type, listener] : listening) game::MsgCenter::Instance().RemoveObserver(type, listener);
    // Other tests of this program expect these panels to have no template.
    for (const std::string& path : templates) {
      engine::Resources::RegisterTemplateLoader(path, [](engine::SceneObject&, std::string&) { return false; });
    }
    game::AwardTip::ResetForTests();
    ServicesFixture::TearDown();
  }

  // Registers a panel template at "Prefab/<name>" built by `build` under a hidden root.
  template <class Build>
  void Template(game::PanelName name, Build build) {
    std::string path = "Prefab/";
    path += game::PanelNameText(name);
    templates.push_back(path);
    engine::Resources::RegisterTemplate(path, [build](engine::SceneObject& root) {
      root.SetActive(false);
      build(root);
    });
  }
  static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = engine::SceneObject::Create(name, &parent.transform());
    engine::RectOf(*child);
    return *child;
  }
  static std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->size = {64, 32};
    return sprite;
  }
  // Runs whole frames of 1/30 s for at least `seconds` of game clock.
  static void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 30) Frame();
  }
  // A video or interstitial shown on the host reports back: paid out or closed early.
  void VideoEnds(const std::string& placement, bool paid) {
    if (paid) Answer("OnMessage", placement + "##5");
    Answer("OnMessage", placement + "##4");
  }
  // Every message of the type, as "Type[args]" texts, from now on.
  void Listen(game::MsgType type) {
    auto listener = game::EventListenerDelegate::FromCallable(
        this, static_cast<int>(type), [this](game::MsgType t, const game::MsgArgs& a) {
          std::string text(game::MsgTypeName(t));
          text += "[";
          for (size_t i = 0; i < a.size(); ++i) text.append(i ? ", " : "").append(game::ArgText(a[i]));
          messages.push_back(text + "]");
        });
    game::MsgCenter::Instance().RegisterObserver(type, listener);
    listening.push_back({type, listener});
  }
  // Firebase events that reached the host with this name, as "name{params}".
  std::vector<std::string> Events(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : host.firebaseEvents) {
      if (e.rfind(name + "{", 0) == 0) out.push_back(e);
    }
    return out;
  }

  game::UIPanelManager* manager = nullptr;
  std::vector<std::string> messages;
  std::vector<std::pair<game::MsgType, game::EventListenerDelegate>> listening;
  std::vector<std::string> templates;
};
