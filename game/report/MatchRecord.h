#pragma once
// The outcome of one match as the headless report shows it.

#include <string>
#include <vector>

namespace game {

struct MatchRecord {
  struct Entry {
    int rank = 0;
    std::string name;
    int score = 0;
    int kills = 0;
    std::string state;  // "Init", "Fight", "Dead" or "Complate"
    bool self = false;
  };
  int frames = 0;
  float gameSeconds = 0;
  std::vector<Entry> ranking;  // in rank order, one per competitor
  int conversions = 0;
  int deaths = 0;
  int relives = 0;
  // What the screens after the match paid the player, and the player's level after it.
  int goldPaid = 0;
  int expPaid = 0;
  int levelAfter = 0;
  int goldAfter = 0;  // the player's gold once the match is left
  // The meta game so far, once the match is left: check-ins and free wheel spins the player has
  // taken in all, and the skins owned (resource ids, in the order they were got).
  int checkInsAfter = 0;
  int wheelSpinsAfter = 0;
  std::vector<int> skinsOwned;
};

}  // namespace game
