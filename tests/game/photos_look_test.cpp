// The look a photo carries: written with the photo, kept by the gallery copy, read back whole or
// not at all, and worn from the album's full view with what the player does not own left off.
#include <functional>
#include <sstream>

#include "engine/render/ImageText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/data/DataController.h"
#include "game/data/SkinCode.h"
#include "game/photos/LookWearer.h"
#include "game/photos/PhotoLook.h"
#include "support/game/PhotosSupport.h"

using namespace engine;
using namespace photos_test;
namespace fs = std::filesystem;
using P = Configs::PROGRESS_TYPE;
using T = Configs::ITEM_TYPE;

namespace {

// Puts a look, made of an outfit code, a background and a pose, into the bytes of a picture, reads
// it back, and wears it from the album. PlainJpeg gives a picture without a look, the tests add a
// whole or a damaged one, and OpenPhoto stores the bytes as photo 0 and shows it in the full view.
// Wearing is judged by the doll's stored skin code, which has two characters for each slot, by the
// note about what was left off, and by the undo history. The last test calls LookWearer::Plan
// without a game.
const PhotoLook kLook{"0101010001000100010000000100", 2, 1};

std::string PlainJpeg() { return ImageCodec::EncodeJpegToMemory(ImageData(40, 60, Color(1, 0.5f, 0.7f, 1)), 75); }

// Binary mode keeps the bytes unchanged on every platform, and a file that cannot be opened reads
// as an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PhotoLookTest : public PhotoGame {
 protected:
  Album* OpenPhoto(const std::string& bytes) {
    fs::create_directories(PhotoFiles::Folder());
    // Each call overwrites photo 0, and the stream closes at once, so the album opens on the
    // complete new file.
    std::ofstream(PhotoFiles::PathOf(0), std::ios::binary) << bytes;
    UserData::SetPhotoCount(1);
    UIManager::Instance()->ShowAlbum();
    game->AdvanceSeconds(0.5);
    auto* album = dynamic_cast<Album*>(UIManager::Instance()->CurrentAlbum());
    // Null means that the popup did not open or holds no texture for the photo, and callers assert
    // on it before they go on.
    if (!album || album->_listCacheTexture.empty() || !album->_listCacheTexture[0]) return nullptr;
    album->ShowPhoto(album->_listCacheTexture[0], 0);
    game->AdvanceFrames(2);
    return album;
  }
  // The whole chain of parents counts, so the button is also reported as hidden when the full view
  // around it is closed.
  bool WearShown(Album& album) { return album._wearButton && album._wearButton->GetNode()->ActiveInHierarchy(); }
  // Counts the log lines about damaged looks since lines was last cleared.
  int DamageLines() const {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.find("photo look of") != std::string::npos; }));
  }
  // The first item of a step's list in this doll's catalogue that `pick` accepts.
  std::string Find(P step, const std::function<bool(const std::string&)>& pick) {
    DataController* data = DataController::Instance();
    const auto catalogue = data->GetDefaultCatalogueData(data->FakeData(UserData::CurrentDollIndex()).DefaultDollId);
    for (const ItemData& i : catalogue.ForStep(step))
      if (pick(i.ItemName)) return i.ItemName;
    // An empty name means that no item fits. Callers assert against it, because they cut the last
    // two characters from the name.
    return {};
  }
};

TEST_F(PhotoLookTest, ThePhotoAndItsGalleryCopyCarryTheLookTheyWereTakenIn) {
  Begin();
  Capture* capture = OpenCapture();
  ASSERT_TRUE(capture);
  // Background 2 and pose 1 differ from 0, so a look that was stored with zeroes instead of the
  // real choices would not match.
  GameController::Instance()->SetBG(2, true);
  capture->ResetStatusPose(capture->_listButtonCapture[1].Get());
  // The look has to be noted before the shot: the photo completes the doll, and the skin code read
  // afterwards would belong to the next one.
  const PhotoLook taken{UserData::CurrentDollSkinData(), 2, 1};
  // Fourteen slots of two characters each.
  ASSERT_EQ(taken.skin.size(), 28u);
  ASSERT_NO_FATAL_FAILURE(Shoot());

  std::string error;
  EXPECT_EQ(PhotoLook::ReadFile(PhotoFiles::PathOf(0), &error), taken) << error;
  ImageData pixels;
  EXPECT_TRUE(ImageCodec::Decode(PhotoFiles::PathOf(0), pixels)) << "the comment leaves the picture readable";

  UIManager::Instance()->ShowAlbum();
  game->AdvanceSeconds(0.5);
  auto* album = dynamic_cast<Album*>(UIManager::Instance()->CurrentAlbum());
  ASSERT_TRUE(album && !album->_listCacheTexture.empty());
  album->ShowPhoto(album->_listCacheTexture[0], 0);
  EXPECT_EQ(album->LookInView(), taken);
  game->AdvanceSeconds(3);  // the curtain of the battle's start opens again
  Shot("album_full_view_with_look");
  album->OnClickDownLoad();
  std::vector<fs::path> copies;
  for (auto& e : fs::directory_iterator(dir / "Pictures" / "Pomelle Captures")) copies.push_back(e.path());
  ASSERT_EQ(copies.size(), 1u);
  // The look is read from the bytes of the copy itself, so it does not help if only the open album
  // still remembers it.
  EXPECT_EQ(PhotoLook::FromPicture(ReadBytes(copies[0])), taken);
  EXPECT_TRUE(ImageCodec::Decode(copies[0], pixels));
}

TEST_F(PhotoLookTest, APhotoWithoutALookOrADamagedOneOffersNoButtonAndLogsOnce) {
  Begin();
  ASSERT_TRUE(OpenHome());
  const std::string jpeg = PlainJpeg();
  const std::string text = kLook.ToText();
  // If the text to replace is not found, replace throws for the position npos, so a pattern that
  // no longer fits the format fails the test instead of passing an unaltered look. AddJpegComment
  // takes the text as it is, which lets broken text into a valid JPEG.
  auto altered = [&](std::string from, std::string to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return ImageText::AddJpegComment(jpeg, t);
  };
  // A plain photo is normal and logs nothing, while a look that is there but unreadable logs one
  // line. The short skin code loses its last four characters, which leaves 24 of 28.
  struct Case {
    const char* what;
    std::string bytes;
    int damageLines;
    bool button;
  } cases[] = {
      {"no look", jpeg, 0, false},
      {"cut segment", ImageText::AddJpegComment(jpeg, text.substr(0, text.size() / 2)), 1, false},
      {"background out of range", altered("\"bg\":2", "\"bg\":700"), 1, false},
      {"short skin code", altered("0100\"", "\""), 1, false},
      {"nested", altered("\"pose\":1", "\"pose\":[[1]]"), 1, false},
      {"a later version", altered("look/1", "look/2"), 1, false},
      {"the look itself", kLook.AddTo(jpeg), 0, true},
  };
  for (const Case& c : cases) {
    // Clearing the log makes the count of damage lines belong to this case alone.
    lines.clear();
    Album* album = OpenPhoto(c.bytes);
    ASSERT_TRUE(album) << c.what;
    EXPECT_EQ(WearShown(*album), c.button) << c.what;
    EXPECT_EQ(DamageLines(), c.damageLines) << c.what;
    // Both the full view and the popup close, so the next case loads the overwritten file afresh.
    album->OnClickClosePhoto();
    album->OnClickClose();
    game->AdvanceSeconds(0.5);
  }
}

TEST_F(PhotoLookTest, EveryCutOfACarriedPictureReadsAsTheLookOrAsNone) {
  Begin();
  const std::string png = ImageCodec::EncodePngToMemory(ImageData(3, 2, Color::White()));
  for (const std::string& whole : {kLook.AddTo(PlainJpeg()), kLook.AddTo(png)}) {
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(PhotoLook::FromPicture(whole), kLook);
    // The first 64 cuts go byte by byte, then the step grows with the length, so that it is 11
    // bytes at 640. This covers the headers closely and keeps long pictures quick. The first cut
    // is an empty picture.
    for (size_t cut = 0; cut < whole.size(); cut += 1 + cut / 64) {
      const auto look = PhotoLook::FromPicture(std::string_view(whole).substr(0, cut));
      // A cut after the look may still give it whole, and an earlier one gives none. A look with
      // only some of its fields right would fail here.
      EXPECT_TRUE(!look || *look == kLook) << cut;
    }
  }
  std::string flipped = kLook.AddTo(png);
  flipped[flipped.find("pose") + 7] ^= 1;  // the chunk's checksum no longer matches
  EXPECT_FALSE(PhotoLook::FromPicture(flipped));
}

TEST_F(PhotoLookTest, WearingLeavesOffLockedAndForeignItemsAndKeepsTheSteps) {
  Begin();
  ASSERT_TRUE(OpenHome());
  DataController* data = DataController::Instance();
  const std::string mine = data->GetDefaultSkin(data->FakeData(UserData::CurrentDollIndex()).DefaultDollId);
  UserData::SetCurrentDollSkinData(mine);
  // The progress is set to a known step, so the check after the wear can show that wearing does
  // not move it.
  UserData::SetCurrentProgress(P::HAIR);
  const std::string adHair = Find(P::HAIR, [&](const std::string& n) { return data->IsReward(P::HAIR, n); });
  const std::string dailyEyes = Find(P::EYES, [&](const std::string& n) { return data->IsDailyReward(P::EYES, n); });
  // The mouth has to be free to wear and different from the one the doll has on, since otherwise
  // putting it on would change nothing in the skin code.
  const std::string ownMouth = Find(P::MOUTH, [&](const std::string& n) {
    return !data->IsReward(P::MOUTH, n) && !data->IsDailyReward(P::MOUTH, n) &&
           n.substr(n.size() - 2) != SkinCode::SlotValue(mine, int(T::MOUTH));
  });
  ASSERT_FALSE(adHair.empty() || dailyEyes.empty() || ownMouth.empty());

  PhotoLook look{mine, 3, 0};
  // A slot's value is the last two characters of the item name, written at twice the slot's index:
  // "shoes99" puts "99" into the shoes slot.
  auto put = [&](T slot, const std::string& name) {
    look.skin.replace(2 * int(slot), 2, name.substr(name.size() - 2));
  };
  put(T::HAIR, adHair);
  put(T::EYES, dailyEyes);
  put(T::MOUTH, ownMouth);
  // This stands for an item that the doll's catalogue does not hold, and the note gives it a
  // reason of its own.
  put(T::SHOES, "shoes99");
  Album* album = OpenPhoto(look.AddTo(PlainJpeg()));
  ASSERT_TRUE(album);
  ASSERT_TRUE(WearShown(*album));
  Shot("album_wear_button");
  ASSERT_TRUE(game->Tap(kAlbum + "PhotoShow/WearButton"));
  game->AdvanceFrames(2);

  std::string expected = mine;
  // Of the four changed slots only the mouth may arrive. The hair, the eyes and the shoes keep the
  // doll's own values.
  expected.replace(2 * int(T::MOUTH), 2, ownMouth.substr(ownMouth.size() - 2));
  EXPECT_EQ(UserData::CurrentDollSkinData(), expected);
  EXPECT_EQ(UserData::CurrentProgress(), P::HAIR) << "the steps reached do not change";
  ASSERT_TRUE(album->_wearNoteBox->ActiveInHierarchy());
  const std::string note = album->_wearNote->text;
  for (const std::string& part :
       {adHair + " (rewarded ad)", dailyEyes + " (daily reward)", std::string("shoes99 (not for this doll)")})
    EXPECT_NE(note.find(part), std::string::npos) << note;
  // The note names what was left off, so an item that was put on must not appear in it.
  EXPECT_EQ(note.find(ownMouth), std::string::npos) << note;
  Shot("album_wear_note");

  // Once unlocked, the hair goes on too.
  data->UnlockRewardItem(P::HAIR, adHair, T::HAIR);
  // A second press works out the locks again, so the album does not have to be opened anew after
  // an unlock.
  album->OnClickWear();
  EXPECT_EQ(SkinCode::SlotValue(UserData::CurrentDollSkinData(), int(T::HAIR)), adHair.substr(adHair.size() - 2));
}

TEST_F(PhotoLookTest, TheWearIsOneUndoStepOnTheDressUpScreen) {
  Begin();
  ASSERT_TRUE(OpenHome());
  DataController* data = DataController::Instance();
  const std::string mine = data->GetDefaultSkin(data->FakeData(UserData::CurrentDollIndex()).DefaultDollId);
  UserData::SetCurrentDollSkinData(mine);
  // Owned hair that differs from the current one makes the wear a real change, so there is
  // something to undo.
  const std::string ownHair = Find(P::HAIR, [&](const std::string& n) {
    return !data->IsReward(P::HAIR, n) && !data->IsDailyReward(P::HAIR, n) &&
           n.substr(n.size() - 2) != SkinCode::SlotValue(mine, int(T::HAIR));
  });
  ASSERT_FALSE(ownHair.empty());
  PhotoLook look{mine, 0, 0};
  look.skin.replace(2 * int(T::HAIR), 2, ownHair.substr(ownHair.size() - 2));
  Album* album = OpenPhoto(look.AddTo(PlainJpeg()));
  ASSERT_TRUE(album && WearShown(*album));
  // The wear happens on home, before the dress-up screen is opened, so the undo step has to
  // survive the way there.
  album->OnClickWear();
  ASSERT_EQ(UserData::CurrentDollSkinData(), look.skin);
  album->OnClickClosePhoto();
  album->OnClickClose();
  game->AdvanceSeconds(0.5);

  ASSERT_TRUE(game->Tap(home_test::kHome + "Content/PlayButton"));
  game->AdvanceSeconds(2);
  GameController* gc = GameController::Instance();
  ASSERT_TRUE(gc->IsIngame);
  EXPECT_EQ(gc->History().Picks(), 1) << "the wear, and nothing more";
  ASSERT_TRUE(gc->CanUndo());
  gc->Undo();
  game->AdvanceFrames(2);
  EXPECT_EQ(UserData::CurrentDollSkinData(), mine);
  // After one undo nothing is left, so neither opening the album nor entering the screen added a
  // step.
  EXPECT_FALSE(gc->CanUndo());
  gc->Redo();
  game->AdvanceFrames(2);
  EXPECT_EQ(UserData::CurrentDollSkinData(), look.skin);
}

TEST(LookWearerPlan, OneLockedPieceOfTheOutfitKeepsTheDollsOwnFour) {
  CatalogueData catalogue;
  // A small catalogue made by hand holds just the pieces of the two outfits below, so the plan
  // depends on no game data.
  catalogue.DressTopData = {{T::DRESS, "dress02"}, {T::TOP, "top03"}};
  catalogue.BottomData = {{T::BOTTOM, "bottom04"}};
  catalogue.CoatData = {{T::COAT, "coat05"}};
  // Slots: skin, hair, eyes, dress, top, coat, bottom, ... (two characters each).
  const std::string current =
      "01"
      "00"
      "00"
      "00"
      "03"
      "00"
      "04"
      "00000000000000";
  // The look has dress 02 and coat 05, with "ne" in the top and bottom slots. Its skin slot is 09
  // against the doll's 01, which shows whether the skin is wrongly taken over.
  const std::string inDress =
      "09"
      "00"
      "00"
      "02"
      "ne"
      "05"
      "ne"
      "00000000000000";
  // The inner function keeps its own copy of the name, because it outlives the call that makes it.
  auto lockedIs = [](std::string locked) { return [locked](P, const std::string& n) { return n == locked; }; };
  // Dress, top, coat and bottom are worn together or not at all. With only coat05 locked, the
  // dress stays off too and the result is the current code, with top 03 and bottom 04.
  struct Case {
    const char* what;
    std::string locked;
    std::string worn;
    size_t leftOff;
  } cases[] = {
      {"all owned", "",
       "01"
       "00"
       "00"
       "02"
       "ne"
       "05"
       "ne"
       "00000000000000",
       0},
      {"coat locked", "coat05", current, 1},
      {"dress locked", "dress02", current, 1},
  };
  for (const Case& c : cases) {
    const auto r = LookWearer::Plan(inDress, current, catalogue, lockedIs(c.locked), nullptr);
    EXPECT_EQ(r.skin, c.worn) << c.what << ": the skin slot stays the doll's own";
    // Only the locked piece is reported. The owned piece held back along with it does not count,
    // so the number is 1 and not 2.
    EXPECT_EQ(r.leftOff.size(), c.leftOff) << c.what;
  }
}

}  // namespace
