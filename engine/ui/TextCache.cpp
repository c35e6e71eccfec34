/*
 * Renders strings to sprites through SDL_ttf and keeps them for reuse. Get looks the key up first;
 * on a miss it takes an open font from Font, renders and converts the text, and stores the sprite.
 * LineHeight and Width share the open fonts but store no picture. clock_ counts lookups rather
 * than time, and an entry's lastUse is its value at the latest request, which decides what is
 * evicted.
 */
#include "engine/ui/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

TextCache& TextCache::Instance() {
  static TextCache cache;
  return cache;
}

TextCache::~TextCache() {
  entries_.clear();
  // Fonts are closed before TTF_Quit, which shuts down the library they belong to.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfUp_) TTF_Quit();
}

void TextCache::Clear() {
  // Fonts and the record of failed ones stay. A sprite still held by a caller lives on through its
  // shared_ptr.
  entries_.clear();
  hits_ = misses_ = 0;
}

std::filesystem::path TextCache::DefaultFont() {
  std::error_code ec;
  auto shipped = Resources::Root() / "Fonts" / "Comfortaa-Bold.ttf";
  if (std::filesystem::exists(shipped, ec)) return shipped;
  return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
}

TTF_Font* TextCache::Font(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Failures are recorded by path alone, so one failed size also rules out the sizes not yet open.
  if (failedFonts_.count(path)) return nullptr;
  if (!ttfUp_) {
    if (TTF_Init() != 0) {
      Log::Error("text: TTF_Init failed: ", TTF_GetError());
      failedFonts_[path] = true;
      return nullptr;
    }
    ttfUp_ = true;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    Log::Error("text: cannot open font ", path, ": ", TTF_GetError());
    failedFonts_[path] = true;
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

int TextCache::LineHeight(const std::string& font, int pixelSize) {
  TTF_Font* f = Font(font, pixelSize);
  return f ? TTF_FontLineSkip(f) : 0;
}

int TextCache::Width(const std::string& font, int pixelSize, const std::string& text) {
  if (text.empty()) return 0;
  TTF_Font* f = Font(font, pixelSize);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::shared_ptr<Sprite> TextCache::Get(const Key& key) {
  if (key.text.empty() || key.pixelSize <= 0) return nullptr;
  ++clock_;
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUse = clock_;
    ++hits_;
    return it->second.sprite;
  }
  ++misses_;
  TTF_Font* font = Font(key.font, key.pixelSize);
  if (!font) return nullptr;
  static const int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  // Alignment is a setting of the open font, which is shared between keys, so it is set again
  // before each render.
  TTF_SetFontWrappedAlign(font, kAlign[std::clamp(key.align, 0, 2)]);
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(0, key.wrapPixels)));
  if (!raw) {
    Log::Warning("text: cannot render \"", key.text, "\": ", TTF_GetError());
    return nullptr;
  }
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(raw, SDL_FreeSurface);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return nullptr;
  ImageData image(rgba->w, rgba->h);
  // Copied row by row, since the surface's pitch can be larger than width * 4.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.PixelAt(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  std::shared_ptr<Sprite> sprite = Sprite::FromImage(std::move(image));
  // Evicting before the insert keeps the map within kCapacity. The search is linear but runs only
  // on a miss with a full cache.
  if (entries_.size() >= kCapacity) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
    entries_.erase(oldest);
  }
  entries_[key] = {sprite, clock_};
  return sprite;
}

}  // namespace engine
