/*
 * Maps component names in UI templates to functions that add the component to a scene object and
 * fill it from the template's fields. Each registered reader first adds its component, so the
 * values it was constructed with are the starting point, then reads fields into it, directly or
 * through a local and a setter. Helpers for graphics, selectables and layout groups read the
 * fields that related components share. Links to other objects are handed over as references
 * rather than looked up on the spot.
 */
#include "engine/ui/BuiltinComponentReaders.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollFocus.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// Fields shared by Text and Image, which both call this before reading their own.
void ReadGraphic(Graphic& g, TemplateFields& f) {
  // The local starts from the current colour, so if Read leaves it alone the setter puts the same
  // colour back. Values behind a setter are mostly read this way; plain members are read in place.
  Color c = g.color();
  f.Read("color", c);
  g.set_color(c);
  f.Read("raycastTarget", g.raycastTarget);
}

// Fields common to Button, Toggle, Slider, InputField and ScrollFocus. A field added here becomes
// readable in all five.
void ReadSelectable(Selectable& s, TemplateFields& f) {
  bool interactable = s.interactable();
  f.Read("interactable", interactable);
  s.set_interactable(interactable);
  // Takes the member itself, to be bound once the whole tree exists, so no reader may use the
  // target while it is still reading fields.
  f.Reference("targetGraphic", s.targetGraphic);
  f.ReadEnum("transition", s.transition,
             {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
  f.Read("normalColor", s.colors.normal);
  f.Read("highlightedColor", s.colors.highlighted);
  f.Read("pressedColor", s.colors.pressed);
  f.Read("disabledColor", s.colors.disabled);
  f.Read("pressedScale", s.pressedScale);
  f.Read("navigable", s.navigable);
  f.Read("startsFocused", s.startsFocused);
}

// One table of anchor names for both text alignment and the child alignment of layout groups; the
// field name is passed in because the two differ.
void ReadAnchor(TemplateFields& f, const char* name, TextAnchor& a) {
  f.ReadEnum(name, a,
             {{"UpperLeft", TextAnchor::UpperLeft},
              {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight},
              {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter},
              {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft},
              {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight}});
}

void ReadLayoutGroup(LayoutGroup& g, TemplateFields& f) {
  // Packs the four sides into one vector so that they are read as a single field. [10, 20, 5, 0]
  // becomes left 10, right 20, top 5, bottom 0. The order here, in the template and in the
  // assignment back to padding must stay the same.
  Vector4 p{g.padding.left, g.padding.right, g.padding.top, g.padding.bottom};
  f.Read("padding", p);  // [left, right, top, bottom]
  g.padding = {p.x, p.y, p.z, p.w};
  f.Read("spacing", g.spacing);
  ReadAnchor(f, "childAlignment", g.childAlignment);
}

// Fields of the horizontal and vertical groups. The grid calls ReadLayoutGroup directly, so it
// does not read these four child switches.
void ReadLinear(LinearLayoutGroup& g, TemplateFields& f) {
  ReadLayoutGroup(g, f);
  f.Read("childControlWidth", g.childControlWidth);
  f.Read("childControlHeight", g.childControlHeight);
  f.Read("childForceExpandWidth", g.childForceExpandWidth);
  f.Read("childForceExpandHeight", g.childForceExpandHeight);
}

// Chooses between a translatable source and a literal text, then reads the style straight into the
// component's settings.
void ReadText(Text& t, TemplateFields& f) {
  ReadGraphic(t, f);
  std::string text;
  f.Read("text", text);
  // Authored words are read in the player's language; digits and signs ("0", "+0", "02:00") are
  // placeholders the code fills and mean the same in every language.
  bool words =
      std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  // One letter is enough to count as words: "Level 3" goes to set_source, while "02:00" and an
  // empty text go to set_text.
  if (words) {
    t.set_source(text);
  } else {
    t.set_text(text);
  }
  TextSettings& s = t.settings;
  f.Read("font", s.font);
  f.Read("fontSize", s.fontSize);
  f.ReadEnum("fontStyle", s.fontStyle,
             {{"Normal", FontStyle::Normal},
              {"Bold", FontStyle::Bold},
              {"Italic", FontStyle::Italic},
              {"BoldAndItalic", FontStyle::BoldAndItalic}});
  ReadAnchor(f, "alignment", s.alignment);
  f.ReadEnum("horizontalOverflow", s.horizontalOverflow,
             {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  f.ReadEnum("verticalOverflow", s.verticalOverflow,
             {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  f.Read("lineSpacing", s.lineSpacing);
  f.Read("richText", s.richText);
  f.Read("bestFit", s.bestFit);
  f.Read("minSize", s.minSize);
  f.Read("maxSize", s.maxSize);
  f.Read("outline", s.outline);
  f.Read("outlineColor", s.outlineColor);
  f.Read("outlineWidth", s.outlineWidth);
  f.Read("shadow", s.shadow);
  f.Read("shadowColor", s.shadowColor);
  f.Read("shadowOffset", s.shadowOffset);
  // Checked on the value the settings end up with, after reading, so zero and negative sizes are
  // reported against the field's name.
  if (s.fontSize <= 0) f.Fail("fontSize", "must be > 0");
}

// Most image properties sit behind setters, so each is copied out, read and set again. The order
// matters at the end, where the native size is applied to an image that is already set up.
void ReadImage(Image& img, TemplateFields& f) {
  ReadGraphic(img, f);
  // Starts null rather than from the image's current sprite, so a template that names none sets a
  // null sprite.
  std::shared_ptr<const Sprite> sprite;
  f.Read("sprite", sprite);
  img.set_sprite(sprite);
  Image::Type type = img.type();
  f.ReadEnum("imageType", type,
             {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}});
  img.set_type(type);
  Image::FillMethod method = img.fillMethod();
  f.ReadEnum("fillMethod", method,
             {{"Horizontal", Image::FillMethod::Horizontal},
              {"Vertical", Image::FillMethod::Vertical},
              {"Radial360", Image::FillMethod::Radial360}});
  img.set_fillMethod(method);
  float amount = img.fillAmount();
  f.Read("fillAmount", amount);
  img.set_fillAmount(amount);
  bool b = img.fillReversed();
  f.Read("fillReversed", b);
  img.set_fillReversed(b);
  // The same local serves a second field, so it is loaded afresh; otherwise fillReversed would
  // leak into preserveAspect.
  b = img.preserveAspect();
  f.Read("preserveAspect", b);
  img.set_preserveAspect(b);
  // A one-time request, not a stored property: when true the image is resized once, here, after
  // its sprite and type are set.
  bool native = false;
  f.Read("nativeSize", native);
  if (native) img.SetNativeSize();
}

}  // namespace

// Hands each reader to the caller's function under the name that templates use. Those names and
// the field names are the template format, so renaming one breaks the templates that use it. The
// lambdas capture nothing and can be called long after this function returns.
void RegisterBuiltinComponentReaders(const std::function<void(std::string, ComponentReader)>& add) {
  add("Canvas", [](SceneObject& o, TemplateFields& f) {
    auto* c = o.AddComponent<Canvas>();
    f.Read("sortingOrder", c->sortingOrder);
    f.Read("overrideSorting", c->overrideSorting);
  });
  add("CanvasScaler", [](SceneObject& o, TemplateFields& f) {
    auto* s = o.AddComponent<CanvasScaler>();
    f.ReadEnum("mode", s->mode,
               {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
                {"FitInside", CanvasScaler::ScaleMode::FitInside}});
    f.Read("referenceResolution", s->referenceResolution);
    f.Read("matchWidthOrHeight", s->matchWidthOrHeight);
    f.Read("constantScale", s->constantScale);
  });
  add("Image", [](SceneObject& o, TemplateFields& f) { ReadImage(*o.AddComponent<Image>(), f); });
  add("Text", [](SceneObject& o, TemplateFields& f) { ReadText(*o.AddComponent<Text>(), f); });
  // Has no fields of its own; naming it in a template just adds the component.
  add("RectMask", [](SceneObject& o, TemplateFields&) { o.AddComponent<RectMask>(); });
  add("LayoutElement", [](SceneObject& o, TemplateFields& f) {
    auto* e = o.AddComponent<LayoutElement>();
    f.Read("preferredWidth", e->preferredWidth);
    f.Read("preferredHeight", e->preferredHeight);
    f.Read("flexibleWidth", e->flexibleWidth);
    f.Read("flexibleHeight", e->flexibleHeight);
    f.Read("ignoreLayout", e->ignoreLayout);
  });
  add("HorizontalLayoutGroup",
      [](SceneObject& o, TemplateFields& f) { ReadLinear(*o.AddComponent<HorizontalLayoutGroup>(), f); });
  add("VerticalLayoutGroup",
      [](SceneObject& o, TemplateFields& f) { ReadLinear(*o.AddComponent<VerticalLayoutGroup>(), f); });
  add("GridLayoutGroup", [](SceneObject& o, TemplateFields& f) {
    auto* g = o.AddComponent<GridLayoutGroup>();
    // Also reads the common "spacing" field, which is separate from the grid's own "cellSpacing"
    // below.
    ReadLayoutGroup(*g, f);
    f.Read("cellSize", g->cellSize);
    f.Read("cellSpacing", g->cellSpacing);
    f.ReadEnum("constraint", g->constraint,
               {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    f.Read("constraintCount", g->constraintCount);
  });
  add("ContentSizeFitter", [](SceneObject& o, TemplateFields& f) {
    auto* c = o.AddComponent<ContentSizeFitter>();
    // Named once because both axes accept the same two modes; the list lives until the lambda
    // ends, which covers both calls.
    std::initializer_list<std::pair<std::string_view, ContentSizeFitter::FitMode>> modes = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    f.ReadEnum("horizontalFit", c->horizontalFit, modes);
    f.ReadEnum("verticalFit", c->verticalFit, modes);
  });
  add("ScrollRect", [](SceneObject& o, TemplateFields& f) {
    auto* s = o.AddComponent<ScrollRect>();
    // Content and viewport are bound later like other references, so only the scrolling settings
    // are in place when this reader returns.
    f.Reference("content", s->content);
    f.Reference("viewport", s->viewport);
    f.Read("horizontal", s->horizontal);
    f.Read("vertical", s->vertical);
    f.ReadEnum("movementType", s->movementType,
               {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                {"Elastic", ScrollRect::MovementType::Elastic},
                {"Clamped", ScrollRect::MovementType::Clamped}});
    f.Read("elasticity", s->elasticity);
    f.Read("inertia", s->inertia);
    f.Read("decelerationRate", s->decelerationRate);
  });
  add("ScrollFocus", [](SceneObject& o, TemplateFields& f) { ReadSelectable(*o.AddComponent<ScrollFocus>(), f); });
  add("ScrollBar", [](SceneObject& o, TemplateFields& f) {
    auto* b = o.AddComponent<ScrollBar>();
    f.Reference("scrollRect", b->scrollRect);
    f.Reference("handle", b->handle);
    f.Read("vertical", b->vertical);
  });
  add("Button", [](SceneObject& o, TemplateFields& f) { ReadSelectable(*o.AddComponent<Button>(), f); });
  add("ToggleGroup", [](SceneObject& o, TemplateFields& f) {
    f.Read("allowSwitchOff", o.AddComponent<ToggleGroup>()->allowSwitchOff);
  });
  add("Toggle", [](SceneObject& o, TemplateFields& f) {
    auto* t = o.AddComponent<Toggle>();
    ReadSelectable(*t, f);
    f.Reference("graphic", t->graphic);
    // Starts false, so a toggle is off unless the template turns it on.
    bool on = false;
    f.Read("isOn", on);
    t->SetIsOnWithoutNotify(on);
    // Bound once the whole tree exists; the toggle joins the group when it is enabled.
    f.Reference("group", t->group);
  });
  add("Slider", [](SceneObject& o, TemplateFields& f) {
    auto* s = o.AddComponent<Slider>();
    ReadSelectable(*s, f);
    f.Reference("fillRect", s->fillRect);
    f.Reference("handleRect", s->handleRect);
    f.ReadEnum("direction", s->direction,
               {{"LeftToRight", Slider::Direction::LeftToRight},
                {"RightToLeft", Slider::Direction::RightToLeft},
                {"BottomToTop", Slider::Direction::BottomToTop},
                {"TopToBottom", Slider::Direction::TopToBottom}});
    f.Read("minValue", s->minValue);
    f.Read("maxValue", s->maxValue);
    f.Read("wholeNumbers", s->wholeNumbers);
    // Read after the range and wholeNumbers, so the setter runs with the template's limits in
    // place. With minValue 0, maxValue 100 and value 50, the slider already has its 0 to 100 range
    // when 50 arrives. Moving this up would set the value against the constructed defaults.
    float v = s->value();
    f.Read("value", v);
    s->SetValueWithoutNotify(v);
  });
  add("InputField", [](SceneObject& o, TemplateFields& f) {
    auto* i = o.AddComponent<InputField>();
    ReadSelectable(*i, f);
    f.Reference("textComponent", i->textComponent);
    f.Reference("placeholder", i->placeholder);
    f.Read("characterLimit", i->characterLimit);
    f.Read("caretColor", i->caretColor);
    // Set last, when characterLimit already holds the template's value. The local starts empty, so
    // a field without "text" is given an empty string.
    std::string text;
    f.Read("text", text);
    i->SetTextWithoutNotify(std::move(text));
  });
}

}  // namespace engine
