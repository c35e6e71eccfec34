/*
 * Turns the command line into options, then either prints a message and exits or runs the game.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/pomelle/Launcher.h"
#include "apps/pomelle/Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = pomelle_app::ParseOptions(args);
  // Exit code 0 prints to stdout, 2 to stderr.
  if (parsed.outcome == pomelle_app::ParseResult::Outcome::Exit) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
    return parsed.exitCode;
  }
  return pomelle_app::RunGame(parsed.options);
}
