/*
 * Turns the tool's command line into one of four runs: print a photo's look, check the data file,
 * write contact sheets, or open the authoring screen. ParseToolOptions adds the tool's own flags
 * to the shared option parser and settles conflicts between them. RunTool then picks the mode, in
 * an order set by what each one needs: reading a photo comes before the assets are located, the
 * check needs the resources but no Application, and the last two start one. The functions that do
 * the work return the process exit code.
 */
#include "apps/pomelle-tool/ToolLauncher.h"

#include <cstdlib>
#include <iostream>

#include "apps/pomelle-tool/ContactSheetWriter.h"
#include "apps/pomelle/Launcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPaths.h"
#include "game/data/DataJson.h"
#include "game/photos/PhotoLook.h"
#include "game/tool/ToolDataCheck.h"
#include "game/tool/ToolDataController.h"

namespace pomelle_app {

std::string ToolUsage() {
  return "Usage: pomelle-tool [options]\n"
         "  --help                 show this help and exit\n"
         "  --version              print the version and exit\n"
         "  --data FILE            the default data file to edit (default: DefaultData/DefaultDollData.json\n"
         "                         in the assets' Resources)\n"
         "  --check                list every fault of the data, one line each; exit 1 when there is one\n"
         "  --contact-sheet DIR    write one PNG per category of every item on every designer doll\n"
         "  --read-look FILE       print the look (skin code, background, pose) a photo carries\n"
         "  --assets DIR           the assets folder (default: the source tree it was built from)\n"
         "  --window WxH           window size in pixels (default 1440x900)\n"
         "  --headless             no window; steps a fixed 1/60 s as fast as it can\n"
         "  --seconds S            quit after S seconds of frames\n"
         "  --frames N             quit after N frames\n"
         "  --screenshot FILE      write a PNG of the last frame\n";
}

// The flag handlers write straight into r.options through `t`, while the shared flags come back in
// r.parsed.options and are copied over at the end. A handler's return value says whether the value
// is accepted, so an empty file or folder name is refused.
ToolParseResult ParseToolOptions(const std::vector<std::string>& args) {
  ToolParseResult r;
  ToolOptions& t = r.options;
  ProgramFlags flags{"pomelle-tool",
                     ToolUsage(),
                     {"--assets", "--headless", "--screenshot", "--seconds", "--frames", "--window"},
                     {{"--data", true,
                       [&t](const std::string& v) {
                         t.dataFile = v;
                         return !v.empty();
                       }},
                      {"--check", false, [&t](const std::string&) { return t.check = true; }},
                      {"--contact-sheet", true,
                       [&t](const std::string& v) {
                         t.contactSheet = v;
                         return !v.empty();
                       }},
                      {"--read-look", true, [&t](const std::string& v) {
                         t.readLook = v;
                         return !v.empty();
                       }}}};
  r.parsed = ParseOptions(args, flags);
  // Counts the modes asked for; --check with --read-look gives 2 and ends with exit code 2. The
  // test applies only to an outcome of Run, so that help, version or an earlier parse error keeps
  // its own message and code.
  const int modes = int(t.check) + int(!t.contactSheet.empty()) + int(!t.readLook.empty());
  if (r.parsed.outcome == ParseResult::Outcome::Run && modes > 1) {
    r.parsed.outcome = ParseResult::Outcome::Exit;
    r.parsed.exitCode = 2;
    r.parsed.message =
        "pomelle-tool: give one of --check, --contact-sheet and --read-look, not both\nTry 'pomelle-tool --help'.";
  }
  t.common = r.parsed.options;
  // A desktop window in landscape unless the flags say otherwise.
  bool sized = false;
  // Matches by prefix, so both "--window" and "--window=800x600" count as a size given by the
  // user, and the parsed size is then left alone.
  for (const std::string& a : args) sized = sized || a.rfind("--window", 0) == 0;
  if (!sized) t.common.width = 1440, t.common.height = 900;
  return r;
}

std::filesystem::path ToolDataFile(const ToolOptions& options, const std::filesystem::path& assetsDir) {
  if (!options.dataFile.empty()) return options.dataFile;
  return assetsDir / "Resources" / "DefaultData" / "DefaultDollData.json";
}

// Stops at the first stage that fails, since each needs the one before: read the file, parse it,
// then compare it with the resources. The resource root must be set beforehand, as RunTool does.
int RunToolCheck(const std::filesystem::path& dataFile, std::ostream& out) {
  std::string text, error;
  DefaultData data;
  if (!engine::AtomicFile::Read(dataFile, text)) {
    out << dataFile.string() << ": cannot be read\n";
    return 1;
  }
  if (!DataJson::ReadDefaultData(text, data, error)) {
    out << dataFile.string() << ": " << error << "\n";
    return 1;
  }
  const auto problems = ToolDataCheck::Run(data, ToolDataCheck::FromResources());
  for (const std::string& p : problems) out << p << "\n";
  return problems.empty() ? 0 : 1;
}

int RunReadLook(const std::filesystem::path& photo, std::ostream& out) {
  std::string error;
  const std::optional<PhotoLook> look = PhotoLook::ReadFile(photo, &error);
  if (!look) {
    out << photo.string() << ": " << error << "\n";
    return 1;
  }
  // ToText puts a tag in front of the look; cutting kTag.size() characters leaves the JSON line
  // alone.
  out << look->ToText().substr(PhotoLook::kTag.size()) << "\n";
  return 0;
}

// The data file is set before the scene loads, because loading instantiates the screen that works
// on it. If the template is missing, an error is logged and the scene stays empty.
void StartTool(engine::Application& app, const std::filesystem::path& dataFile) {
  ToolDataController::UseDataFile(dataFile);
  app.world().RegisterScene(0, "Tool", [] {
    if (auto t = engine::Resources::LoadTemplate("UI/Tool/Tool"))
      engine::Instantiate(*t);
    else
      engine::Log::Error("scene template missing: UI/Tool/Tool");
  });
  app.world().LoadScene(0);
}

int RunTool(const ToolOptions& options) {
  // Handled first because it needs neither assets nor a data file, so it also works where no
  // assets folder exists.
  if (!options.readLook.empty()) return RunReadLook(options.readLook, std::cout);
  engine::AppConfig config = ToConfig(options.common);
#ifdef POMELLE_SOURCE_ASSETS
  // The designers edit the source tree the tool was built from, before any installed copy.
  if (options.common.assetsDir.empty() && !std::getenv("POMELLE_ASSETS") &&
      std::filesystem::is_directory(POMELLE_SOURCE_ASSETS "/Resources")) {
    // Reached only when neither --assets nor POMELLE_ASSETS chose a folder and the source tree
    // still has its Resources; an explicit choice therefore wins.
    config.assetsDir = POMELLE_SOURCE_ASSETS;
  }
#endif
  if (!std::filesystem::is_directory(config.assetsDir / "Resources")) {
    engine::Log::Error("no assets at ", config.assetsDir.string(), " (use --assets DIR)");
    return 1;
  }
  const std::filesystem::path dataFile = ToolDataFile(options, config.assetsDir);
  if (options.check) {
    // No Application is started for the check, so the resource root has to be set by hand.
    engine::Resources::SetRoot(config.assetsDir / "Resources");
    return RunToolCheck(dataFile, std::cout);
  }
  // The tool's own folder for its preferences and log, never the player's.
  config.dataDir = engine::DataPaths::DefaultFolder().parent_path() / "pomelle-tool";
  config.title = "Pomelle Tool";
  if (!options.contactSheet.empty()) {
    // The sheets are rendered without a window, whether or not --headless was given.
    config.headless = true;
    return ContactSheetWriter::Run(config, dataFile, options.contactSheet);
  }
  engine::Application app;
  // The path is captured by value, so the callback does not depend on the local variable.
  app.onStart = [dataFile](engine::Application& a) {
    ToolDataController::UseDataFile(dataFile);
    a.world().RegisterScene(0, "Tool", [] {
      if (auto t = engine::Resources::LoadTemplate("UI/Tool/Tool"))
        engine::Instantiate(*t);
      else
        engine::Log::Error("scene template missing: UI/Tool/Tool");
    });
    a.world().LoadScene(0);
  };
  if (!app.Init(config)) return 1;
  return app.Run();
}

}  // namespace pomelle_app
