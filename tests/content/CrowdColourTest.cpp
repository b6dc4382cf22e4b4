#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ColourDifference.h"
#include "content/characters/CharacterLook.h"
#include "content/city/CityPalette.h"
#include "game/ui/CrowdColour.h"

namespace {

const std::filesystem::path kGameScene = std::filesystem::path(THRONG_SOURCE_ASSETS) / "scenes" / "Game.json";

// Noticeable at a glance on small, lit figures, not merely measurable.
constexpr double kFromGround = 20;       // ΔE00 from every surface, the haze and the neutral people
constexpr double kFromCrowd = 12;        // ΔE00 between two crowd colours
constexpr double kLighterThanRoad = 15;  // L* above the asphalt: dark shirts vanish on it
constexpr double kColourBlind = 8;       // ΔE00 as a deutan or protan viewer sees it
constexpr double kFromPlayer = 30;       // ΔE00 between the player's crowd and any rival's

struct Crowd {
  std::string name;  // the skin
  engine::Color color;
  content::HeadFeature feature;
};

// The row whose id equals freeResID becomes neutral; the others become crowds, in file order.
struct Authored {
  std::vector<Crowd> crowds;
  engine::Color neutral;
};

Authored Load() {
  std::ifstream in(kGameScene);
  nlohmann::json config = nlohmann::json::parse(in)["gameConfig"];
  Authored out;
  const int neutralID = config["freeResID"].get<int>();
  for (const auto& row : config["resCfg"]) {
    engine::Color c;
    // A fatal assertion cannot be used in a function that returns a value, so a colour that fails
    // to parse is recorded with its row and loading goes on.
    EXPECT_TRUE(engine::Color::TryParseHtml(row["color"].get<std::string>().c_str(), c)) << row.dump();
    std::string path = row["path"].get<std::string>();
    // Keeps what follows the last slash: "Charactor/S" gives "S". Without a slash, rfind returns
    // npos, and npos + 1 wraps to 0, which keeps the whole path.
    std::string name = path.substr(path.rfind('/') + 1);
    if (row["id"].get<int>() == neutralID) {
      out.neutral = c;
    } else {
      out.crowds.push_back({name, c, content::LookFor(name, c).feature});
    }
  }
  return out;
}

// What stands behind or beside a crowd member on screen.
std::vector<std::pair<std::string, engine::Color>> Backdrop(const Authored& a) {
  std::vector<std::pair<std::string, engine::Color>> all = {{"neutral people", a.neutral},
                                                            {"haze", content::CityPalette::kHaze}};
  for (size_t i = 0; i < content::CityPalette::kGround.size(); ++i) {
    all.emplace_back("ground colour " + std::to_string(i), content::CityPalette::kGround[i]);
  }
  return all;
}

TEST(CrowdColours, EveryCrowdStandsApartFromTheCityAndTheNeutralPeople) {
  Authored a = Load();
  // Also keeps the loops below from passing on an empty list.
  ASSERT_GE(a.crowds.size(), 9u) << "a match shows the player and eight rivals";
  // Only lightness counts here: a strong hue does not make up for a shirt as dark as the road.
  const double roadL = ToLab(content::CityPalette::kAsphalt).l;
  for (const Crowd& crowd : a.crowds) {
    EXPECT_GE(ToLab(crowd.color).l, roadL + kLighterThanRoad) << crowd.name << " is too dark for the streets";
    for (const auto& [what, colour] : Backdrop(a)) {
      EXPECT_GE(DeltaE2000(crowd.color, colour), kFromGround) << crowd.name << " against " << what;
      for (ColourVision vision : {ColourVision::Deutan, ColourVision::Protan}) {
        EXPECT_GE(DeltaE2000(AsSeenWith(vision, crowd.color), AsSeenWith(vision, colour)), kColourBlind)
            << crowd.name << " against " << what << (vision == ColourVision::Deutan ? " (deutan)" : " (protan)");
      }
    }
  }
}

TEST(CrowdColours, EveryTwoCrowdsDifferAndThoseColourBlindPlayersConfuseWearDifferentHeads) {
  Authored a = Load();
  for (size_t i = 0; i < a.crowds.size(); ++i) {
    // Starting at i + 1 visits each pair once and never compares a crowd with itself; nine crowds
    // make 36 pairs.
    for (size_t j = i + 1; j < a.crowds.size(); ++j) {
      const Crowd &p = a.crowds[i], &q = a.crowds[j];
      EXPECT_GE(DeltaE2000(p.color, q.color), kFromCrowd) << p.name << " and " << q.name;
      for (ColourVision vision : {ColourVision::Deutan, ColourVision::Protan}) {
        // Falling below 8 in either kind of vision is enough to require different heads. A pair at
        // 8 or more in both may share one.
        if (DeltaE2000(AsSeenWith(vision, p.color), AsSeenWith(vision, q.color)) >= kColourBlind) continue;
        EXPECT_NE(p.feature, q.feature) << p.name << " and " << q.name << " look alike to colour-blind players";
      }
    }
  }
}

// The player wears any skin and the robots draw theirs from the rest, minus those within the
// authored margin of the player's colour: for every skin the player may wear, enough rivals stand
// clearly apart from it that the margin always holds.
TEST(CrowdColours, EveryRivalOfAMatchStandsClearOfThePlayersColour) {
  std::ifstream in(kGameScene);
  nlohmann::json config = nlohmann::json::parse(in)["gameConfig"];
  const double margin = config["rivalColourMargin"].get<double>();
  EXPECT_GE(margin, kFromPlayer) << "no rival a glance could take for the player's crowd";
  const size_t robots = config["robotNum"].get<size_t>();
  Authored a = Load();
  for (const Crowd& player : a.crowds) {
    size_t apart = 0;
    std::string near;
    for (const Crowd& rival : a.crowds) {
      if (&rival == &player) continue;
      if (DeltaE2000(player.color, rival.color) >= margin) {
        ++apart;
      } else {
        near += " " + rival.name;
      }
    }
    EXPECT_GE(apart, robots) << "wearing " << player.name << ", too few rivals stand apart from" << near;
  }
}

// The player's rows (HUD and end screen) write on the crowd colour: every shipped one, the pale
// yellow, cyan and lime among them, keeps the names readable; white stays wherever it reads.
TEST(CrowdColours, ThePlayersRowsWriteReadablyOnEveryCrowdColour) {
  int dark = 0;
  for (const Crowd& crowd : Load().crowds) {
    const engine::Color ink = game::InkOn(crowd.color);
    EXPECT_GE(game::ContrastRatio(ink, crowd.color), 3.0f) << crowd.name;
    if (game::ContrastRatio(engine::Color::white(), crowd.color) >= 3.0f) {
      EXPECT_EQ(ink, engine::Color::white()) << crowd.name;
    } else {
      ++dark;
    }
  }
  EXPECT_GT(dark, 0) << "the palette has colours white cannot be read on";
}

}  // namespace
