#pragma once
// Keeps the nodes of entries taken out of node-based containers for the next insertion, so that
// members and bodies changing hands every frame allocate nothing once the stock has filled.

#include <cstddef>
#include <list>
#include <utility>
#include <vector>

namespace game {

// Nodes of one type of associative container (std::unordered_map/set, std::map/set). One stock may
// serve several containers of that type: entries moving from one to another then reuse the nodes.
template <class Container>
class NodeStock {
 public:
  // Makes nodes until `count` are kept, so that as many insertions allocate nothing (before a match).
  void Reserve(size_t count) {
    Container scratch;
    spare.reserve(count);
    while (spare.size() < count) {
      if constexpr (requires { typename Container::mapped_type; }) {
        scratch.try_emplace(typename Container::key_type{});
      } else {
        scratch.insert(typename Container::value_type{});
      }
      spare.push_back(scratch.extract(scratch.begin()));
    }
  }

  // Erases the entry at `at`, keeping its node. The node's old key and value stay in it until
  // reused, so they must own nothing that matters (pointers, handles, iterators).
  void Erase(Container& from, typename Container::const_iterator at) { spare.push_back(from.extract(at)); }

  // Adds an entry under `key` (a map's) whose mapped value is the one its reused node last held, or
  // a new one: for values whose storage is worth keeping, which the caller then sets up again.
  typename Container::iterator InsertReusingValue(Container& into, const typename Container::key_type& key) {
    if (spare.empty()) return into.try_emplace(key).first;
    typename Container::node_type node = std::move(spare.back());
    spare.pop_back();
    node.key() = key;
    auto placed = into.insert(std::move(node));
    if (!placed.inserted) spare.push_back(std::move(placed.node));
    return placed.position;
  }

  // Adds an entry under `key` (a set's value) or sets the mapped value of the one already there.
  template <class Key, class... Mapped>
  typename Container::iterator Insert(Container& into, Key&& key, Mapped&&... mapped) {
    static_assert(sizeof...(Mapped) <= 1, "a key and at most one mapped value");
    if (spare.empty()) {
      if constexpr (sizeof...(Mapped) == 0) {
        return into.insert(std::forward<Key>(key)).first;
      } else {
        return into.insert_or_assign(std::forward<Key>(key), std::forward<Mapped>(mapped)...).first;
      }
    }
    typename Container::node_type node = std::move(spare.back());
    spare.pop_back();
    if constexpr (sizeof...(Mapped) == 0) {
      node.value() = std::forward<Key>(key);
    } else {
      node.key() = std::forward<Key>(key);
      node.mapped() = (std::forward<Mapped>(mapped), ...);
    }
    auto placed = into.insert(std::move(node));
    if (!placed.inserted) {
      if constexpr (sizeof...(Mapped) != 0) placed.position->second = std::move(placed.node.mapped());
      spare.push_back(std::move(placed.node));
    }
    return placed.position;
  }

 private:
  std::vector<typename Container::node_type> spare;
};

// Nodes of std::list<T>, spliced out and back in; shared by lists that trade entries.
template <class T>
class ListStock {
 public:
  using Iterator = typename std::list<T>::iterator;

  // Makes nodes until `count` are kept.
  void Reserve(size_t count) {
    while (spare.size() < count) spare.emplace_back();
  }

  // Inserts `value` before `at`.
  Iterator Insert(std::list<T>& into, typename std::list<T>::const_iterator at, T value) {
    if (spare.empty()) return into.insert(at, std::move(value));
    Iterator node = spare.begin();
    *node = std::move(value);
    into.splice(at, spare, node);
    return node;
  }

  // Takes out the entry at `at`; its value is reset at once (it may keep a member alive).
  void Erase(std::list<T>& from, Iterator at) {
    *at = T{};
    spare.splice(spare.end(), from, at);
  }

  // Takes every entry of `all`, resetting their values.
  void Keep(std::list<T>& all) {
    for (T& value : all) value = T{};
    spare.splice(spare.end(), all);
  }

 private:
  std::list<T> spare;
};

}  // namespace game
