#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

// A speech bubble that types its text while its voice clip plays, so that the last letter shows
// about kLeadOut seconds before the clip ends. The pace counts the text in UTF-16 units, the unit
// the lines' timing was written for, but every step appends a whole character: a surrogate pair or
// a multi-byte UTF-8 sequence never shows by halves.
//
// The voice goes through the bubble's own audio source, not the game's sound player, so the
// player's sound switch does not silence it.
//
// An empty text shows nothing and still plays the clip.
//
// Template properties: "_descriptText" (node with a Text), "_audioSource" (node with an
// AudioSource; without it the bubble uses or adds one on its own node).
class BoxChat : public engine::Component {
 public:
  static constexpr double kLeadOut = 0.9;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  // Clears the bubble, stops any typing under way and types `content` while `audio` plays.
  void SetTextEffect(const std::string& content, std::shared_ptr<engine::AudioClip> audio);

  // Seconds between letters for a clip of `clipLength` seconds and a text of `units` UTF-16
  // units; zero or less types one letter a frame.
  static double LetterDelay(double clipLength, int units);
  // UTF-16 units of a UTF-8 text (a malformed byte counts as one).
  static int Utf16Length(std::string_view utf8);

  const std::string& Shown() const;
  bool IsTyping() const { return static_cast<bool>(_effect); }
  engine::Text* DescriptText() const { return _descriptText.Get(); }
  engine::AudioSource* Source() const { return _audioSource.Get(); }

 private:
  // One character of the content: its UTF-8 bytes and its width in UTF-16 units.
  struct Glyph {
    std::string bytes;
    int units = 1;
  };
  static std::vector<Glyph> Split(std::string_view utf8);
  engine::Routine TextEffect(std::vector<Glyph> glyphs, double delay);

  engine::Ref<engine::Text> _descriptText;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::RoutineHandle _effect;
};
