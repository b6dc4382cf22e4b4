/*
 * Turns a skin's name into its look by searching a fixed table. The table supplies head feature,
 * build, hair and skin colour, while the shirt comes from the caller, so two crowds can share a
 * style and still differ. A name the table doesn't hold gets a plain default look instead of an
 * error.
 */
#include "content/characters/CharacterLook.h"

#include <array>
#include <string>

namespace content {

namespace {

// The name views a string literal, so the table owns no memory and can be constexpr.
struct Style {
  std::string_view name;
  HeadFeature feature;
  float build;
  engine::Color hair;
  engine::Color skin;
};

constexpr engine::Color kLight = engine::Color::FromBytes(0xF1, 0xC2, 0x9A);
constexpr engine::Color kMedium = engine::Color::FromBytes(0xC6, 0x8C, 0x5E);
constexpr engine::Color kDark = engine::Color::FromBytes(0x7A, 0x4E, 0x2D);

// The size must match the rows: a larger count would add blank rows with an empty name and a build
// of 0, which an empty name would then match.
constexpr std::array<Style, 17> kStyles = {{
    {"Classic", HeadFeature::ShortHair, 1.0f, engine::Color::FromBytes(0x4A, 0x2E, 0x1A), kLight},
    {"Sunny", HeadFeature::Cap, 1.0f, engine::Color::FromBytes(0xFF, 0xF2, 0x99), kMedium},
    {"Mint", HeadFeature::Beanie, 0.88f, engine::Color::FromBytes(0xE8, 0xF8, 0xF0), kLight},
    {"Berry", HeadFeature::LongHair, 0.88f, engine::Color::FromBytes(0x5A, 0x16, 0x2E), kMedium},
    {"Ocean", HeadFeature::Cap, 1.0f, engine::Color::FromBytes(0xF4, 0xF4, 0xF4), kDark},
    {"Royal", HeadFeature::TopHat, 1.0f, engine::Color::FromBytes(0x20, 0x20, 0x28), kLight},
    {"Ember", HeadFeature::Mohawk, 1.18f, engine::Color::FromBytes(0xFF, 0x8C, 0x1A), kMedium},
    {"Night", HeadFeature::Beanie, 1.0f, engine::Color::FromBytes(0x30, 0x30, 0x48), kDark},
    {"Forest", HeadFeature::Helmet, 1.18f, engine::Color::FromBytes(0x3D, 0x5C, 0x2E), kMedium},
    {"Frost", HeadFeature::Bun, 0.9f, engine::Color::FromBytes(0xF0, 0xF4, 0xFF), kLight},
    {"Candy", HeadFeature::Bun, 0.88f, engine::Color::FromBytes(0xFF, 0x9C, 0xC8), kLight},
    {"Lava", HeadFeature::Mohawk, 1.2f, engine::Color::FromBytes(0x20, 0x10, 0x10), kDark},
    {"Neon", HeadFeature::Helmet, 0.92f, engine::Color::FromBytes(0xE6, 0xFF, 0x33), kMedium},
    {"Shadow", HeadFeature::LongHair, 1.0f, engine::Color::FromBytes(0x15, 0x15, 0x18), kLight},
    {"Sand", HeadFeature::TopHat, 1.1f, engine::Color::FromBytes(0xA0, 0x78, 0x50), kMedium},
    {"Rainbow", HeadFeature::Cap, 1.0f, engine::Color::FromBytes(0xE0, 0x30, 0x90), kLight},
    {"Civilian", HeadFeature::ShortHair, 1.0f, engine::Color::FromBytes(0x6B, 0x5A, 0x48), kMedium},
}};

}  // namespace

CharacterLook LookFor(std::string_view name, engine::Color crowdColor) {
  CharacterLook look;
  look.shirt = crowdColor;
  look.trousers = engine::Color::FromBytes(0x3A, 0x3F, 0x4A);
  // Names match exactly, case included, and the first match wins.
  for (const Style& style : kStyles) {
    if (style.name != name) continue;
    look.feature = style.feature;
    look.build = style.build;
    look.hair = style.hair;
    look.skin = style.skin;
    return look;
  }
  // With the defaults of CharacterLook (short hair, a build of 1) this equals the Classic style,
  // so an unknown skin looks like Classic in its crowd colour.
  look.hair = engine::Color::FromBytes(0x4A, 0x2E, 0x1A);
  look.skin = kLight;
  return look;
}

}  // namespace content
