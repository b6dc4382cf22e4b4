#pragma once
// Templates ("prefabs") and other assets found by resource path, such as "Charactor/Man" or "Prefab/HomePanel".

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class SceneObject;

class Resources {
 public:
  // The builder fills a fresh root object (named after the last part of the path) the first time
  // the template is loaded; the result is kept and never runs.
  static void RegisterTemplate(std::string path, std::function<void(SceneObject& root)> builder);
  // The template at that path, or nullptr. Make copies of it with Instantiate.
  static SceneObject* Load(std::string_view path);
  static bool Exists(std::string_view path);

  // Shared assets of any other type (meshes, clips, tables) by path.
  template <class T>
  static void AddAsset(std::string path, std::shared_ptr<T> asset) {
    Assets()[Key{std::move(path), typeid(T)}] = std::move(asset);
  }
  template <class T>
  static std::shared_ptr<T> LoadAsset(std::string_view path) {
    auto it = Assets().find(Key{std::string(path), typeid(T)});
    if (it == Assets().end()) return nullptr;
    return std::any_cast<std::shared_ptr<T>>(it->second);
  }

 private:
  struct Key {
    std::string path;
    std::type_index type;
    bool operator<(const Key& o) const { return path != o.path ? path < o.path : type < o.type; }
  };
  static std::map<Key, std::any>& Assets();
};

}  // namespace engine
