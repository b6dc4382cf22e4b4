/*
 * Registers readers that turn template entries into HUD components: each adds its component to the
 * given scene object, then fills the fields from the template by string key. The clock and the
 * badge layout are plain members of GamePanel, so two helpers read them under dotted keys within
 * the panel's own reader. The keys must match those written in the templates.
 */
#include "game/ui/GamePanelReaders.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplates.h"
#include "game/ui/GamePanel.h"
#include "game/ui/GuidePostElement.h"
#include "game/ui/PopNotice.h"
#include "game/ui/RankItem.h"
#include "game/ui/SwayMotion.h"
#include "game/ui/UiComponentReaders.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::TemplateFields;

void ReadTimeInfo(TemplateFields& f, TimeInfo& time) {
  f.Reference("time.text_time", time.text_time);
  f.Reference("time.obj_countDown", time.obj_countDown);
  f.Reference("time.text_countDown", time.text_countDown);
  f.Read("time.countDown", time.countDown);
}

void ReadGuidePost(TemplateFields& f, GuidePost& post) {
  f.Reference("guidePost.root", post.root);
  f.Reference("guidePost.template", post.templ);
  // x and y are the centre of the radar box and z and w its full size, in world units along the
  // camera's heading: (0, 5, 20, 30) spans -10 to 10 sideways and -10 to 20 ahead.
  f.Read("guidePost.view", post.view);
  // Viewport fractions that clamp off-screen badges: x to y across, z to w up.
  f.Read("guidePost.rang", post.rang);
  // Degrees; GuidePost offsets the arrow by height instead of width once |sin(rotation)| exceeds
  // this angle's cosine, so 60 switches at a 30 degree tilt.
  f.Read("guidePost.forwardAngle", post.forwardAngle);
  f.Read("guidePost.height", post.height);
  f.Read("guidePost.width", post.width);
  f.ReferenceList("guidePost.keepClear", post.keepClear);
  f.Read("guidePost.spacing", post.spacing);
}

}  // namespace

void RegisterGamePanelReaders() {
  using engine::UiTemplates;
  UiTemplates::RegisterComponent("GamePanel", [](SceneObject& o, TemplateFields& f) {
    auto* panel = o.AddComponent<GamePanel>();
    panel->panel_name = PanelName::GamePanel;
    ReadBasePanel(f, *panel);
    // Order and length both matter: with three entries, a player ranked 3 is marked in the last
    // row, while one ranked 4 appears in selfRank.
    f.ReferenceList("TopRank", panel->TopRank);
    f.Reference("selfRank", panel->selfRank);
    f.Reference("text_killnum", panel->text_killnum);
    f.Reference("killNode", panel->killNode);
    f.Reference("killValue", panel->killValue);
    f.Reference("guidFinger", panel->guidFinger);
    f.Read("giveIteminfo", panel->giveIteminfo);
    f.Read("giveItemMembers", panel->giveItemMembers);
    ReadTimeInfo(f, panel->time);
    ReadGuidePost(f, panel->guidePost);
  });
  UiTemplates::RegisterComponent("RankItem", [](SceneObject& o, TemplateFields& f) {
    auto* row = o.AddComponent<RankItem>();
    f.Reference("text_ranknum", row->text_ranknum);
    f.Reference("text_playername", row->text_playername);
    f.Reference("text_peoplenum", row->text_peoplenum);
    f.Reference("bg", row->bg);
    f.Reference("img_people", row->img_people);
  });
  UiTemplates::RegisterComponent("GuidePostElement", [](SceneObject& o, TemplateFields& f) {
    auto* badge = o.AddComponent<GuidePostElement>();
    // GuidePost turns forwardParent to aim the arrow and moves forward along its x axis, so the
    // two references are not interchangeable.
    f.Reference("forwardParent", badge->forwardParent);
    f.Reference("forward", badge->forward);
    f.Reference("num", badge->num);
    f.Reference("name", badge->name);
    f.Reference("shape", badge->shape);
    f.Reference("level", badge->level);
    f.Reference("backGround", badge->backGround);
    f.Reference("img_forward", badge->img_forward);
    f.Reference("obj_level", badge->obj_level);
  });
  UiTemplates::RegisterComponent("PopNotice", [](SceneObject& o, TemplateFields& f) {
    auto* notice = o.AddComponent<PopNotice>();
    f.Read("seconds", notice->seconds);
    f.Read("popScale", notice->popScale);
  });
  UiTemplates::RegisterComponent("SwayMotion", [](SceneObject& o, TemplateFields& f) {
    auto* sway = o.AddComponent<SwayMotion>();
    f.Read("distance", sway->distance);
    f.Read("period", sway->period);
  });
}

}  // namespace game
