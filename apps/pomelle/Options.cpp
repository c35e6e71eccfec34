/*
 * Turns command-line arguments into Options, or into a message and exit code for the caller to act
 * on. ParseOptions walks the arguments once from left to right: help and version end the parse at
 * once, then the program's extra flags are tried, then the shared ones, whose values go through a
 * table of setters. The first error ends the parse. Rules that involve two flags are checked after
 * the loop, so the order in which flags are given does not matter to them.
 */
#include "apps/pomelle/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/platform/Charconv.h"
#include "engine/platform/ProductSettings.h"

namespace pomelle_app {
namespace {

// Plain decimal only: digits, and for a flag that takes fractions one point between digits. No
// sign, spaces, hexadecimal, exponent, "inf" or "nan", which the standard parsers all accept.
bool PlainDecimal(const std::string& s, bool fraction) {
  // Only the first point is exempt from the digit test below, so a second one fails there: "1.5"
  // passes, while ".5", "5." and "1.2.3" do not. When there is no point, npos never equals an
  // index and every character must be a digit.
  const size_t point = s.find('.');
  if (point != std::string::npos && (!fraction || point == 0 || point + 1 == s.size())) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i != point && (s[i] < '0' || s[i] > '9')) return false;
  }
  return !s.empty();
}

bool ParseDouble(const std::string& s, double& out) {
  if (!PlainDecimal(s, true)) return false;
  // The finite test guards against a run of digits too long for a double.
  return engine::ParseFixedDouble(s.data(), s.data() + s.size(), out) && std::isfinite(out);
}

// Accepts a number only if it fits T and uses up the whole text; from_chars reports a value out of
// range as an error, so nothing wraps around.
template <typename T>
bool ParseInteger(const std::string& s, T& out) {
  if (!PlainDecimal(s, false)) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Kept by hand apart from the table of setters in ParseOptions, so a flag added or changed there
// needs its line here too.
std::string Usage() {
  return "Usage: pomelle [options]\n"
         "  --help                 show this help and exit\n"
         "  --version              print the version and exit\n"
         "  --data-dir DIR         the player's data folder (default ~/.local/share/pomelle)\n"
         "  --assets DIR           the assets folder (default: $POMELLE_ASSETS, else found beside the program,\n"
         "                         in its install prefix or in the source tree it was built from)\n"
         "  --window WxH           window size in pixels (default 450x800)\n"
         "  --fullscreen           fill the screen\n"
         "  --headless             no window and no sound; steps a fixed 1/60 s as fast as it can\n"
         "  --seconds S            quit after S seconds of game frames\n"
         "  --frames N             quit after N frames\n"
         "  --screenshot FILE      write a PNG of the last frame\n"
         "  --seed N               make all randomness reproducible\n"
         "  --services FILE        settings of the service stand-ins (default: services.json in the data folder)\n"
         "  --autoplay N           play N dolls through the whole game as a player would, then quit;\n"
         "                         one line per finished doll, exit 3 when a doll gets stuck\n"
         "  --demo ui              show the widget gallery instead of the game\n"
         "  --demo dolls           show the doll and prince figures instead of the game\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  // The empty set of common flags means that all shared flags are accepted, as takes shows below.
  return ParseOptions(args, {"pomelle", Usage(), {}, {}});
}

ParseResult ParseOptions(const std::vector<std::string>& args, const ProgramFlags& program) {
  ParseResult r;
  // Fills in the result and returns a copy of it, so each caller can leave with a single return
  // statement. Exit code 2 marks a usage error.
  auto fail = [&](const std::string& message) {
    r.outcome = ParseResult::Outcome::Exit;
    r.exitCode = 2;
    r.message = program.name + ": " + message + "\nTry '" + program.name + " --help'.";
    return r;
  };
  auto takes = [&](const std::string& flag) { return program.common.empty() || program.common.count(flag) > 0; };
  Options& o = r.options;
  using Setter = std::function<bool(const std::string&)>;
  // A setter may store a value before it rejects it, so the options are meaningful only when the
  // outcome is not Exit.
  const std::map<std::string, Setter> valued = {
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--assets",
       [&](const std::string& v) {
         o.assetsDir = v;
         return !v.empty();
       }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshot = v;
         return !v.empty();
       }},
      {"--services",
       [&](const std::string& v) {
         o.servicesFile = v;
         return !v.empty();
       }},
      {"--demo",
       [&](const std::string& v) {
         o.demo = v;
         return v == "ui" || v == "dolls";
       }},
      {"--seconds", [&](const std::string& v) { return ParseDouble(v, o.seconds) && o.seconds >= 0; }},
      {"--frames", [&](const std::string& v) { return ParseInteger(v, o.frames) && o.frames >= 0; }},
      {"--seed",
       [&](const std::string& v) {
         // Records that a seed was given, which tells "--seed 0" apart from no seed at all.
         o.seeded = true;
         return ParseInteger(v, o.seed);
       }},
      {"--autoplay", [&](const std::string& v) { return ParseInteger(v, o.autoplay) && o.autoplay >= 1; }},
      {"--window",
       [&](const std::string& v) {
         // Splits at the first x: "450x800" gives 450 and 800. "450x" fails on its empty height
         // and "450x800x2" on the height "800x2". Both sides must lie between 64 and 16384, limits
         // included.
         auto x = v.find('x');
         if (x == std::string::npos) return false;
         return ParseInteger(v.substr(0, x), o.width) && ParseInteger(v.substr(x + 1), o.height) && o.width >= 64 &&
                o.height >= 64 && o.width <= 16384 && o.height <= 16384;
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Splits only long flags, and at the first equals sign, so "--data-dir=a=b" gives the value
    // "a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    if (arg == "--help" || arg == "-h") {
      r.outcome = ParseResult::Outcome::Exit;
      r.message = program.usage;
      return r;
    }
    if (arg == "--version") {
      r.outcome = ParseResult::Outcome::Exit;
      r.message =
          std::string(engine::ProductSettings::kProductName) + " " + std::string(engine::ProductSettings::kVersion);
      return r;
    }
    // Looked up before the shared flags, so a program's own flag wins over a shared one of the
    // same name.
    auto extra =
        std::find_if(program.extra.begin(), program.extra.end(), [&](const ExtraFlag& f) { return f.name == arg; });
    if (extra != program.extra.end()) {
      if (!extra->takesValue) {
        if (inlineValue) return fail(arg + " takes no value");
        if (extra->set) extra->set("");
        continue;
      }
      if (!inlineValue) {
        if (i + 1 >= args.size()) return fail(arg + " needs a value");
        value = args[++i];
      }
      // A flag with a value needs a setter, and having none counts as a bad value; for a flag
      // without a value the setter is optional and its answer is not used.
      if (!extra->set || !extra->set(value)) return fail("bad value '" + value + "' for " + arg);
      continue;
    }
    // A shared flag that this program does not list is reported just like one that does not exist.
    if (!takes(arg)) return fail("unknown option '" + args[i] + "'");
    if (arg == "--fullscreen" || arg == "--headless") {
      if (inlineValue) return fail(arg + " takes no value");
      (arg == "--fullscreen" ? o.fullscreen : o.headless) = true;
      continue;
    }
    auto it = valued.find(arg);
    if (it == valued.end()) return fail("unknown option '" + args[i] + "'");
    if (!inlineValue) {
      // The next argument is taken as the value whatever it looks like: "--data-dir --headless"
      // names a folder "--headless".
      if (i + 1 >= args.size()) return fail(arg + " needs a value");
      value = args[++i];
    }
    if (!it->second(value)) return fail("bad value '" + value + "' for " + arg);
  }
  // A negative number here means that the flag was not given; the setters accept zero and above,
  // so "--frames 0" counts as given.
  if (o.seconds >= 0 && o.frames >= 0) return fail("give --seconds or --frames, not both");
  if (o.autoplay > 0 && !o.demo.empty()) return fail("--autoplay plays the game, not a demo");
  return r;
}

}  // namespace pomelle_app
