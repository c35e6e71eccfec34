/*
 * Saves a picture as a PNG file in an album folder and finds the user's pictures folder. SaveImage
 * turns the album and file names into single path components with SafeName, picks a name, encodes
 * the image, adds the texts and writes the file last, so a failure before that leaves no picture
 * file behind. UserPicturesFolder reads user-dirs.dirs and leaves its parsing to
 * PicturesFromUserDirs.
 */
#include "services/gallery/LocalGallery.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/render/ImageCodec.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageText.h"
#include "engine/storage/AtomicFile.h"

namespace services {
namespace fs = std::filesystem;

namespace {

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

LocalGallery::LocalGallery(fs::path picturesFolder) : picturesFolder_(std::move(picturesFolder)) {}

fs::path LocalGallery::PicturesFromUserDirs(const std::string& text, const fs::path& home) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::string key = "XDG_PICTURES_DIR=";
    const size_t at = line.find_first_not_of(" \t");
    // The key must be the first text on the line after blanks, so a line commented out with # is
    // passed over.
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    std::string value = line.substr(at + key.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home /home/u, "$HOME/Images" becomes /home/u/Images; without a home the variable cannot
    // be resolved and the result is empty.
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return {};
      value = home.string() + value.substr(5);
    }
    // Normalising and dropping trailing slashes makes the two paths comparable: "/home/u/" and
    // "/home/u/." both become /home/u, which is then recognised as the home folder itself.
    std::string folder = fs::path(value).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string homeText = home.lexically_normal().string();
    while (homeText.size() > 1 && homeText.back() == '/') homeText.pop_back();
    // "$HOME/" alone means the desktop keeps no pictures folder of its own.
    if (!fs::path(folder).is_absolute() || folder == homeText) return {};
    return folder;
  }
  return {};
}

fs::path LocalGallery::UserPicturesFolder() {
  const fs::path home = HomeFolder();
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
    config = xdg;
  else if (!home.empty())
    config = home / ".config";
  if (!config.empty()) {
    std::ifstream in(config / "user-dirs.dirs");
    std::stringstream text;
    text << in.rdbuf();
    fs::path folder = PicturesFromUserDirs(text.str(), home);
    if (!folder.empty()) return folder;
  }
  return home.empty() ? fs::path("Pictures") : home / "Pictures";
}

std::string LocalGallery::SafeName(const std::string& name, const std::string& fallback) {
  std::string s = name;
  // Searching again from the start catches a placeholder formed by an erase: "{{0}0}" becomes
  // "{0}" and then nothing. This must run before the next loop, which turns braces into
  // underscores.
  for (size_t at; (at = s.find("{0}")) != std::string::npos;) s.erase(at, 3);
  for (char& c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|{}").find(c) != std::string_view::npos) c = '_';
  }
  // This also keeps ".." from naming the parent folder.
  if (s.find_first_not_of(". ") == std::string::npos) return fallback;
  return s;
}

GallerySaveResult LocalGallery::SaveImage(const engine::ImageData& image, const std::string& album,
                                          const std::string& fileName, const std::vector<PictureText>& texts) {
  GallerySaveResult result;
  if (image.Empty()) {
    result.error = "no picture to save";
    return result;
  }
  const fs::path folder = picturesFolder_ / SafeName(album, "Captures");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    result.error = "cannot make " + folder.string() + ": " + ec.message();
    return result;
  }
  std::string stem = SafeName(fileName, "Capture");
  // A given extension is removed so that the number goes before it: a taken "Shot.png" becomes
  // "Shot-2.png", not "Shot.png-2.png".
  if (EndsWith(stem, ".png")) stem.resize(stem.size() - 4);
  fs::path file = folder / (stem + ".png");
  for (int n = 2; fs::exists(file, ec) && n < 10000; ++n) file = folder / (stem + "-" + std::to_string(n) + ".png");
  std::string bytes = engine::ImageCodec::EncodePngToMemory(image);
  if (bytes.empty()) {
    result.error = "cannot encode the picture";
    return result;
  }
  // Each text is added to the result of the previous one, so the picture ends up with them all; an
  // empty result ends the save before the file is written.
  for (const PictureText& t : texts) {
    bytes = engine::ImageText::AddPngText(bytes, t.keyword, t.text);
    if (bytes.empty()) {
      result.error = "cannot carry the text \"" + t.keyword + "\"";
      return result;
    }
  }
  const engine::WriteResult written = engine::AtomicFile::Write(file, bytes, false);
  if (!written.ok) {
    result.error = written.error;
    return result;
  }
  result.ok = true;
  result.file = file;
  return result;
}

}  // namespace services
