/*
 * Photographs each skin's body once and registers the pictures as sprites. `Start` sets up a stage
 * with one body and one camera per skin, each camera drawing into its own cell of a shared render
 * target, and requests a read-back. `Update` waits for the pixels to arrive, then `Finish` copies
 * them into a texture, registers a sprite per cell and removes the stage. Both halves work out a
 * cell's place from the same index and grid, so their formulas must change together.
 */
#include "content/ui/SkinIconRenderer.h"

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/data/ConfigControl.h"
#include "game/roster/GameConfig.h"
#include "game/ui/SkinIconSprite.h"

namespace content {

namespace {

using Clock = std::chrono::steady_clock;

// Far below the arena, spaced so no icon camera sees a neighbour.
const engine::Vector3 kStageOrigin{0, -5000, 0};
// Also the icon cameras' far plane, so changing it moves how far they see as well.
constexpr float kSpacing = 20;  // units between two characters
// The character turns its front to the default sun (which shines towards +z and -x), so its face is
// lit; the camera stands in front of it, turned 30 degrees to one side, a little above the chest.
constexpr float kFacing = 150;  // degrees about world up
constexpr float kYaw = -30;     // degrees from the character's front
constexpr float kDistance = 4.8f;
constexpr float kEyeHeight = 1.7f;
constexpr float kLookHeight = 1.05f;
// In a square cell this shows about 2.3 units at the body's distance (2 x 4.8 x tan 13.5 degrees);
// a taller character needs more distance or a wider angle.
constexpr float kFieldOfView = 27;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Only what draws and poses the body stays awake: no physics, navigation, contacts or crowd logic.
void KeepOnlyTheLook(engine::SceneObject& root) {
  // The casts also accept classes derived from `Renderer` and `Animation`, so those stay enabled
  // whatever their exact type.
  for (const auto& component : root.components()) {
    const bool look = dynamic_cast<engine::Renderer*>(component.get()) != nullptr ||
                      dynamic_cast<engine::Animation*>(component.get()) != nullptr;
    if (!look) component->set_enabled(false);
  }
  for (int i = 0; i < root.transform().childCount(); ++i) KeepOnlyTheLook(root.transform().GetChild(i)->gameObject());
}

// The cameras choose by layer, so a child left on its old layer would be missing from the icon.
void SetLayerRecursively(engine::SceneObject& root, int layer) {
  root.set_layer(layer);
  for (int i = 0; i < root.transform().childCount(); ++i) {
    SetLayerRecursively(root.transform().GetChild(i)->gameObject(), layer);
  }
}

}  // namespace

void SkinIconRenderer::Start() {
  const auto start = Clock::now();
  game::ConfigControl* tables = game::ConfigControl::instance();
  game::GameConfig* config = game::GameConfig::Instance();
  if (!tables || !config) {
    // Marked done even with nothing made, so whoever waits on `done()` isn't left waiting.
    done_ = true;
    return;
  }
  std::vector<std::pair<std::string, std::string>> skins;  // img, body template path
  for (const game::SkinValue& row : tables->SkinConf().GetAllValue()) {
    auto path = config->ResPathCfg().find(row.resid);
    // A skin without a body path has nothing to draw, and one without an image name has nothing to
    // be registered under.
    if (path == config->ResPathCfg().end() || row.img.empty()) continue;
    skins.emplace_back(row.img, path->second);
  }
  if (skins.empty()) {
    done_ = true;
    return;
  }
  // The smallest near-square grid that holds them all: 10 skins give ceil(3.16) = 4 columns and
  // (10 + 3) / 4 = 3 rows, a target of 1024 x 768 texels.
  columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(skins.size()))));
  rows = (static_cast<int>(skins.size()) + columns - 1) / columns;
  target = std::make_shared<engine::RenderTexture>(columns * kCellSize, rows * kCellSize);
  target->name = "skin-icons";

  // Built inactive, so no body component wakes up before it is switched off.
  engine::SceneObject* holder = engine::SceneObject::Create("SkinIconStage");
  holder->SetActive(false);
  stage = holder;
  for (const auto& [img, path] : skins) {
    engine::SceneObject* templ = engine::Resources::Load(path);
    if (!templ) continue;
    // Counts the cells made so far, not the skins visited, so a template that fails to load leaves
    // no gap; the spare cells end up last.
    const int index = static_cast<int>(cells.size());
    const engine::Vector3 at = kStageOrigin + engine::Vector3{index * kSpacing, 0, 0};
    engine::SceneObject* body = engine::Instantiate(*templ, &holder->transform());
    body->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, kFacing, 0));
    body->transform().set_localScale(engine::Vector3::one());
    body->SetActive(true);
    KeepOnlyTheLook(*body);
    SetLayerRecursively(*body, kIconLayer);
    if (auto* animation = body->GetComponent<engine::Animation>()) animation->Play("idle");

    engine::SceneObject* eye = engine::SceneObject::Create("IconCamera", &holder->transform());
    const engine::Quaternion turn = engine::Quaternion::Euler(0, kFacing + kYaw, 0);
    // The camera stands 4.8 units from the body at 150 - 30 = 120 degrees about world up. From a
    // height of 1.7 it aims at 1.05, so it looks down by about 8 degrees.
    const engine::Vector3 position = at + turn * engine::Vector3{0, 0, kDistance} + engine::Vector3{0, kEyeHeight, 0};
    const engine::Vector3 look = at + engine::Vector3{0, kLookHeight, 0};
    eye->transform().SetPositionAndRotation(position, engine::Quaternion::LookRotation(look - position));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->targetTexture = target;
    // Unsigned because layer 31 is the top bit of a 32-bit mask.
    camera->cullingMask = 1u << kIconLayer;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::clear();
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 1;
    camera->farClipPlane = kSpacing;
    const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
    // The cell as fractions of the target: in a 4 x 3 grid, index 5 is column 1, row 1, so its
    // corner is at (0.25, 0.33).
    camera->rect = {static_cast<float>(index % columns) * w, static_cast<float>(index / columns) * h, w, h};
    cells.push_back({img, index});
  }
  // Wakes bodies and cameras together, once each body has been stripped and put on the icon layer.
  holder->SetActive(true);
  target->RequestReadBack();
  setupMs = Since(start);
}

void SkinIconRenderer::Update() {
  // The read-back arrives in a later frame; until its count leaves 0 the target's pixels are not
  // ready to copy.
  if (done_ || !target || target->readBackCount() == 0) return;
  Finish();
}

void SkinIconRenderer::Finish() {
  const auto start = Clock::now();
  atlas_ = std::make_shared<engine::Texture>(target->width(), target->height(), engine::Color::clear());
  atlas_->name = "skin-icons";
  atlas_->wrapMode = engine::TextureWrapMode::Clamp;
  atlas_->SetPixels(target->pixels());
  const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
  for (const Cell& cell : cells) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = game::SkinIconPath(cell.img);
    sprite->texture = atlas_;
    // The same fractions as the camera's `rect` in `Start`, so each sprite samples the cell its
    // own body was drawn into.
    sprite->uv = {static_cast<float>(cell.index % columns) * w, static_cast<float>(cell.index / columns) * h, w, h};
    sprite->size = {kIconSize, kIconSize};
    engine::SpriteLibrary::Register(sprite->name, sprite);
  }
  // The sprites sample `atlas_`, a copy, so the stage and the render target can go.
  if (engine::SceneObject* s = stage.get()) engine::Destroy(s);
  target.reset();
  done_ = true;
  finishMs = Since(start);
  engine::Log::Info("ui", "skin icons: " + std::to_string(cells.size()) + " rendered (set-up " +
                              std::to_string(setupMs) + " ms, read-back and registration " + std::to_string(finishMs) +
                              " ms)");
}

void RenderSkinIcons() {
  if (engine::Application::isHeadless()) return;
  engine::SceneObject::Create("SkinIcons")->AddComponent<SkinIconRenderer>();
}

}  // namespace content
