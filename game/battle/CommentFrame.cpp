/*
 * Fills an audience row with a comment, a random number and a random set of icons. The short
 * overload collects the pictures from the data store and passes them to the full one, which does
 * the work. Pictures are drawn by index from a list that shrinks with each draw, so none is picked
 * twice.
 */
#include "game/battle/CommentFrame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(CommentFrame)

void CommentFrame::Configure(TemplateReader& reader) {
  reader.Bind("_commentText", _commentText);
  reader.Bind("_scoreText", _scoreText);
  reader.Bind("_icons", _icons);
  reader.Read("_icon_Pref", _icon_Pref);
}

void CommentFrame::SetInfoCommentFrame(const std::string& cmt) {
  std::vector<std::shared_ptr<Sprite>> emoji;
  // Without a data store the list stays empty and the row gets its text and number but no icons.
  if (DataController* data = FindManager<DataController>()) {
    for (size_t i = 0; i < data->_listEmojiIcon.size(); ++i) emoji.push_back(data->EmojiIcon(static_cast<int>(i)));
  }
  SetInfoCommentFrame(cmt, emoji);
}

void CommentFrame::SetInfoCommentFrame(const std::string& cmt, const std::vector<std::shared_ptr<Sprite>>& emoji) {
  // Destroyed at once: a pooled row is refilled in the same frame it is taken.
  if (_icons) Utils::ClearItems(_icons.Get());
  _listIconIndex.clear();
  for (size_t i = 0; i < emoji.size(); ++i) _listIconIndex.push_back(static_cast<int>(i));

  // The upper bound of Range is exclusive, so the + 1 lets both three icons and a score of 600
  // come up.
  const int count = Random::Range(1, kMaxIcons + 1);
  const int score = Random::Range(kMinScore, kMaxScore + 1);
  if (_commentText) _commentText->text = cmt;
  if (_scoreText) _scoreText->text = std::to_string(score);

  if (!_icons || !_icon_Pref) return;
  // Fewer pictures than icons: each picture once, the row just has fewer icons.
  for (int k = 0; k < count && !_listIconIndex.empty(); ++k) {
    Image* icon = InstantiateAs<Image>(*_icon_Pref, _icons.Get(), false);
    if (!icon) return;
    const int at = Random::Range(0, static_cast<int>(_listIconIndex.size()));
    icon->sprite = emoji[static_cast<size_t>(_listIconIndex[static_cast<size_t>(at)])];
    // Taking the index out prevents a repeat: from {0, 1, 2}, a draw at position 1 uses picture 1
    // and leaves {0, 2}.
    _listIconIndex.erase(_listIconIndex.begin() + at);
  }
}

std::vector<std::shared_ptr<Sprite>> CommentFrame::IconSprites() const {
  std::vector<std::shared_ptr<Sprite>> out;
  if (!_icons) return out;
  for (const auto& child : _icons->Children()) {
    // A child without an Image is skipped, so the result can be shorter than the child list.
    if (auto* image = child->GetComponent<Image>()) out.push_back(image->sprite);
  }
  return out;
}
