/*
 * Parses a JSON manifest into a list of sprite sources. Trouble with the document as a whole comes
 * back through `error` with an empty list, while a bad entry costs only that entry and a bad
 * border only its slicing.
 */
#include "engine/sprites/SpriteManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool ReadBorder(const nlohmann::json& value, Vector4& border) {
  if (!value.is_array() || value.size() != 4) return false;
  float v[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number() || value[i].get<float>() < 0) return false;
    v[i] = value[i].get<float>();
  }
  // Written only once all four numbers have passed, so a refused list leaves `border` untouched.
  border = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

std::vector<SpriteSource> ReadSpriteManifest(const std::filesystem::path& manifest, std::string& error) {
  std::ifstream in(manifest);
  if (!in) {
    error = "cannot open " + manifest.string();
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error yields a discarded value, which has to be tested
  // before the document is used.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
    error = manifest.string() + " is not an object with a \"sprites\" list";
    return {};
  }
  std::vector<SpriteSource> sources;
  const std::filesystem::path folder = manifest.parent_path();
  for (const nlohmann::json& entry : doc["sprites"]) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      Log::Error("ui", manifest.string() + ": an entry without a \"file\" is skipped: " + entry.dump());
      continue;
    }
    SpriteSource source;
    // An absolute `file` replaces the folder instead of being joined to it.
    source.file = folder / entry["file"].get<std::string>();
    if (entry.contains("path") && entry["path"].is_string()) {
      source.path = entry["path"].get<std::string>();
    } else {
      // "icons/coin.svg" becomes "UI/coin". The subfolder is lost, so files of the same name in
      // different folders need a `path` to stay apart.
      source.path = "UI/" + source.file.stem().string();
    }
    if (entry.contains("border") && !ReadBorder(entry["border"], source.border)) {
      Log::Error("ui", manifest.string() + ": " + source.path +
                           " has a border that is not four numbers >= 0; it is drawn unsliced");
      source.border = {};
    }
    sources.push_back(std::move(source));
  }
  return sources;
}

}  // namespace engine
