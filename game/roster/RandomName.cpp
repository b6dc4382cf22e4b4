/*
 * Draws robot names by random index and, when the drawn name is taken, walks forward to the next
 * free one. The request is first cut to the number of distinct names, because the drawing loop
 * ends only when the result is full.
 */
#include "game/roster/RandomName.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

const std::array<std::string_view, 103> RandomName::allName = {
    "Nancy",    "Hedda",   "Basil",   "Yedda",   "Flora",   "Joyce",   "Corey",    "Alice",   "Grace",   "Colin",
    "Yedda",    "Nelly",   "Mandy",   "Elsie",   "Sandy",   "Sally",   "Simon",    "Mandy",   "Sandy",   "BenI",
    "Judith",   "Mandel",  "JoFox",   "Wallis",  "Jerome",  "Marico",  "Denise",   "Ingrid",  "Lilith",  "Edison",
    "Hilary",   "Daphne",  "Martha",  "Harlan",  "Stacey",  "Robert",  "Maggie",   "Hunter",  "Abraham", "JayLew",
    "UlaTed",   "Darnell", "FayBen",  "BertI",   "Bernard", "JoWatt",  "MaxJoe",   "UlaJob",  "IrmaI",   "Godfery",
    "Ophelia",  "JimGus",  "FayLaw",  "DawnI",   "Shirley", "NatRob",  "LeeLee",   "Heloise", "KentI",   "Bernard",
    "Deborah",  "AnnRoy",  "Winfred", "AsaSam",  "MagKit",  "IanMax",  "OtisI",    "Tabitha", "AmyAly",  "Clement",
    "Winfred",  "JoElla",  "Lindsay", "EdDick",  "Natalie", "VicJob",  "JoGray",   "IvyVan",  "Maurice", "Michell",
    "Bridget",  "TedEve",  "Jessica", "Zenobia", "Tiffany", "LeeEva",  "LesLaw",   "Pandora", "DonJim",  "EdHume",
    "Herbert",  "NoelRoy", "GregGuy", "EveFast", "TomNick", "JayRuth", "Jennifer", "AmyPenn", "GaryGus", "InaLucy",
    "Roderick", "KayMond", "ZeroEve"};

std::vector<std::string> RandomName::GetRandomName(int num) {
  // Counted once, by value: the array has 103 entries, but five names such as "Yedda" stand in it
  // twice.
  static const size_t distinct = std::set<std::string_view>(allName.begin(), allName.end()).size();
  if (num > static_cast<int>(distinct)) {
    engine::Log::Error(
        "data", "asked for " + std::to_string(num) + " robot names; only " + std::to_string(distinct) + " exist");
    num = static_cast<int>(distinct);
  }
  std::vector<std::string> result;
  // Compares text rather than index, so drawing one "Yedda" also takes the other.
  auto taken = [&](std::string_view name) { return std::find(result.begin(), result.end(), name) != result.end(); };
  while (static_cast<int>(result.size()) < num) {
    // The index is used unchecked, so this relies on Range leaving out its upper bound.
    size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allName.size())));
    if (!taken(allName[i])) {
      result.emplace_back(allName[i]);
      continue;
    }
    // The walk does not wrap round. If index 102 is drawn and its name is taken, nothing is added
    // and the outer loop draws again.
    for (size_t j = i + 1; j < allName.size(); ++j) {
      if (!taken(allName[j])) {
        result.emplace_back(allName[j]);
        break;
      }
    }
  }
  return result;
}

}  // namespace game
