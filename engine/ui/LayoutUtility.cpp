/*
 * Works out an element's size in layers: the present rectangle is the fallback, an enabled layout
 * group or else the first enabled LayoutSource component replaces it, and an enabled LayoutElement
 * has the last word.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool LayoutUtility::TakesPart(RectTransform& element) {
  if (!element.gameObject().activeSelf()) return false;
  const LayoutElement* le = element.GetComponent<LayoutElement>();
  return !(le && le->enabled() && le->ignoreLayout);
}

Vector2 LayoutUtility::PreferredSize(RectTransform& element, float widthHint) {
  Vector2 size = element.rect().size();
  bool found = false;
  if (LayoutGroup* group = element.GetComponent<LayoutGroup>(); group && group->enabled()) {
    size = group->PreferredSize(widthHint);
    found = true;
  }
  if (!found) {
    for (const auto& c : element.gameObject().components()) {
      if (auto* source = dynamic_cast<LayoutSource*>(c.get()); source && c->enabled()) {
        size = source->PreferredSize(widthHint);
        break;
      }
    }
  }
  if (const LayoutElement* le = element.GetComponent<LayoutElement>(); le && le->enabled()) {
    // A negative preferred value means unset, and each axis is decided on its own: 200 and -1
    // force the width to 200 and keep the height found above.
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

}  // namespace engine
