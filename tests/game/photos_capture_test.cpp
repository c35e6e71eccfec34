// The capture screen in the whole game: the crop table, the free-space check with retry and
// skip, the guard against a second shot, pose choices and their per-doll unlocks, and a failed
// photo write that uses up its number.
#include <algorithm>
#include <cerrno>
#include <limits>

#include "engine/skeleton/RegionAttachment.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Canvas.h"
#include "game/core/LayoutDefaults.h"
#include "game/data/DataController.h"
#include "support/game/PhotosSupport.h"

using namespace engine;
using namespace photos_test;
using POSE = Configs::POSE_INDEX;
namespace fs = std::filesystem;

namespace {

// Checks the crop rectangle by itself, then takes photos in the running game. OpenCapture brings
// up the screen, Shoot takes a photo, and NextToCapture leads from the battle to the camera again.
// A shot moves two stored values, the photo count that numbers the files and the current doll
// index, and the tests compare these with the files on disk to tell a photo taken from one
// skipped, ignored or failed. Free space, ads and file operations are set by the tests to steer a
// shot or a pose change into its failure path.
TEST(CaptureCrop, FollowsTheScreenShapeAndTheCanvasHeight) {
  struct Case {
    Vec2 screen;
    int cw, ch;
    Rect crop;
  } cases[] = {
      {{1000, 1700}, 752, 1280, {11, 180, 730, 1100}},  // exactly 1.7 is squat
      {{1200, 1920}, 800, 1280, {35, 180, 730, 1100}},  // 1.6
      {{1000, 1701}, 720, 1224, {0, 180, 720, 1086}},   // just tall
      {{1080, 2017}, 720, 1345, {0, 180, 720, 1086}},
      {{1080, 2019}, 720, 1346, {0, 260, 720, 1086}},  // the bottom jumps by 80
      {{1080, 2340}, 720, 1560, {0, 367, 720, 1086}},  // (1560 - 1346) / 2 + 260
  };
  for (const Case& c : cases) {
    // A height over width above 1.7 counts as tall, so 1701 by 1000 takes the 720 wide crop while
    // 1700 by 1000 keeps the 730 wide one. The squat crop is centred across the canvas: (752 -
    // 730) / 2 = 11 and (800 - 730) / 2 = 35.
    const Rect r = Capture::CropRect(c.screen, c.cw, c.ch);
    EXPECT_EQ(r.x, c.crop.x) << c.screen.x << "x" << c.screen.y;
    EXPECT_EQ(r.y, c.crop.y) << c.screen.x << "x" << c.screen.y << " canvas height " << c.ch;
    EXPECT_EQ(r.width, c.crop.width);
    EXPECT_EQ(r.height, c.crop.height);
  }
}

class CaptureTest : public PhotoGame {};

// The render is the canvas at its own size, so every crop of the table lies inside it.
TEST_F(CaptureTest, ThePhotoHasTheCropsSizeOnSquatAndTallScreens) {
  // 1080 / 720 is 1.5, a squat window, and 1000 / 450 is about 2.2, a tall one, so each crop size
  // is rendered once.
  struct Case {
    int width, height;
    int photoWidth, photoHeight;
  } cases[] = {{720, 1080, 730, 1100}, {450, 1000, 720, 1086}};
  for (const Case& c : cases) {
    // Each window gets a game of its own that starts without photos, which is why the file is
    // number 0 in both rounds.
    Begin(1, c.width, c.height);
    ASSERT_TRUE(OpenCapture()) << c.width << "x" << c.height;
    Shot("capture_" + std::to_string(c.width) + "x" + std::to_string(c.height));
    const fs::path keep =
        game->ArtifactPath("photos_photo_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".jpg");
    ASSERT_NO_FATAL_FAILURE(Shoot());
    ImageData photo;
    ASSERT_TRUE(ImageCodec::Decode(PhotoFiles::PathOf(0), photo)) << c.width << "x" << c.height;
    EXPECT_EQ(photo.width, c.photoWidth);
    EXPECT_EQ(photo.height, c.photoHeight);
    fs::copy_file(PhotoFiles::PathOf(0), keep, fs::copy_options::overwrite_existing);  // to look at
    // The running game has to end before the next Begin starts another.
    game.reset();
  }
}

// The doll's drawn quads, lowest and highest point, in canvas units from the bottom edge.
std::pair<float, float> DollSpan() {
  Node* doll = GameController::Instance()->_doll->GetNode();
  const Skeleton* skeleton = doll->GetComponent<SkeletonGraphic>()->skeleton();
  Canvas* canvas = Canvas::All().front();
  // Going from the doll to the world and back into the canvas takes the window's scale out, so the
  // result can be compared with CropRect.
  const Mat3 toCanvas = canvas->node().WorldToLocal() * doll->LocalToWorld();
  // Both ends start reversed, so the first corner sets them. It has to be lowest() for the high
  // end, because min() of a float is a tiny positive number and would hide a doll whose corners
  // all lie below zero.
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  for (const Slot& slot : skeleton->Slots()) {
    // A slot without an attachment or a sprite, or one that is fully transparent, draws nothing
    // and must not widen the span.
    if (!slot.attachment || slot.color.a <= 0 || !slot.attachment->GetSprite()) continue;
    const Mat3 m = toCanvas * skeleton->Bones()[slot.bone].world;
    // A turned bone can make any of the four corners the lowest or the highest.
    for (int i = 0; i < 4; ++i) {
      const float y = m.Apply(slot.attachment->Corners()[i]).y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
  }
  // Canvas coordinates have their origin in the middle, while the crop counts from the bottom
  // edge. On a canvas 1280 high, a point at -400 becomes 240.
  const float half = LayoutDefaults::CanvasSize(DataController::Instance()).y / 2;
  return {low + half, high + half};
}

// Soles to hair, with a little room, on squat, 9:16 and tall windows (both sides of the jump).
TEST_F(CaptureTest, TheWholeDollLiesInsideThePhoto) {
  constexpr float kMargin = 8;
  // 360 x 780 has the shape of the 1080 x 2340 row in the crop table, above the jump of the bottom
  // edge, and 450 x 800 lies below it.
  const std::pair<int, int> windows[] = {{720, 1080}, {450, 800}, {450, 1000}, {360, 780}};
  for (auto [w, h] : windows) {
    Begin(1, w, h);
    ASSERT_TRUE(OpenCapture()) << w << "x" << h;
    game->AdvanceSeconds(0.5);
    const Vec2 canvas = LayoutDefaults::CanvasSize(DataController::Instance());
    // CropRect takes whole canvas units, so any fraction of the canvas size is cut off.
    const Rect crop = Capture::CropRect({static_cast<float>(w), static_cast<float>(h)}, static_cast<int>(canvas.x),
                                        static_cast<int>(canvas.y));
    const auto [low, high] = DollSpan();
    EXPECT_GE(low, crop.y + kMargin) << w << "x" << h << ": the soles fall below the photo";
    EXPECT_LE(high, crop.y + crop.height - kMargin) << w << "x" << h << ": the head rises above the photo";
    // Undo and surprise change the outfit, so they leave with the dressing.
    EXPECT_FALSE(game->Find(kCanvas + "GamePlay/GamePlay/TopBar/PickButtons")->ActiveInHierarchy()) << w << "x" << h;
    game.reset();
  }
}

TEST_F(CaptureTest, LowSpaceWarnsBeforeAnythingChangesAndShootsAboveIt) {
  Begin();
  Capture* capture = OpenCapture();
  ASSERT_TRUE(capture);
  struct Case {
    std::uint64_t space;
    bool warns;
  } cases[] = {{50, true}, {51, false}};
  // The order matters: the first case is refused and skipped, which leads back to a fresh capture,
  // and the second really shoots. The single photo counted at the end therefore belongs to the
  // second.
  for (const Case& c : cases) {
    freeSpace = c.space;
    capture->TakeScreenShot();
    // Two frames are enough for the warning to come up but too few for a shot to finish, so the
    // flags below are read while it is still running.
    game->AdvanceFrames(2);
    EXPECT_EQ(WarningShown(kLowSpace), c.warns) << c.space;
    EXPECT_EQ(capture->IsCanScreenShoot(), c.warns) << c.space;
    EXPECT_EQ(capture->_frame->ActiveSelf(), c.warns) << "the interface hides only for a shot";
    EXPECT_TRUE(Logged("Available space " + std::to_string(c.space)));
    if (c.warns) {
      game->AdvanceSeconds(0.5);  // the popup takes no tap while it scales in
      ASSERT_TRUE(game->Tap(kWarning + "CancelButton"));
      game->AdvanceSeconds(0.1);
      capture = NextToCapture();  // the skip opened the battle; back to the camera
      ASSERT_TRUE(capture);
    }
  }
  // The flash, the write and the completion of the doll need time before the file and the count
  // can be read.
  game->AdvanceSeconds(3);
  EXPECT_TRUE(fs::exists(PhotoFiles::PathOf(0)));
  EXPECT_EQ(UserData::PhotoCount(), 1);
}

TEST_F(CaptureTest, RetryWarnsAgainWhileSpaceIsShortAndSkipGoesOnWithoutAPhoto) {
  Begin();
  Capture* capture = OpenCapture();
  ASSERT_TRUE(capture);
  freeSpace = 50;
  ASSERT_NO_FATAL_FAILURE(Shoot());
  ASSERT_TRUE(WarningShown(kLowSpace));
  ASSERT_TRUE(game->Tap(kWarning + "ConfirmButton"));
  game->AdvanceSeconds(0.8);
  EXPECT_TRUE(WarningShown(kLowSpace)) << "retry checks again";
  ASSERT_TRUE(game->Tap(kWarning + "CancelButton"));
  // This wait and the next one lie on both sides of the one second delay: 0.5 s is before it, and
  // 1.3 s in total is past it.
  game->AdvanceSeconds(0.5);
  EXPECT_TRUE(capture->IsShown()) << "the battle comes 1 s after the skip";
  game->AdvanceSeconds(0.8);
  EXPECT_FALSE(capture->IsShown());
  EXPECT_TRUE(capture->IsCanScreenShoot());
  EXPECT_TRUE(capture->_frame->ActiveSelf()) << "nothing was hidden";
  EXPECT_EQ(UserData::PhotoCount(), 0);
  EXPECT_EQ(UserData::CurrentDollIndex(), 0) << "a skipped photo does not complete the doll";
  // is_empty throws for a path that does not exist, so this also requires the photo folder to be
  // there.
  EXPECT_TRUE(fs::is_empty(PhotoFiles::Folder()));
}

TEST_F(CaptureTest, ASecondShutterPressDuringTheFlashIsIgnored) {
  Begin();
  Capture* capture = OpenCapture();
  ASSERT_TRUE(capture);
  // The handler is called directly because the frame with the shutter hides for the shot, so a tap
  // could not deliver the second press.
  capture->OnClickCapture();
  game->AdvanceSeconds(0.1);
  EXPECT_FALSE(capture->IsCanScreenShoot());
  capture->OnClickCapture();
  game->AdvanceSeconds(3);
  // A second shot that got through would show as a count of 2, a file number 1, or a second doll
  // completed.
  EXPECT_EQ(UserData::PhotoCount(), 1);
  EXPECT_EQ(UserData::CurrentDollIndex(), 1);
  EXPECT_TRUE(fs::exists(PhotoFiles::PathOf(0)));
  EXPECT_FALSE(fs::exists(PhotoFiles::PathOf(1)));
}

TEST_F(CaptureTest, TheSelectedPosePressedAgainDoesNothing) {
  Begin();
  ASSERT_TRUE(OpenCapture());
  ASSERT_TRUE(game->Tap(kCapture + "Frame/Pose0"));
  game->AdvanceFrames(2);
  EXPECT_FALSE(OverlayStack::GameSuspended()) << "no ad";
  EXPECT_EQ(Selected(), 0);
  EXPECT_NE(DollAnimation(), "Pose1");
}

TEST_F(CaptureTest, AFailedPoseAdKeepsTheOldPoseAndTheLock) {
  // With 0 the rewarded ad fails, as the toast below shows. The tests that unlock a pose through
  // an ad use the default.
  Begin(0);
  ASSERT_TRUE(OpenCapture());
  const std::string before = DollAnimation();
  ASSERT_TRUE(game->Tap(kCapture + "Frame/Pose2"));
  WaitForAds();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"No Ads Available!"});
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(DollAnimation(), before);
  EXPECT_FALSE(DataController::Instance()->IsUnlockPose(POSE::POSE_2));
  EXPECT_TRUE(game->Find(kCapture + "Frame/Pose2/Ads")->ActiveSelf());
}

TEST_F(CaptureTest, APoseUnlockedOnOneDollStaysLockedOnAnother) {
  Begin();
  ASSERT_TRUE(OpenCapture());
  ASSERT_TRUE(game->Tap(kCapture + "Frame/Pose1"));
  WaitForAds();
  ASSERT_EQ(Selected(), 1);
  EXPECT_EQ(DollAnimation(), "Pose1");
  // The shot completes doll 0 and makes doll 1 current, and IsUnlockPose answers for the current
  // doll.
  ASSERT_NO_FATAL_FAILURE(Shoot());
  ASSERT_EQ(UserData::CurrentDollIndex(), 1);
  ASSERT_TRUE(NextToCapture());
  EXPECT_FALSE(DataController::Instance()->IsUnlockPose(POSE::POSE_1));
  EXPECT_TRUE(game->Find(kCapture + "Frame/Pose1/Ads")->ActiveSelf());
  EXPECT_EQ(Selected(), 0) << "every capture starts on the default pose";
  // Going back to doll 0 shows that its unlock was kept and not cleared by the change of doll.
  UserData::SetCurrentDollIndex(0);
  EXPECT_TRUE(DataController::Instance()->IsUnlockPose(POSE::POSE_1));
}

// The hand waits 4 s, points next to the selected shutter, and waits again after a pose change.
TEST_F(CaptureTest, TheTutorialHandComesAfterFourSecondsOfTheSamePose) {
  Begin();
  Capture* capture = OpenCapture();
  ASSERT_TRUE(capture);
  // Unlocking in the data keeps an ad, and the time it takes, out of the measured wait.
  DataController::Instance()->UnlockPose(POSE::POSE_2);
  game->AdvanceSeconds(3);
  EXPECT_FALSE(capture->IsTutShown());
  ASSERT_TRUE(game->Tap(kCapture + "Frame/Pose2"));
  EXPECT_EQ(Selected(), 2) << "an unlocked pose needs no ad";
  EXPECT_EQ(DollAnimation(), "Pose2");
  // By now 3 + 3.5 = 6.5 s have passed on this screen, so a timer that ran on through the pose
  // change would have shown the hand. The next 0.6 s bring the time since the change to 4.1 s.
  game->AdvanceSeconds(3.5);
  EXPECT_FALSE(capture->IsTutShown()) << "the wait started over";
  game->AdvanceSeconds(0.6);
  ASSERT_TRUE(capture->IsTutShown());
  const Vec3 shutter = game->Find(kCapture + "Frame/Pose2/Selected/Shutter")->Position();
  const Vec3 hand = capture->_tutHand->Position();
  // Dividing by the parent's scale turns world distances into canvas units, so the offset of 65
  // and -55 does not depend on the window size.
  const float perUnit = capture->_tutHand->Parent()->LossyScale().x;  // world units per canvas unit
  EXPECT_NEAR((hand.x - shutter.x) / perUnit, 65, 1);
  EXPECT_NEAR((hand.y - shutter.y) / perUnit, -55, 1);
  capture->OnClickCapture();
  EXPECT_FALSE(capture->IsTutShown());
}

// A write that fails leaves no file and no temporary, uses up its number, and the game goes on.
TEST_F(CaptureTest, AFailedWriteLeavesAGapThatTheAlbumSkips) {
  Begin();
  ASSERT_TRUE(OpenCapture());
  ASSERT_NO_FATAL_FAILURE(Shoot());
  ASSERT_TRUE(NextToCapture());
  {
    AtomicFile::FileOps ops{};
    // An atomic write renames its temporary file last, so the failure comes when the picture has
    // already been written and there is a temporary to clean up.
    ops.rename = [](const char*, const char*) {
      errno = ENOSPC;
      return -1;
    };
    // The fault lasts until the end of this block, so the next shot writes normally.
    AtomicFile::ScopedFaults faults(ops);
    ASSERT_NO_FATAL_FAILURE(Shoot());
  }
  EXPECT_TRUE(Logged("Do not have enough space memory to save capture"));
  // The failed shot still took number 1, so the one after it becomes number 2.
  EXPECT_EQ(UserData::PhotoCount(), 2);
  EXPECT_EQ(UserData::CurrentDollIndex(), 2) << "the doll is completed all the same";
  ASSERT_TRUE(NextToCapture());
  ASSERT_NO_FATAL_FAILURE(Shoot());
  std::vector<std::string> files;
  for (auto& e : fs::directory_iterator(PhotoFiles::Folder())) files.push_back(e.path().filename().string());
  // Directory iteration has no fixed order. Comparing the whole sorted list also catches a
  // temporary file left behind.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"PomellePhoto_0.jpg", "PomellePhoto_2.jpg"}));

  UIManager::Instance()->ShowAlbum();
  game->AdvanceSeconds(0.5);
  auto* album = dynamic_cast<Album*>(UIManager::Instance()->CurrentAlbum());
  ASSERT_TRUE(album);
  // The album lists the photo numbers whose files exist and does not trust the count of 3.
  EXPECT_EQ(album->_listAvailableImage, (std::vector<int>{0, 2}));
}

TEST_F(CaptureTest, TheBattleShowsTheBarsAgainButNotThePosePanel) {
  Begin();
  Capture* capture = OpenCapture();
  ASSERT_TRUE(capture);
  ASSERT_NO_FATAL_FAILURE(Shoot());
  for (auto& n : capture->_listHide) EXPECT_FALSE(n->ActiveSelf()) << n->Name();
  capture->JustShowUI();
  std::vector<std::string> shown;
  for (auto& n : capture->_listHide)
    if (n->ActiveSelf()) shown.push_back(n->Name());
  // The names come in the order of _listHide, and the pose panel is the part that has to be
  // absent.
  EXPECT_EQ(shown, (std::vector<std::string>{"HomeButton", "SettingButton", "TopBar"}));
}

}  // namespace
