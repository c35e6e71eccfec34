/*
 * Parses the arguments and runs the tool, or prints the parser's message, to stdout for exit code
 * 0 and to stderr otherwise.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/pomelle-tool/ToolLauncher.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto r = pomelle_app::ParseToolOptions(args);
  if (r.parsed.outcome == pomelle_app::ParseResult::Outcome::Exit) {
    (r.parsed.exitCode == 0 ? std::cout : std::cerr) << r.parsed.message << "\n";
    return r.parsed.exitCode;
  }
  return pomelle_app::RunTool(r.options);
}
