#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Rendered text, white on transparent, so one picture serves every colour (the vertex colour
// tints it). Keyed by string, font, pixel size, wrap width and line alignment; the least recently
// used pictures go when the cache is full. Fonts stay open per (file, size). Main thread only.
class TextCache {
 public:
  struct Key {
    std::string text;
    std::string font;  // file path
    int pixelSize = 0;
    int wrapPixels = 0;  // 0: lines break only at '\n'
    int align = 0;       // 0 left, 1 centre, 2 right, for wrapped lines
    auto Tie() const { return std::tie(text, font, pixelSize, wrapPixels, align); }
    bool operator<(const Key& o) const { return Tie() < o.Tie(); }
  };

  static TextCache& Instance();
  ~TextCache();

  // Null for empty text or when the font cannot be opened (logged once per font).
  std::shared_ptr<Sprite> Get(const Key& key);
  // Height of one line in pixels at this size (0 without the font).
  int LineHeight(const std::string& font, int pixelSize);
  // Width in pixels of one unwrapped line of UTF-8 text (0 without the font).
  int Width(const std::string& font, int pixelSize, const std::string& text);
  // The default font: the game's copy under Resources/Fonts, else the system's.
  static std::filesystem::path DefaultFont();

  size_t Size() const { return entries_.size(); }
  size_t Hits() const { return hits_; }
  size_t Misses() const { return misses_; }
  void Clear();
  static constexpr size_t kCapacity = 512;

 private:
  TextCache() = default;
  TTF_Font* Font(const std::string& path, int pixelSize);

  struct Entry {
    std::shared_ptr<Sprite> sprite;
    uint64_t lastUse = 0;
  };
  std::map<Key, Entry> entries_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, bool> failedFonts_;
  uint64_t clock_ = 0;
  size_t hits_ = 0, misses_ = 0;
  bool ttfUp_ = false;
};

}  // namespace engine
