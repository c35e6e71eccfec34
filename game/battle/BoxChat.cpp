/*
 * Types a line into a text one character at a time while its clip plays. SetTextEffect cuts the
 * content into whole characters with Split, works out the pace with LetterDelay and hands both to
 * the TextEffect routine. The routine's handle is kept so that a new line can stop the old one.
 */
#include "game/battle/BoxChat.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(BoxChat)

namespace {

const std::string kEmpty;
const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD, in place of a malformed byte

// Length of the UTF-8 sequence starting at `i` and its code point, or 0 when malformed.
int SequenceAt(std::string_view s, size_t i, char32_t& cp) {
  auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text is malformed too.
  if (len == 0 || i + len > s.size()) return 0;
  cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest code point each length may carry, indexed by length. The bytes C0 80 decode to 0,
  // below the 0x80 needed for two bytes, so they are rejected.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

void BoxChat::Configure(TemplateReader& reader) {
  reader.Bind("_descriptText", _descriptText);
  reader.Bind("_audioSource", _audioSource);
}

void BoxChat::Awake() {
  if (!_descriptText) _descriptText = node().GetComponentInChildren<Text>(true);
  if (!_audioSource) {
    AudioSource* source = GetComponent<AudioSource>();
    _audioSource = source ? source : node().AddComponent<AudioSource>();
  }
}

std::vector<BoxChat::Glyph> BoxChat::Split(std::string_view utf8) {
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    int len = SequenceAt(utf8, i, cp);
    if (len == 0) {
      glyphs.push_back({kReplacement, 1});
      // Skipping a single byte lets decoding pick up again at the next good character: 'a', a
      // stray FF and 'b' give three glyphs.
      ++i;
      continue;
    }
    glyphs.push_back({std::string(utf8.substr(i, len)), cp >= 0x10000 ? 2 : 1});
    i += len;
  }
  return glyphs;
}

int BoxChat::Utf16Length(std::string_view utf8) {
  int units = 0;
  for (const Glyph& g : Split(utf8)) units += g.units;
  return units;
}

double BoxChat::LetterDelay(double clipLength, int units) {
  if (units <= 0) return 0;
  // A clip of 2.9 s and 10 units give (2.9 - 0.9) / 10 = 0.2 s. TextEffect waits once per glyph,
  // not per unit, so text with surrogate pairs finishes a little earlier.
  return (clipLength - kLeadOut) / units;
}

const std::string& BoxChat::Shown() const { return _descriptText ? _descriptText->text : kEmpty; }

void BoxChat::SetTextEffect(const std::string& content, std::shared_ptr<AudioClip> audio) {
  if (_descriptText) _descriptText->text.clear();
  // Two routines left running would mix their letters in the same text.
  if (_effect) StopRoutine(_effect);
  _effect = {};
  std::vector<Glyph> glyphs = Split(content);
  if (!glyphs.empty()) {
    int units = 0;
    for (const Glyph& g : glyphs) units += g.units;
    // Without a clip the delay comes out negative, which types a letter a frame.
    double length = audio ? audio->Length() : 0.0;
    _effect = StartRoutine(TextEffect(std::move(glyphs), LetterDelay(length, units)));
  }
  if (_audioSource) {
    _audioSource->SetClip(std::move(audio));
    if (_audioSource->clip())
      _audioSource->Play();
    else
      _audioSource->Stop();
  }
}

Routine BoxChat::TextEffect(std::vector<Glyph> glyphs, double delay) {
  // A wait of zero or less still lasts a frame, so a short clip types a letter a frame.
  for (const Glyph& glyph : glyphs) {
    co_await Wait(delay);
    // The text may have been destroyed during the wait.
    if (!_descriptText) co_return;
    _descriptText->text += glyph.bytes;
  }
}
