#pragma once
// Compiles a catalogue's source text with msgfmt, as the build compiles the game's, into gettext's
// layout under `folder`: <folder>/<language>/LC_MESSAGES/<domain>.mo.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline bool CompileCatalogue(const std::filesystem::path& folder, const std::string& language,
                             const std::string& domain, const std::string& entries) {
  const std::filesystem::path dir = folder / language / "LC_MESSAGES";
  std::filesystem::create_directories(dir);
  const std::filesystem::path po = dir / (domain + ".po");
  std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" << entries;
  const std::string command = "msgfmt --output-file='" + (dir / (domain + ".mo")).string() + "' '" + po.string() + "'";
  return std::system(command.c_str()) == 0;
}
