// A first doll dressed through every step, photographed in a pose unlocked by a rewarded ad, then
// found in the album on home and saved to the gallery. Writes screenshots of the capture screen
// in each pose, the flash, the album page and the full view to the build folder.
#include "engine/core/Camera.h"
#include "game/data/DataController.h"
#include "game/facewash/CottonPad.h"
#include "game/facewash/PrinceDrama.h"
#include "game/gameplay/BGItem.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/StepCompleted.h"
#include "game/photos/AlbumItem.h"
#include "game/ui/Loading.h"
#include "support/game/PhotosSupport.h"

using namespace engine;
using namespace photos_test;
using P = Configs::PROGRESS_TYPE;
namespace fs = std::filesystem;

namespace {

const std::string kScreen = kCanvas + "GamePlay/GamePlay/";

class PhotoScenario : public PhotoGame {
 protected:
  // Taps the first free tile the doll does not wear.
  bool TapSomething(GameController& gc) {
    const std::string worn = DataController::GetCurrentSkinName(UserData::CurrentProgress());
    for (size_t i = 0; i < gc.CurrentItems().size() && i < 10; ++i) {
      Item* t = gc.CurrentItems()[i].Get();
      if (t->GetItemName() == worn || t->IsReward() || t->IsDailyReward()) continue;
      game->TapAt(game->ScreenPointOf(*t->GetNode()));
      return DataController::GetCurrentSkinName(UserData::CurrentProgress()) == t->GetItemName();
    }
    return false;
  }
  // The first run: the face wash, then an item in every step, every banner and a background.
  void DressTheFirstDoll() {
    game->AdvanceFrames(1);
    if (Loading* loading = UIManager::Instance()->_loading.Get()) loading->DoneLoading();
    GameController* gc = GameController::Instance();
    PrinceDrama* drama = nullptr;
    for (int i = 0; i < 5 * 60 && !(drama && drama->SetUpCount() > 0); ++i) {
      game->AdvanceFrames(1);
      drama = gc->_princeDrama.Get();
    }
    ASSERT_TRUE(drama);
    for (int i = 0; i < 15 * 60 && !drama->IsTutShown(); ++i) game->AdvanceFrames(1);
    const Vec3 face = Camera::Main()->WorldToScreenPoint(drama->_washPoint->Position());
    game->Drag(game->ScreenPointOf(drama->_cottonPad->node()), {face.x, face.y});
    for (int i = 0; i < 10 * 60 && !gc->IsIngame; ++i) game->AdvanceFrames(1);
    game->AdvanceSeconds(1.5);
    for (int guard = 0; guard < 20 && UserData::CurrentProgress() <= P::EARRING; ++guard) {
      WaitForAds();
      ASSERT_TRUE(TapSomething(*gc)) << int(UserData::CurrentProgress());
      game->AdvanceSeconds(1);
      ASSERT_TRUE(game->Tap(kScreen + "StepButtons/NextBtn"));
      game->AdvanceSeconds(1.2);
      WaitForAds();
      if (gc->_stepCompleted->IsUp()) {
        ASSERT_TRUE(game->Tap(kScreen + "StepCompleted/Continue"));
        game->AdvanceSeconds(1);
      }
    }
    ASSERT_EQ(UserData::CurrentProgress(), P::BACK_GROUND);
    WaitForAds();
    auto tiles = gc->_bgContent->GetComponentsInChildren<BGItem>();
    ASSERT_GE(tiles.size(), 3u);
    game->TapAt(game->ScreenPointOf(*tiles[2]->GetNode()));
    game->AdvanceSeconds(1);
    ASSERT_TRUE(game->Tap(kScreen + "StepButtons/NextBtn"));
    game->AdvanceSeconds(1.5);
    ASSERT_EQ(UserData::CurrentProgress(), P::CAMERA);
  }
};

TEST_F(PhotoScenario, DressedDollPosesForAPhotoThatTheAlbumSavesToTheGallery) {
  Begin();
  ASSERT_NO_FATAL_FAILURE(DressTheFirstDoll());
  GameController* gc = GameController::Instance();
  Capture* capture = gc->_capture.Get();
  ASSERT_TRUE(capture->IsShown());
  const std::string outfit = UserData::CurrentDollSkinData();
  EXPECT_FALSE(capture->IsTutShown());
  game->AdvanceSeconds(4.2);
  EXPECT_TRUE(capture->IsTutShown()) << "the hand points at the shutter after 4 s";
  EXPECT_TRUE(game->Find(kCapture + "Frame/Pose1/Ads")->ActiveSelf());
  Shot("capture_pose0");

  // The third pose first, for its picture; then the second, which takes the photo.
  for (int pose : {2, 1}) {
    ASSERT_TRUE(game->Tap(kCapture + "Frame/Pose" + std::to_string(pose)));
    WaitForAds();
    EXPECT_EQ(Selected(), pose);
    EXPECT_FALSE(game->Find(kCapture + "Frame/Pose" + std::to_string(pose) + "/Ads")->ActiveSelf());
    game->AdvanceSeconds(1);
    Shot("capture_pose" + std::to_string(pose));
  }
  auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Reward_pose"), 2);
  EXPECT_TRUE(DataController::Instance()->IsUnlockPose(Configs::POSE_INDEX::POSE_1));
  EXPECT_EQ(DollAnimation(), "Pose1");

  ASSERT_TRUE(game->Tap(kCapture + "Frame/Pose1/Selected/Shutter"));
  game->AdvanceSeconds(0.3);
  Shot("capture_flash");
  EXPECT_FALSE(game->Find(kCapture + "Frame")->ActiveSelf()) << "the interface hides for the shot";
  game->AdvanceSeconds(2.5);
  WaitForAds();

  const fs::path photo = dir / "CaptureImage" / "PomellePhoto_0.jpg";
  ASSERT_TRUE(fs::exists(photo));
  ImageData decoded;
  ASSERT_TRUE(ImageCodec::Decode(photo, decoded));
  // 450 x 800 is a tall screen with a 1280-unit canvas: the 720 x 1086 crop.
  EXPECT_EQ(decoded.width, 720);
  EXPECT_EQ(decoded.height, 1086);
  EXPECT_EQ(UserData::PhotoCount(), 1);
  EXPECT_EQ(UserData::CurrentDollIndex(), 1) << "the photo completes the doll";
  EXPECT_EQ(DataController::Instance()->FakeData(0).CurrentItemOnBody, outfit);
  EXPECT_FALSE(capture->IsShown()) << "the battle has taken over";

  gc->OnClickBackHome();
  game->AdvanceSeconds(2.5);
  ASSERT_TRUE(UIManager::Instance()->Home());
  ASSERT_TRUE(game->Tap(home_test::kHome + "Content/AlbumButton"));
  game->AdvanceSeconds(0.6);
  auto* album = dynamic_cast<Album*>(UIManager::Instance()->CurrentAlbum());
  ASSERT_TRUE(album);
  EXPECT_EQ(album->_listAvailableImage, std::vector<int>{0});
  EXPECT_EQ(album->_pageText->text, "1/1");
  Shot("album_page");
  ASSERT_TRUE(game->Tap(kAlbum + "Panel/Scroll/Grid/AlbumItem"));
  game->AdvanceSeconds(0.3);
  EXPECT_TRUE(album->_photoShow->ActiveSelf());
  Shot("album_full_view");
  ASSERT_TRUE(game->Tap(kAlbum + "PhotoShow/SaveButton"));
  game->AdvanceFrames(2);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Save Successfully"});
  std::vector<fs::path> saved;
  for (auto& e : fs::directory_iterator(dir / "Pictures" / "Pomelle Captures")) saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  ImageData copy;
  ASSERT_TRUE(ImageCodec::Decode(saved[0], copy));
  EXPECT_EQ(copy.width, 720);
  EXPECT_EQ(copy.height, 1086);

  // Six more copies of the photo, for a look at a full page and the way to the next one.
  for (int n = 1; n <= 6; ++n) fs::copy_file(photo, PhotoFiles::PathOf(n));
  UserData::SetPhotoCount(7);
  ASSERT_TRUE(game->Tap(kAlbum + "PhotoShow/Frame/CloseButton"));
  ASSERT_TRUE(game->Tap(kAlbum + "Panel/CloseButton"));
  game->AdvanceSeconds(0.6);
  ASSERT_TRUE(game->Tap(home_test::kHome + "Content/AlbumButton"));
  game->AdvanceSeconds(0.6);
  EXPECT_EQ(album->_pageText->text, "1/2");
  Shot("album_full_page");
}

}  // namespace
