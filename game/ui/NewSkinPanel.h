#pragma once
// The pop-up announcing a newly unlocked skin; closing it wears the skin and opens the shop on it.

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace game {

class NewSkinPanel : public BasePanel {
  THRONG_COMPONENT(NewSkinPanel)
 public:
  engine::Handle<engine::Image> img_icon;
  engine::Handle<engine::Text> text_name;  // optional: the skin's name

  // The announced skin's resource id; 0 when the argument named no skin of the table.
  int skinid() const { return skinid_; }

  void OnOpenPanel(const ArgList& args) override;
  void ClosePanel() override;

 private:
  int skinid_ = 0;
};

}  // namespace game
