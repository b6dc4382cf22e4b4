/*
 * Sets up the heap before parsing options, then exits with the parser's code or runs the game.
 */
#include "app/GameLoop.h"
#include "app/HeapSettings.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  app::UseSteadyHeap();
  app::ParseResult parsed = app::ParseOptions(argc, argv);
  if (parsed.outcome == app::ParseResult::Outcome::Exit) return parsed.exitCode;
  return app::RunGame(parsed.options, argv[0]);
}
