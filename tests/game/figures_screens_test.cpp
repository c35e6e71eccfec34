// Pictures of the figures as DollController and PrinceController show them in the running game,
// written to the build folder for people to look at: the designer dolls in their default outfits
// and in the dirty dress, every doll animation, the prince's four looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "game/data/DataController.h"
#include "game/figures/DollController.h"
#include "game/figures/PrinceController.h"
#include "support/game/ContactSheet.h"
#include "support/game/GameHarness.h"

using namespace engine;

namespace {

class Page : public ContactSheet {
 public:
  explicit Page(GameHarness& game) : ContactSheet(game, "FiguresPage") {}

  template <typename Controller>
  Controller* Add(const char* skeleton, Vec2 feet, float scale) {
    SkeletonGraphic* g = AddFigure(skeleton, feet, scale);
    return g ? g->GetNode()->AddComponent<Controller>() : nullptr;
  }
  DollController* Doll(Vec2 feet, float scale) { return Add<DollController>("Figures/Doll/Doll", feet, scale); }
  static void Hold(SkeletonGraphic* g, float time) { ContactSheet::Hold(*g, time); }
};

std::vector<std::string> DesignerLooks() {
  std::vector<std::string> looks;
  for (auto& d : DataController::Instance()->GetDefaultData().ListDefaultDollData) looks.push_back(d.DefaultSkin);
  return looks;
}

TEST(FiguresScreens, WritesTheFigurePages) {
  HarnessOptions options;
  options.width = 540;  // small enough to keep in the docs
  options.height = 960;
  GameHarness game(options);
  ASSERT_TRUE(game.Start());
  game.AdvanceFrames(2);
  const std::vector<std::string> looks = DesignerLooks();
  ASSERT_FALSE(looks.empty());
  const int n = static_cast<int>(looks.size());
  auto column = [n](int i) { return n > 1 ? -270.0f + 540.0f * i / (n - 1) : 0.0f; };

  {  // default outfits above, the dirty dress with the dirty faces below
    Page page(game);
    const Configs::DIRTY_SKIN_STATE dirt[] = {Configs::DIRTY_SKIN_STATE::WHITE, Configs::DIRTY_SKIN_STATE::BLACK,
                                              Configs::DIRTY_SKIN_STATE::UGLY_FACE,
                                              Configs::DIRTY_SKIN_STATE::UGLY_FACE};
    for (int i = 0; i < n; ++i) {
      DollController* clean = page.Doll({column(i), 60}, 0.4f);
      clean->SetDollData(DataController::ConvertStringToListSkinData(looks[static_cast<size_t>(i)]));
      Page::Hold(clean->Figure(), 0);
      DollController* dirty = page.Doll({column(i), -600}, 0.4f);
      dirty->SetDollData(DataController::ConvertStringToListSkinData(looks[static_cast<size_t>(i)]));
      dirty->WearDirtyDress();
      dirty->ShowDirtySkin(dirt[i % 4]);
      Page::Hold(dirty->Figure(), 0);
    }
    page.Write("figures_designer_dolls.png");
  }
  {  // the three dirty faces close up
    Page page(game);
    const Configs::DIRTY_SKIN_STATE dirt[] = {Configs::DIRTY_SKIN_STATE::WHITE, Configs::DIRTY_SKIN_STATE::BLACK,
                                              Configs::DIRTY_SKIN_STATE::UGLY_FACE};
    for (int i = 0; i < 3; ++i) {
      DollController* doll = page.Doll({-240.0f + 240 * i, -1000}, 1.2f);
      doll->SetDollData(DataController::ConvertStringToListSkinData(looks[0]));
      doll->WearDirtyDress();
      doll->ShowDirtySkin(dirt[i]);
      Page::Hold(doll->Figure(), 0);
    }
    page.Write("figures_dirty_faces.png");
  }
  {  // every animation: one-shots on their held last frame, the cheerful ones mid-way
    Page page(game);
    using A = Configs::DOLL_ANIM_STATE;
    const std::pair<A, float> poses[] = {{A::IDLE, 1.0f}, {A::ANIM_1, 0.8f}, {A::ANIM_2, 0.6f}, {A::HOLD_HAND, 3},
                                         {A::SAD, 3},     {A::POSE_1, 3},    {A::POSE_2, 3},    {A::POSE_3, 3}};
    for (int i = 0; i < 8; ++i) {
      DollController* doll = page.Doll({-270.0f + 180 * (i % 4), i < 4 ? 120.0f : -560.0f}, 0.42f);
      doll->SetDollData(DataController::ConvertStringToListSkinData(looks[static_cast<size_t>(i % n)]));
      doll->ChangeAnimPose(poses[i].first);
      Page::Hold(doll->Figure(), poses[i].second);
    }
    page.Write("figures_doll_poses.png");
  }
  {  // the prince's four looks, standing, then each in one of his animations
    Page page(game);
    using PA = Configs::PRINCE_ANIM;
    const std::pair<PA, float> anims[] = {{PA::IDLE, 3}, {PA::THINKING, 3}, {PA::CHOOSE, 3}, {PA::REJECT, 0.4f}};
    for (int i = 0; i < 4; ++i) {
      auto* look = page.Add<PrinceController>("Figures/Prince/Prince", {-270.0f + 180 * i, 110}, 0.5f);
      look->SetSkin(i);
      Page::Hold(look->Figure(), 0);
      auto* acting = page.Add<PrinceController>("Figures/Prince/Prince", {-270.0f + 180 * i, -580}, 0.5f);
      acting->SetSkin(i);
      acting->ChangeAnim(anims[i].first);
      Page::Hold(acting->Figure(), anims[i].second);
    }
    page.Write("figures_prince_looks.png");
  }
}

}  // namespace
