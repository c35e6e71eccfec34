// The large pictures (backgrounds, the dress-up panels) are shipped as PNGs drawn from the SVGs in
// tools/backdrops (rasterising them cost tens of milliseconds each time a screen first showed them).
// Each PNG must show what its SVG draws, so an SVG edited or regenerated without rerunning
// make_backdrops.py goes red here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;
const fs::path kSources = fs::path(POMELLE_SOURCE_DIR) / "tools" / "backdrops";
const fs::path kRes = fs::path(POMELLE_SOURCE_ASSETS) / "Resources";

struct Picture {
  std::string svg, png;
};

std::vector<Picture> Listed() {
  std::vector<Picture> list;
  std::ifstream in(kSources / "pictures.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Picture p;
    if (fields >> p.svg >> p.png) list.push_back(p);
  }
  return list;
}

// Channels of the first pixel that differs, for a message a person can act on.
std::string FirstDifference(const ImageData& a, const ImageData& b) {
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] == b.pixels[i]) continue;
    const size_t px = i / 4;
    std::ostringstream s;
    s << "first difference at (" << px % a.width << ", " << px / a.width << ")";
    return s.str();
  }
  return "same";
}

TEST(BackdropPictures, EachPngShowsWhatItsSvgDraws) {
  std::vector<Picture> list = Listed();
  ASSERT_GE(list.size(), 2u) << "pictures.txt lists the loading and home backgrounds";
  for (const Picture& p : list) {
    SCOPED_TRACE(p.svg + " -> " + p.png);
    const fs::path png = kRes / p.png;
    EXPECT_FALSE(fs::exists(fs::path(png).replace_extension(".svg")))
        << "an SVG beside the PNG would be loaded in its place";
    ImageData shipped, drawn;
    ASSERT_TRUE(ImageCodec::Decode(png, shipped));
    std::optional<Vec2> size = ImageCodec::SvgSize(kSources / p.svg);
    ASSERT_TRUE(size);
    EXPECT_EQ(Vec2(static_cast<float>(shipped.width), static_cast<float>(shipped.height)), *size)
        << "drawn at the size the SVG gives";
    ASSERT_TRUE(ImageCodec::DecodeSvg(kSources / p.svg, shipped.width, shipped.height, drawn));
    ASSERT_EQ(drawn.width, shipped.width);
    ASSERT_EQ(drawn.height, shipped.height);
    EXPECT_TRUE(drawn.pixels == shipped.pixels)
        << FirstDifference(drawn, shipped) << "; rerun tools/backdrops/make_backdrops.py";
  }
}

// A generator that writes a new SVG here without a line in pictures.txt leaves it unshipped.
TEST(BackdropPictures, EverySvgThereIsListed) {
  std::vector<std::string> listed;
  for (const Picture& p : Listed()) listed.push_back(p.svg);
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    if (entry.path().extension() != ".svg") continue;
    const std::string rel = fs::relative(entry.path(), kSources).generic_string();
    EXPECT_NE(std::find(listed.begin(), listed.end(), rel), listed.end()) << rel << " is not in pictures.txt";
  }
}

}  // namespace
