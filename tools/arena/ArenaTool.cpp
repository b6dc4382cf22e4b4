// Writes a bigger arena made of copies of an authored one:
//   throng-arena --tiles 2 --name "Big City" assets/arena/arena.json assets/arena/large.json
// The shipped large arena is this tool's output; a test keeps the two in step.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>

#include "content/arena/ArenaLoader.h"
#include "content/arena/ArenaTiling.h"
#include "content/arena/ArenaWriter.h"

int main(int argc, char** argv) {
  CLI::App cli{"Makes a bigger arena out of copies of an authored one."};
  std::string source, target;
  content::ArenaTiling tiling;
  cli.add_option("source", source, "The authored arena's data file")->required()->check(CLI::ExistingFile);
  cli.add_option("target", target, "Where to write the new arena")->required();
  cli.add_option("--tiles", tiling.tiles, "Copies along each side (the area grows by its square)")
      ->check(CLI::Range(1, 8));
  cli.add_option("--name", tiling.name, "The new arena's name");
  CLI11_PARSE(cli, argc, argv);

  std::string error;
  std::optional<content::ArenaData> arena = content::ArenaLoader::LoadFile(source, error);
  if (!arena) {
    std::fprintf(stderr, "throng-arena: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << content::ArenaWriter::ToJson(content::TileArena(*arena, tiling));
  if (!out.flush()) {
    std::fprintf(stderr, "throng-arena: cannot write %s\n", target.c_str());
    return 1;
  }
  return 0;
}
