/*
 * Drives a toast from its text to its removal. SetValue writes the text and schedules CloseAlert,
 * which fades text and background side by side; the end of the text's fade destroys the object.
 * With the default times that is 1.5 s of waiting and 0.5 s of fading, so about 2 s in all.
 */
#include "game/ui/UIAlertItem.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace game {

void UIAlertItem::SetValue(const std::string& tips) {
  if (engine::Text* text = text_item.get()) text->set_text(tips);
  Invoke("CloseAlert", closetime, [this] { CloseAlert(); });
}

void UIAlertItem::CloseAlert() {
  engine::Handle<engine::SceneObject> toast(&gameObject());
  if (engine::Text* text = text_item.get()) {
    engine::Handle<engine::Text> label = text_item;
    engine::TweenManager::Play(engine::Tween::Colour(text->color(), engine::Color::clear(), changecolor,
                                                     [label](engine::Color c) {
                                                       // The tween reaches the label through a handle, so a
                                                       // step after the label is gone does nothing.
                                                       if (engine::Text* t = label.get()) t->set_color(c);
                                                     })
                                   .SetTarget(toast.id())
                                   .OnComplete([toast] {
                                     if (engine::SceneObject* done = toast.get()) engine::Destroy(done);
                                   }));
  } else {
    // Without a text there is no fade to wait for, so the toast goes at once.
    engine::Destroy(&gameObject());
  }
  if (engine::Image* bg = img_bg.get()) {
    engine::Handle<engine::Image> image = img_bg;
    engine::TweenManager::Play(engine::Tween::Colour(bg->color(), color_from, changecolor, [image](engine::Color c) {
                                 if (engine::Image* i = image.get()) i->set_color(c);
                               }).SetTarget(toast.id()));
  }
}

}  // namespace game
