#pragma once
// The dress-up screen from its template on a 720 x 1280 canvas, over the shipped designer data,
// with the ad managers on the local ad services (rewarded fill scripted per test) and analytics
// held, so every event the gameplay logs can be read back by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/data/DataJson.h"
#include "game/figures/DollController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/NextPrevStepBtn.h"
#include "game/gameplay/Progress.h"
#include "game/gameplay/StepCompleted.h"
#include "game/ui/Toast.h"
#include "game/ui/UIManager.h"
#include "support/game/AdsSupport.h"

namespace gameplay_test {

using P = Configs::PROGRESS_TYPE;

inline std::string ShippedDesignerText() {
  std::ifstream in(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources/DefaultData/DefaultDollData.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GameplayTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    savedRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources");
    engine::SkeletonData::ClearCache();
    engine::Screen::Set(720, 1280);
    engine::Input::Reset();
    engine::EventSystem::Reset();
  }
  void TearDown() override {
    engine::Screen::Set(450, 800);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    AdsFixture::TearDown();
    engine::SkeletonData::ClearCache();
    engine::Resources::SetRoot(savedRoot_);
  }

  // The store, the managers and the screen; `designer` replaces the shipped designer data.
  void Build(double fillRate = 1, std::string designer = ShippedDesignerText()) {
    data = engine::Node::Create("DataController")->AddComponent<DataController>();
    data->StartUp(dir / "player", "1.0", designer);
    data->_smallBlinkEffect = engine::Resources::LoadTemplate("Effects/BlinkSmall");
    data->_largeBlinkEffect = engine::Resources::LoadTemplate("Effects/BlinkLarge");
    data->_shuffleEffect = engine::Resources::LoadTemplate("Effects/ShuffleEffect");
    Setup({}, {{"mediation", {{"fillRate", fillRate}}}, {"analytics", {{"checkLatency", 1e6}}}});
    canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1;
    canvas->AddComponent<engine::Canvas>()->Layout();
    auto ui = engine::Template::FromJson(
        {{"name", "UIManager"},
         {"anchorMin", {0, 0}},
         {"anchorMax", {1, 1}},
         {"size", {0, 0}},
         {"components", {{{"type", "UIManager"}, {"_toast", "UI/Toast/Toast"}, {"_curtain", "Curtain"}}}},
         {"children",
          {{{"name", "Curtain"},
            {"active", false},
            {"size", {720, 1280}},
            {"components", {{{"type", "SkeletonGraphic"}, {"skeleton", "UI/Curtain/Curtain"}}}}}}}},
        "test/UIManager");
    uiManager = engine::InstantiateAs<UIManager>(*ui, canvas);
    // The screen is the controller's template; the managers then find it as the one controller.
    ASSERT_NE(engine::InstantiateAs<GameController>(*engine::Resources::LoadTemplate("UI/GamePlay/GamePlay"), canvas),
              nullptr);
    AddManagers();
    mediation->InitializeMediation();
    Step(2);
  }
  // A player who already went past the face-wash scene of doll 0, at `step`.
  // A dressing step past the first resumes only for an outfit changed up to there; the earring,
  // the last step, is changed for that.
  void StartAt(P step, int doll = 0, bool keepOutfit = false) {
    if (!keepOutfit && step > P::EYES && step < P::BACK_GROUND &&
        data->CheckMaxProgressHasChangeItem() < static_cast<int>(step)) {
      UserData::SetCurrentDollIndex(doll);
      std::string code = UserData::CurrentDollSkinData();
      const auto earrings = data->GetDefaultCatalogueData(data->FakeData(doll).DefaultDollId).EarringData;
      const size_t at = static_cast<size_t>(Configs::ITEM_TYPE::EARRING) * 2;
      for (const auto& e : earrings) {
        const std::string number = e.ItemName.substr(e.ItemName.size() - 2);
        if (number != code.substr(at, 2)) {
          code.replace(at, 2, number);
          break;
        }
      }
      UserData::SetCurrentDollSkinData(code);
    }
    UserData::SetIsSkipHome(false);
    UserData::SetCurrentDollIndex(doll);
    UserData::SetDollStartCount(doll);
    UserData::SetCurrentProgress(step);
    game->SetUpGamePlay();
    StepSeconds(1);
  }
  std::vector<std::string> Events() const { return firebase->HeldEventNames(); }
  std::vector<std::string> Attribution() const {
    std::vector<std::string> out;
    for (auto& l : InfoLines("af_sendEvent ")) out.push_back(l.substr(l.find("af_sendEvent ") + 13));
    return out;
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (Toast* t : canvas->GetComponentsInChildren<Toast>()) out.push_back(t->_text ? t->_text->text : "");
    return out;
  }
  Item* Tile(const std::string& name) const {
    for (auto& t : game->CurrentItems())
      if (t && t->GetItemName() == name) return t.Get();
    return nullptr;
  }
  std::string Slot(Configs::ITEM_TYPE type) const {
    return UserData::CurrentDollSkinData().substr(static_cast<size_t>(type) * 2, 2);
  }

  DataController* data = nullptr;
  engine::Node* canvas = nullptr;
  UIManager* uiManager = nullptr;

 private:
  std::filesystem::path savedRoot_;
};

}  // namespace gameplay_test
