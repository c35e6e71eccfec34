// `--read-look`: the look of a photo or of its gallery copy as one JSON line, and a plain reason
// with exit 1 for a picture without one, a damaged one or a file that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/pomelle-tool/ToolLauncher.h"
#include "engine/render/ImageCodec.h"
#include "game/photos/PhotoLook.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(ToolReadLook, PrintsTheLookOrSaysWhyThereIsNone) {
  const fs::path dir = UniqueTempDir("pomelle_read_look");
  fs::create_directories(dir);
  const engine::ImageData pixels(4, 4, engine::Color::White());
  const PhotoLook look{"0101010001000100010000000100", 4, 2};
  const std::string jpeg = engine::ImageCodec::EncodeJpegToMemory(pixels, 75);
  const std::string png = engine::ImageCodec::EncodePngToMemory(pixels);
  std::string damaged = look.AddTo(jpeg);
  damaged.replace(damaged.find("\"bg\":4"), 6, "\"bg\":x");
  struct Case {
    const char* name;
    std::string bytes;
    int code;
    const char* says;
  } cases[] = {
      {"photo.jpg", look.AddTo(jpeg), 0, "{\"bg\":4,\"pose\":2,\"skin\":\"0101010001000100010000000100\"}\n"},
      {"copy.png", look.AddTo(png), 0, "{\"bg\":4,\"pose\":2,\"skin\":\"0101010001000100010000000100\"}\n"},
      {"plain.jpg", jpeg, 1, ": no look"},
      {"damaged.jpg", damaged, 1, ": look is not a JSON object"},
      {"missing.jpg", "", 1, ": cannot open the file"},
  };
  for (const Case& c : cases) {
    if (!c.bytes.empty()) std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
    std::ostringstream out;
    EXPECT_EQ(pomelle_app::RunReadLook(dir / c.name, out), c.code) << c.name;
    if (c.code == 0)
      EXPECT_EQ(out.str(), c.says);
    else
      EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
  }
  fs::remove_all(dir);
}
