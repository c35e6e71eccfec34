#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Image.h"
#include "support/game/GameHarness.h"

// A cream page over the whole canvas of a running game, for the pictures that tests write for
// people to look at (contact sheets of figures and items).
class ContactSheet {
 public:
  ContactSheet(GameHarness& game, const char* name) : game_(game) {
    engine::Node* canvas = game.Find("GameManager/Canvas");
    EXPECT_NE(canvas, nullptr);
    root_ = engine::Node::Create(name, canvas);
    root_->SetAsLastSibling();
    root_->SetAnchors({0, 0}, {1, 1});
    root_->SetSizeDelta({0, 0});
    auto* bg = root_->AddComponent<engine::Image>();
    bg->color = engine::Color{1, 0.973f, 0.941f, 1};
    bg->raycastTarget = false;
  }
  ~ContactSheet() { engine::DestroyImmediate(root_); }
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  engine::Node* Root() const { return root_; }

  // A figure whose feet stand at `pos` (canvas units from the centre), or none when its skeleton
  // does not load.
  engine::SkeletonGraphic* AddFigure(const char* skeleton, engine::Vec2 pos, float scale) {
    engine::Node* n = engine::Node::Create("Figure", root_);
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetAnchoredPosition(pos);
    n->SetSizeDelta({0, 0});
    n->SetLocalScale({scale, scale, 1});
    auto* g = n->AddComponent<engine::SkeletonGraphic>();
    bool loaded = g->Load(skeleton);
    EXPECT_TRUE(loaded) << skeleton;
    return loaded ? g : nullptr;
  }

  // Combines the named skins, in order, into the figure's skin.
  static void Dress(engine::SkeletonGraphic& g, const std::vector<std::string>& skins) {
    auto& data = g.skeleton()->DataPtr();
    auto skin = std::make_shared<engine::Skin>("character-combined");
    for (auto& s : skins) {
      if (const engine::Skin* part = data->FindSkin(s)) skin->AddSkin(*part);
    }
    g.skeleton()->SetSkin(skin);
    g.skeleton()->SetSlotsToSetupPose();
  }

  // Advances the figure to `time` into what it plays and holds it there while the page is drawn.
  static void Hold(engine::SkeletonGraphic& g, float time) {
    g.Step(time);
    g.state()->timeScale = 0;
  }

  void Write(const std::string& name) {
    game_.AdvanceFrames(1);
    EXPECT_TRUE(game_.Screenshot(game_.ArtifactPath(name)));
  }

 protected:
  GameHarness& game_;
  engine::Node* root_;
};
