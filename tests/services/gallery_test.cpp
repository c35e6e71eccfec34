// The gallery stand-in: where pictures go, names it cannot use as they stand, and two saves
// under one name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageText.h"
#include "services/gallery/LocalGallery.h"
#include "support/TempDir.h"

using namespace engine;
using services::LocalGallery;
namespace fs = std::filesystem;

namespace {

// The parser gets the text and the home folder as arguments, so the result doesn't depend on the
// machine's own settings. $HOME is replaced by the given folder, and a trailing slash is dropped:
// "/srv/photos/" gives "/srv/photos". A relative path, a missing entry or empty text gives an
// empty path.
TEST(LocalGallery, PicturesFolderFromUserDirs) {
  struct Case {
    std::string text;
    std::string folder;
  } cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder itself: none of its own
      {"XDG_PICTURES_DIR=\"pictures\"\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalGallery::PicturesFromUserDirs(c.text, "/home/ana").string(), c.folder) << c.text;
  }
}

// A "{0}" marker is removed whole, while other braces and forbidden characters each become one
// underscore, so "i{j}.png" turns into "i_j_.png". Leading dots may stay once the slashes are
// gone, but a name that is only ".." or ends up empty is replaced by the fallback.
TEST(LocalGallery, NamesAreMadeSafe) {
  struct Case {
    std::string name, safe;
  } cases[] = {
      {"Pomelle_Capture{0}_2026-12-24_09-05-07.png", "Pomelle_Capture_2026-12-24_09-05-07.png"},
      {"../up/and/away.png", ".._up_and_away.png"},
      {"a\\b:c*d?e\"f<g>h|i{j}.png", "a_b_c_d_e_f_g_h_i_j_.png"},
      {"tab\there", "tab_here"},
      {"{0}", "fallback"},
      {"..", "fallback"},
      {"", "fallback"},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalGallery::SafeName(c.name, "fallback"), c.safe) << c.name;
}

// Each test works in a temporary folder of its own, so file names and counts can't be disturbed by
// another test. Removing the folder is harmless even if nothing was ever created there.
class GalleryFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir = UniqueTempDir("pomelle_gallery"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(GalleryFolder, ATakenNameGetsASuffixInsteadOfOverwriting) {
  LocalGallery gallery(dir);
  // Both saves pass the same raw name, which becomes "shot.png" once the marker is gone, so the
  // second one meets a taken name. The widths, 30 and 31, tell the two pictures apart after
  // decoding.
  const auto first = gallery.SaveImage(ImageData(30, 20, Color(1, 0, 0, 1)), "Pomelle Captures", "shot{0}.png");
  const auto second = gallery.SaveImage(ImageData(31, 20, Color(0, 0, 1, 1)), "Pomelle Captures", "shot{0}.png");
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(first.file, dir / "Pomelle Captures" / "shot.png");
  // The number goes before the extension, so the file still ends in ".png".
  EXPECT_EQ(second.file, dir / "Pomelle Captures" / "shot-2.png");
  ImageData a, b;
  ASSERT_TRUE(ImageCodec::Decode(first.file, a));
  ASSERT_TRUE(ImageCodec::Decode(second.file, b));
  EXPECT_EQ(a.width, 30);
  EXPECT_EQ(b.width, 31);
  // Counts every entry in the album folder, so a leftover file under any name would fail the test.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Pomelle Captures"), fs::directory_iterator()), 2)
      << "no temporaries left";
}

TEST_F(GalleryFolder, TextChunksTravelInsideTheCopy) {
  LocalGallery gallery(dir);
  const auto saved = gallery.SaveImage(ImageData(5, 4, Color(0, 1, 0, 1)), "Album", "t.png",
                                       {{"first", "one"}, {"second", "two \xC3\xA9"}});
  ASSERT_TRUE(saved.ok) << saved.error;
  // Binary mode keeps the PNG bytes unchanged for the chunk search.
  std::ifstream in(saved.file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ImageText::FindPngText(bytes, "first"), "one");
  // The two bytes after the space are one UTF-8 character, which must come back byte for byte.
  EXPECT_EQ(ImageText::FindPngText(bytes, "second"), "two \xC3\xA9");
  EXPECT_EQ(ImageText::FindPngText(bytes, "third"), std::nullopt);
  ImageData back;
  // Decoding the same file shows that the added chunks leave it a readable picture.
  ASSERT_TRUE(ImageCodec::Decode(saved.file, back));
  EXPECT_EQ(back.width, 5);
  // PNG requires a text keyword of at least one byte, so the empty one can't be stored.
  EXPECT_FALSE(gallery.SaveImage(ImageData(5, 4, Color::White()), "Album", "u.png", {{"", "no keyword"}}).ok)
      << "a chunk that cannot be written is a failed save, not a copy without it";
}

TEST_F(GalleryFolder, AFailureIsReportedAtOnce) {
  fs::create_directories(dir);
  // A regular file sits where the gallery's root folder should be, so no album folder can be
  // created beneath it. The temporary stream closes at the end of this statement, before the
  // gallery uses the path.
  std::ofstream(dir / "taken") << "a file, not a folder";
  LocalGallery gallery(dir / "taken");
  const auto result = gallery.SaveImage(ImageData(4, 4, Color::White()), "Album", "x.png");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(gallery.SaveImage(ImageData(), "Album", "x.png").ok) << "no picture";
}

}  // namespace
