#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class Sprite;
class Template;
class Text;
}  // namespace engine

// One row of the live audience: a comment, a number from 95 to 600 and one to three different
// emoji. Rows are pooled and reused, so a row clears the icons of its last comment first.
//
// Template properties: "_commentText", "_scoreText" (nodes with a Text), "_icons" (the icons'
// parent), "_icon_Pref" (an icon template with an Image on its root).
class CommentFrame : public engine::Component {
 public:
  static constexpr int kMinScore = 95;
  static constexpr int kMaxScore = 600;
  static constexpr int kMaxIcons = 3;

  engine::Ref<engine::Text> _commentText;
  engine::Ref<engine::Text> _scoreText;
  engine::Ref<engine::Node> _icons;
  std::shared_ptr<engine::Template> _icon_Pref;

  void Configure(engine::TemplateReader& reader) override;

  // Fills the row with `cmt`, a fresh number and fresh icons from the data store's emoji.
  void SetInfoCommentFrame(const std::string& cmt);
  // As above with the emoji pictures given; tests and the store's wrapper share it.
  void SetInfoCommentFrame(const std::string& cmt, const std::vector<std::shared_ptr<engine::Sprite>>& emoji);

  // The pictures of the icons shown now, in order.
  std::vector<std::shared_ptr<engine::Sprite>> IconSprites() const;

 private:
  std::vector<int> _listIconIndex;
};
