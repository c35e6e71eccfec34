// The album popup over photo files written straight into the data folder: pages, photos that are
// missing or damaged, navigation at the edges, and saving to the gallery.
#include "engine/platform/WallClock.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/photos/AlbumItem.h"
#include "services/gallery/LocalGallery.h"
#include "support/game/PhotosSupport.h"

using namespace engine;
using namespace photos_test;
namespace fs = std::filesystem;

namespace {

// Checks the album popup against numbered JPEG files written straight to disk. WritePhotos puts
// the files and the stored photo count in place, Open then shows the popup through UIManager, and
// the tests read its counter, its buttons and its cells. The width of a picture encodes its
// number, so ShownCells can tell from the sprites which photo sits where, and a gallery copy can
// be traced to its source. The saving tests go on from the full view to the gallery folder and the
// toasts.
class AlbumTest : public PhotoGame {
 protected:
  void SetUp() override {
    Begin();
    ASSERT_TRUE(OpenHome());
  }
  // Photo n is 40 + n pixels wide, so a cell shows which photo it holds.
  void WritePhotos(int count, std::vector<int> missing = {}, std::vector<int> damaged = {}) {
    fs::create_directories(PhotoFiles::Folder());
    for (int n = 0; n < count; ++n) {
      // A missing photo still counts in the stored total: eight photos without number 2 leave
      // seven files under a count of 8.
      if (std::count(missing.begin(), missing.end(), n)) continue;
      if (std::count(damaged.begin(), damaged.end(), n)) {
        // The file exists but cannot be decoded, so a check for existence alone lets it through.
        // The temporary stream closes at the end of the statement, which puts the text on disk
        // before the album opens.
        std::ofstream(PhotoFiles::PathOf(n)) << "not a picture";
        continue;
      }
      // A failed assertion returns from this helper only, so callers wrap it in
      // ASSERT_NO_FATAL_FAILURE to stop the test as well.
      ASSERT_TRUE(ImageCodec::EncodeJpeg(ImageData(40 + n, 60, Color(1, 0.5f, 0.7f, 1)), PhotoFiles::PathOf(n), 75));
    }
    UserData::SetPhotoCount(count);
  }
  Album* Open() {
    UIManager::Instance()->ShowAlbum();
    game->AdvanceSeconds(0.5);
    // The cast gives null when no album is up or when it is of another type.
    return dynamic_cast<Album*>(UIManager::Instance()->CurrentAlbum());
  }
  // The photo numbers the shown cells hold, in cell order.
  std::vector<int> ShownCells(Album& album) {
    std::vector<int> out;
    for (auto& child : album._scrollView->content->Children()) {
      auto* item = child->GetComponent<AlbumItem>();
      // Inactive cells and cells without a sprite are left out. Taking 40 from the width reverses
      // WritePhotos: a sprite 46 wide is photo 6.
      if (child->ActiveSelf() && item && item->_photo->sprite)
        out.push_back(int(item->_photo->sprite->PixelSize().x) - 40);
    }
    return out;
  }
  std::vector<fs::path> GalleryFiles() {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty range instead of an
    // exception, so a gallery that was never written counts as empty.
    for (auto& e : fs::directory_iterator(dir / "Pictures" / "Pomelle Captures", ec)) out.push_back(e.path());
    return out;
  }
};

TEST_F(AlbumTest, PagesOfSix) {
  // The counts sit on the page limits: none still reads as one page, six fill a page exactly, and
  // the seventh starts a second.
  struct Case {
    int photos;
    std::string counter;
    bool prev, next;
    std::vector<int> cells;
  } cases[] = {
      {0, "1/1", false, false, {}},
      {6, "1/1", false, false, {0, 1, 2, 3, 4, 5}},
      {7, "1/2", false, true, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    // The counts only grow, because WritePhotos overwrites files but removes none. The last case
    // leaves seven photos for the checks after the loop.
    ASSERT_NO_FATAL_FAILURE(WritePhotos(c.photos));
    Album* album = Open();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->_pageText->text, c.counter) << c.photos;
    EXPECT_EQ(album->_prevBtn->ActiveSelf(), c.prev) << c.photos;
    EXPECT_EQ(album->_nextBtn->ActiveSelf(), c.next) << c.photos;
    EXPECT_EQ(ShownCells(*album), c.cells) << c.photos;
    EXPECT_FALSE(album->_photoShow->ActiveSelf());
    EXPECT_EQ(album->_emptyHint->ActiveSelf(), c.photos == 0);
    if (c.photos == 0) Shot("album_empty");
    // The popup closes before the next case, so that Open shows it again over the new files.
    album->OnClickClose();
    game->AdvanceSeconds(0.5);
  }
  Album* album = Open();
  ASSERT_TRUE(game->Tap(kAlbum + "Panel/NextButton"));
  EXPECT_EQ(album->_pageText->text, "2/2");
  EXPECT_TRUE(album->_prevBtn->ActiveSelf());
  EXPECT_FALSE(album->_nextBtn->ActiveSelf());
  EXPECT_EQ(ShownCells(*album), std::vector<int>{6}) << "the second page holds the seventh photo";
}

TEST_F(AlbumTest, NavigationStaysOnTheEdgePages) {
  ASSERT_NO_FATAL_FAILURE(WritePhotos(7));
  Album* album = Open();
  // The argument is a step, not a page number. The index starts at 0 while the counter text starts
  // at 1, so the last of two pages is index 1 and reads "2/2".
  album->OnClickNavigation(-1);
  EXPECT_EQ(album->_currentPage, 0);
  album->OnClickNavigation(+1);
  album->OnClickNavigation(+1);
  EXPECT_EQ(album->_currentPage, 1);
  EXPECT_EQ(album->_pageText->text, "2/2");
}

TEST_F(AlbumTest, AMissingFileIsSkippedAndTheLaterPhotosMoveUp) {
  // Seven readable photos over six cells round up to two pages. Photo 6 moves into the cell that
  // photo 5 would have held, and photo 7 is alone on the second page.
  ASSERT_NO_FATAL_FAILURE(WritePhotos(8, {2}));
  Album* album = Open();
  EXPECT_EQ(album->_listAvailableImage, (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(album->_totalPage, 2);
  EXPECT_EQ(ShownCells(*album), (std::vector<int>{0, 1, 3, 4, 5, 6}));
  album->OnClickNavigation(+1);
  EXPECT_EQ(ShownCells(*album), std::vector<int>{7});
}

// A damaged photo hides its own cell only; the cells after it still save their own photos.
TEST_F(AlbumTest, ADamagedPhotoMidPageLeavesTheLaterCellsOnTheirOwnPhotos) {
  ASSERT_NO_FATAL_FAILURE(WritePhotos(6, {}, {2}));
  Album* album = Open();
  EXPECT_EQ(ShownCells(*album), (std::vector<int>{0, 1, 3, 4, 5}));
  ASSERT_TRUE(game->Tap(kAlbum + "Panel/Scroll/Grid/AlbumItem"));  // any cell opens the full view
  auto& cells = album->_scrollView->content->Children();
  ASSERT_EQ(cells.size(), 6u);
  // The hidden cell of photo 2 keeps its place among the children, so index 4 is still photo 4,
  // which is 40 + 4 = 44 wide. If the cells closed the gap, this one would open photo 5 at 45.
  cells[4]->GetComponent<AlbumItem>()->OnClickAlbumItem();
  ASSERT_TRUE(album->_photoShow->ActiveSelf());
  EXPECT_EQ(int(album->_thePhoto->sprite->PixelSize().x), 44);
  ASSERT_TRUE(game->Tap(kAlbum + "PhotoShow/SaveButton"));
  auto files = GalleryFiles();
  ASSERT_EQ(files.size(), 1u);
  ImageData saved;
  ASSERT_TRUE(ImageCodec::Decode(files[0], saved));
  EXPECT_EQ(saved.width, 44) << "the photo of the cell in view";
  // Searching backwards from position 0 can match only at the start, so this tests the prefix of
  // the name.
  EXPECT_EQ(files[0].filename().string().rfind("Pomelle_Capture", 0), 0u) << files[0];
}

TEST_F(AlbumTest, SavingWithLowSpaceWarnsRetriesAndFailsWithAToast) {
  ASSERT_NO_FATAL_FAILURE(WritePhotos(1));
  Album* album = Open();
  album->_scrollView->content->Children()[0]->GetComponent<AlbumItem>()->OnClickAlbumItem();
  // 50 is still refused and 51 is enough, so the two halves of this test sit on both sides of the
  // limit.
  freeSpace = 50;
  ASSERT_TRUE(game->Tap(kAlbum + "PhotoShow/SaveButton"));
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(WarningShown(kLowSpace));
  ASSERT_TRUE(game->Tap(kWarning + "ConfirmButton"));
  game->AdvanceSeconds(0.8);
  EXPECT_TRUE(WarningShown(kLowSpace)) << "retry checks again";
  ASSERT_TRUE(game->Tap(kWarning + "CancelButton"));
  game->AdvanceSeconds(0.4);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Save Image Failed"});
  EXPECT_TRUE(GalleryFiles().empty());

  // The wait lets the failure toast go, since the check below expects the success toast alone.
  game->AdvanceSeconds(2);
  freeSpace = 51;
  ASSERT_TRUE(game->Tap(kAlbum + "PhotoShow/SaveButton"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Save Successfully"});
  EXPECT_EQ(GalleryFiles().size(), 1u);
}

TEST_F(AlbumTest, AGalleryFailureIsLoggedWithoutAToast) {
  ASSERT_NO_FATAL_FAILURE(WritePhotos(1));
  const fs::path notAFolder = dir / "file";
  // No folder can be made beneath a regular file, so the save passes the space check and then
  // fails in the file system.
  std::ofstream(notAFolder) << "x";
  services::Services::Install(std::make_unique<services::LocalGallery>(notAFolder));
  Album* album = Open();
  album->_scrollView->content->Children()[0]->GetComponent<AlbumItem>()->OnClickAlbumItem();
  ASSERT_TRUE(game->Tap(kAlbum + "PhotoShow/SaveButton"));
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(Logged("Do not have enough space memory to save photo"));
}

TEST(AlbumNames, GalleryNamesFollowTheProductAndTheClock) {
  EXPECT_EQ(Album::GalleryAlbumName(), "Pomelle Captures");
  std::tm t{};
  // The year counts from 1900 and the month from 0, so 11 is December.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 24;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  // With -1 mktime works out daylight saving itself. A wrong flag could move the hour away from
  // 09.
  t.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&t));
  // The "{0}" stays in the name as it is. The time is local, because mktime reads its fields as
  // local time.
  EXPECT_EQ(Album::GalleryFileName(when), "Pomelle_Capture{0}_2026-12-24_09-05-07.png");
}

}  // namespace
