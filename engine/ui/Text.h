#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// UTF-8 text in the game's rounded font, drawn from the text cache and tinted by `color`. It is
// rendered at the screen's pixel size, so it stays sharp at any canvas scale. Once a layout has
// measured it, a change to its string, font, size or wrapping lays the canvas out again.
class Text : public Graphic, public LayoutSource {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // canvas units
  std::string font;     // a resource path such as "Fonts/Comfortaa-Regular"; empty: the default
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // break lines at the rectangle's width

  // Every label's size is multiplied by this (the player's larger text); above 1 every label
  // wraps, so a line that grew past its box breaks instead of running out of it.
  static void SetSizeScale(float scale);
  static float SizeScale() { return sizeScale_; }
  // The size and wrapping the label is drawn with under the current scale.
  float ShownSize() const { return fontSize * sizeScale_; }
  bool Wraps() const { return wrap || sizeScale_ > 1; }

  void Configure(TemplateReader& reader) override;
  void Draw(DrawContext& ctx) override;
  // Width of the unwrapped text; height of the text wrapped at the current width.
  Vec2 PreferredSize() const override;
  // Width of `s` as one line in this text's font and size, canvas units.
  float MeasureWidth(const std::string& s) const;
  // The font file for `font`, looked up once per name.
  const std::string& FontPath() const;
  bool TakeLayoutInputs() override;

 private:
  static inline float sizeScale_ = 1;
  mutable std::string resolvedFor_ = "\x01";  // the `font` value resolvedPath_ belongs to
  mutable std::string resolvedPath_;
  // What the layout last measured.
  std::string seenText_, seenFont_;
  float seenSize_ = 0;
  bool seenWrap_ = false;
  TextAnchor seenAlignment_ = TextAnchor::MiddleCenter;
};

}  // namespace engine
