#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "apps/pomelle/Options.h"

namespace engine {
class Application;
}

namespace pomelle_app {

// `pomelle-tool`: the designers' authoring screen, its data check and its contact sheets.
struct ToolOptions {
  Options common;
  std::filesystem::path dataFile;      // empty: the shipped file in the assets' resources
  bool check = false;                  // list the data's faults and exit
  std::filesystem::path contactSheet;  // write contact sheets here and exit
  std::filesystem::path readLook;      // print the look this photo carries and exit
};

struct ToolParseResult {
  ParseResult parsed;  // outcome, exit code and message as for the game
  ToolOptions options;
};

ToolParseResult ParseToolOptions(const std::vector<std::string>& args);
std::string ToolUsage();

// The data file the tool edits for these options.
std::filesystem::path ToolDataFile(const ToolOptions& options, const std::filesystem::path& assetsDir);
// Prints one line per fault of the data file to `out` (a damaged file is one fault). 0 when
// clean, 1 otherwise.
int RunToolCheck(const std::filesystem::path& dataFile, std::ostream& out);
// Prints the look `photo` carries as its JSON line to `out`. 0 when there is one, 1 when the photo
// carries none, is damaged or cannot be read (the reason goes to `out`).
int RunReadLook(const std::filesystem::path& photo, std::ostream& out);
// Opens the authoring screen on `dataFile` in a running application.
void StartTool(engine::Application& app, const std::filesystem::path& dataFile);
int RunTool(const ToolOptions& options);

}  // namespace pomelle_app
