#include "game/ui/RankItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/roster/Role.h"
#include "game/ui/CrowdColour.h"

namespace game {

namespace {

void Paint(engine::Graphic* graphic, engine::Color colour) {
  if (graphic) graphic->set_color(colour);
}

// Appended piece by piece: GCC 12 misreads `literal + to_string` as overlapping copies.
std::string Labelled(const char* sign, int value) {
  std::string label = sign;
  label.append(std::to_string(value));
  return label;
}

void Write(engine::Text* text, std::string value) {
  if (text) text->set_text(std::move(value));
}

}  // namespace

void RankItem::SetValue(const Role& role, bool isself) {
  engine::Color c = CrowdColour(role.resID);
  engine::Image* back = bg.get();
  // A top row shows the player in some recounts and a rival in others: the template's background
  // is what a rival's row goes back to.
  if (back && !plainBackground) plainBackground = back->color();
  // The player's row writes on its crowd colour, in white unless the colour is too light for it.
  const engine::Color ink = isself ? InkOn(c) : c;
  if (back) back->set_color(isself ? c : *plainBackground);
  for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{text_ranknum.get(), text_playername.get(),
                                                                    text_peoplenum.get(), img_people.get()}) {
    Paint(g, ink);
  }
  for (engine::Text* t : {text_ranknum.get(), text_playername.get(), text_peoplenum.get()}) {
    if (t) t->settings.outlineColor = OutlineFor(ink);
  }
  Write(text_ranknum.get(), Labelled("#", role.Rank()));
  Write(text_playername.get(), role.Name());
  Write(text_peoplenum.get(), Labelled("\u00D7", role.Score()));
}

}  // namespace game
