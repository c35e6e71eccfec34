// The speech bubble: the letter pace against the voice clip, whole characters only (accents and
// surrogate pairs), a new text cutting the old one, an empty text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/battle/BoxChat.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
  return std::make_shared<AudioClip>(name, "", seconds, 22050, 1, false);
}

class BoxChatTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    silent = &Audio::UseSilent();
    Node* n = Node::Create("BoxChat");
    Node* label = Node::Create("Text", n);
    label->AddComponent<Text>();
    chat = n->AddComponent<BoxChat>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Audio::Shutdown();
  }
  SilentAudioBackend* silent = nullptr;
  BoxChat* chat = nullptr;
};

// Byte offsets where a whole character ends, the empty prefix included.
std::vector<size_t> Boundaries(const std::string& s) {
  std::vector<size_t> out{0};
  for (size_t i = 1; i <= s.size(); ++i) {
    if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  }
  return out;
}

TEST_F(BoxChatTest, TypesWholeCharactersAtTheClipsPace) {
  struct Case {
    const char* name;
    std::string text;
    int units;  // UTF-16
  };
  const Case cases[] = {
      {"ascii", "Hello!", 6},
      {"accents", "Caf\xC3\xA9 ol\xC3\xA9", 8},  // é is two bytes, one unit
      {"emoji", "Hi \xF0\x9F\x8C\xB8 you", 9},   // U+1F338 is four bytes, two units
      {"two emoji", "\xF0\x9F\x92\x96\xF0\x9F\x8C\xB8", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(BoxChat::Utf16Length(c.text), c.units);
    // A clip 0.9 s longer than six frames per unit: one character every 0.1 s.
    chat->SetTextEffect(c.text, Clip(c.name, BoxChat::kLeadOut + 0.1 * c.units));
    EXPECT_EQ(chat->Shown(), "");
    const std::vector<size_t> whole = Boundaries(c.text);
    const int glyphs = static_cast<int>(whole.size()) - 1;
    for (int frame = 1; frame <= glyphs * 6 + 12; ++frame) {
      Frames(1);
      const std::string& shown = chat->Shown();
      ASSERT_EQ(c.text.compare(0, shown.size(), shown), 0) << "frame " << frame;
      ASSERT_LT(std::find(whole.begin(), whole.end(), shown.size()) - whole.begin(), static_cast<long>(whole.size()))
          << "half a character at frame " << frame;
      // The k-th character lands on frame 6k, no sooner and no later.
      const size_t expected = whole[std::min(frame / 6, glyphs)];
      ASSERT_EQ(shown.size(), expected) << "frame " << frame;
    }
    EXPECT_EQ(chat->Shown(), c.text);
    EXPECT_FALSE(chat->IsTyping());
  }
}

TEST_F(BoxChatTest, AClipShorterThanTheLeadOutTypesOneCharacterAFrame) {
  for (double length : {0.0, 0.5, 0.9}) {
    SCOPED_TRACE(length);
    chat->SetTextEffect(
        "ab\xF0\x9F\x8C\xB8"
        "c",
        Clip("short", length));
    for (const char* expected : {"a", "ab", "ab\xF0\x9F\x8C\xB8",
                                 "ab\xF0\x9F\x8C\xB8"
                                 "c"}) {
      Frames(1);
      EXPECT_EQ(chat->Shown(), expected);
    }
  }
  // No clip at all types the same way and plays nothing.
  silent->ClearHistory();
  chat->SetTextEffect("ok", nullptr);
  Frames(2);
  EXPECT_EQ(chat->Shown(), "ok");
  EXPECT_TRUE(silent->History().empty());
}

TEST_F(BoxChatTest, ANewTextWhileTypingStartsAgainFromEmpty) {
  chat->SetTextEffect("abcdef", Clip("first", 1.5));  // 0.1 s a letter
  Frames(18);
  ASSERT_EQ(chat->Shown(), "abc");
  chat->SetTextEffect("xyz", Clip("second", 1.2));  // 0.1 s a letter
  EXPECT_EQ(chat->Shown(), "");
  Frames(5);
  EXPECT_EQ(chat->Shown(), "");
  Frames(1);
  EXPECT_EQ(chat->Shown(), "x");
  Frames(60);
  EXPECT_EQ(chat->Shown(), "xyz");

  // The bubble's own source now plays the second clip only.
  ASSERT_EQ(silent->History().size(), 2u);
  EXPECT_TRUE(silent->History()[0].stopped);
  EXPECT_EQ(silent->History()[1].clip, "second");
  EXPECT_EQ(chat->Source()->clip()->Name(), "second");
  EXPECT_EQ(chat->Source()->GetNode(), chat->GetNode());
}

TEST_F(BoxChatTest, AnEmptyTextShowsNothingAndStillPlaysTheClip) {
  chat->SetTextEffect("abc", Clip("first", 1.2));
  Frames(7);
  ASSERT_EQ(chat->Shown(), "a");
  chat->SetTextEffect("", Clip("sigh", 0.6));
  Frames(120);
  EXPECT_EQ(chat->Shown(), "");
  EXPECT_FALSE(chat->IsTyping());
  ASSERT_FALSE(silent->History().empty());
  EXPECT_EQ(silent->History().back().clip, "sigh");
}

TEST_F(BoxChatTest, AMalformedByteShowsAsOneReplacementCharacter) {
  chat->SetTextEffect(
      "a\xC3"
      "b",
      Clip("bad", 0));
  Frames(3);
  EXPECT_EQ(chat->Shown(),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
