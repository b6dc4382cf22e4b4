#pragma once
// Interface templates as data: one JSON file per template describing a tree of named nodes, each
// with its rectangle, its components and their fields. Files under a folder become templates at
// a prefix and their paths inside it (assets/ui/Prefab/HomePanel.json -> "Prefab/HomePanel").
//
// A node: {"name": "Play", "active": true,
//          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0],
//                   "size": [0, 0], "offsetMin": [0, 0], "offsetMax": [0, 0], "scale": [1, 1], "rotation": 0},
//          "components": [{"type": "Image", "sprite": "UI/button_blue", ...}, ...],
//          "children": [...]}

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/ui/TemplateFields.h"

namespace engine {

class UiTemplates {
 public:
  // Game components describe themselves the same way the engine's do; a later reader replaces one
  // of the same name.
  static void RegisterComponent(std::string typeName, ComponentReader reader);
  static bool HasComponent(std::string_view typeName);

  // Registers every .json file under `folder` (recursively) with Resources at resourcePrefix plus
  // its path inside the folder without the extension; returns how many.
  static int RegisterFolder(const std::filesystem::path& folder, std::string_view resourcePrefix);
  // Builds a template's tree into `root` from the file's text; false, with every error logged as
  // "<file>: <node path>: <field>: <what>" and the first one in *firstError, when anything in it
  // is wrong.
  static bool Build(std::string_view text, std::string_view fileName, SceneObject& root,
                    std::string* firstError = nullptr);
  static bool BuildFile(const std::filesystem::path& file, SceneObject& root, std::string* firstError = nullptr);
};

}  // namespace engine
