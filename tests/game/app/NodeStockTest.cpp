#include "game/app/NodeStock.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// A value worth keeping (its storage) comes back with the node, under the new key, for the caller to
// set up again; a key already there keeps its entry and value.
TEST(NodeStock, InsertingAndReusingTheValueHandsBackWhatTheKeptNodeHeld) {
  using Map = std::unordered_map<int, std::vector<int>>;
  game::NodeStock<Map> stock;
  Map map;
  EXPECT_TRUE(stock.InsertReusingValue(map, 1)->second.empty()) << "an empty stock gives a new value";
  map[1].assign(100, 7);
  const int* storage = map[1].data();
  stock.Erase(map, map.find(1));
  auto reused = stock.InsertReusingValue(map, 2);
  EXPECT_EQ(reused->first, 2);
  EXPECT_EQ(reused->second.data(), storage) << "the kept storage came back";
  stock.Erase(map, map.find(2));
  map[3] = {3};
  EXPECT_EQ(stock.InsertReusingValue(map, 3)->second, std::vector<int>{3}) << "an existing entry stays";
  EXPECT_EQ(stock.InsertReusingValue(map, 4)->second.data(), storage) << "the refused node went back to the stock";
}

// The point of the stock: an entry moved from one container to another reuses the node it left.
TEST(NodeStock, AnErasedEntrysNodeCarriesTheNextInsertionIntoAnyContainerOfItsType) {
  using Map = std::unordered_map<int, int>;
  game::NodeStock<Map> stock;
  Map from, to;
  const int* node = &stock.Insert(from, 1, 10)->second;
  stock.Erase(from, from.find(1));
  EXPECT_TRUE(from.empty());
  auto placed = stock.Insert(to, 2, 20);
  EXPECT_EQ(&placed->second, node) << "the kept node was reused";
  EXPECT_EQ(to.at(2), 20);

  stock.Insert(to, 2, 21);  // an existing key takes the new value
  EXPECT_EQ(to.size(), 1u);
  EXPECT_EQ(to.at(2), 21);
  stock.Erase(to, to.begin());
  stock.Insert(to, 3, 30);  // takes the kept node
  const int* spare = &stock.Insert(to, 5, 50)->second;
  stock.Erase(to, to.find(5));
  stock.Insert(to, 3, 31);  // a kept node is taken, but the key is there: the value goes to the entry
  EXPECT_EQ(to.size(), 1u);
  EXPECT_EQ(to.at(3), 31);
  EXPECT_EQ(&stock.Insert(to, 4, 40)->second, spare) << "the refused node went back to the stock";

  game::NodeStock<std::unordered_set<int>> sets;
  std::unordered_set<int> set;
  sets.Insert(set, 5);
  sets.Erase(set, set.begin());
  sets.Insert(set, 6);
  EXPECT_EQ(set, (std::unordered_set<int>{6}));
}

TEST(ListStock, SplicesNodesBetweenListsAndLetsGoOfWhatTheyHeld) {
  game::ListStock<std::shared_ptr<int>> stock;
  std::list<std::shared_ptr<int>> a, b;
  auto value = std::make_shared<int>(1);
  auto first = stock.Insert(a, a.end(), value);
  EXPECT_EQ(value.use_count(), 2);
  stock.Erase(a, first);
  EXPECT_EQ(value.use_count(), 1) << "a kept node must not keep its value alive";
  stock.Insert(b, b.end(), std::make_shared<int>(2));
  auto inserted = stock.Insert(b, b.begin(), std::make_shared<int>(3));
  EXPECT_EQ(inserted, b.begin());
  EXPECT_EQ(*b.front(), 3);
  EXPECT_EQ(*b.back(), 2);
  stock.Keep(b);
  EXPECT_TRUE(b.empty());
  stock.Insert(a, a.end(), value);
  EXPECT_EQ(a.size(), 1u);
}

}  // namespace
