/*
 * Lists the photos whose files exist, decodes them a page at a time, and lets the player view one,
 * dress the doll in its look or copy it to the gallery. SetUpAlbum collects the photo numbers and
 * opens page 0; LoadPage then fills the cells and the sprite cache by the same position. A tapped
 * cell hands that position to ShowPhoto, which remembers it along with the photo's look for the
 * wear and download buttons. A position has meaning only together with _currentPage, since the
 * cache is emptied on each page load.
 */
#include "game/photos/Album.h"

#include <ctime>
#include <system_error>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/UserData.h"
#include "game/gameplay/FindManager.h"
#include "game/photos/AlbumItem.h"
#include "game/photos/PhotoFiles.h"
#include "game/ui/UIManager.h"
#include "services/Services.h"
#include "services/gallery/GalleryService.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Album)

void Album::Configure(TemplateReader& reader) {
  Popup::Configure(reader);
  reader.Read("_albumItem_Pref", _albumItem_Pref);
  reader.Bind("_photoShow", _photoShow);
  reader.Bind("_prevBtn", _prevBtn);
  reader.Bind("_nextBtn", _nextBtn);
  reader.Bind("_pageText", _pageText);
  reader.Bind("_scrollView", _scrollView);
  reader.Bind("_thePhoto", _thePhoto);
  reader.Bind("_emptyHint", _emptyHint);
  reader.Bind("_wearButton", _wearButton);
  reader.Bind("_wearNote", _wearNote);
  reader.Bind("_wearNoteBox", _wearNoteBox);
  reader.Bind("_closeButton", _closeButton);
  reader.Bind("_closePhotoButton", _closePhotoButton);
  reader.Bind("_downloadButton", _downloadButton);
  reader.Bind("_prevButton", _prevButton);
  reader.Bind("_nextButton", _nextButton);
  reader.Read("lowSpaceText", lowSpaceText);
  reader.Read("savedText", savedText);
  reader.Read("saveFailedText", saveFailedText);
  reader.Read("woreText", woreText);
  reader.Read("leftOffText", leftOffText);
  reader.Read("fromAdText", fromAdText);
  reader.Read("fromDailyText", fromDailyText);
  reader.Read("notForDollText", notForDollText);
}

void Album::Awake() {
  Popup::Awake();
  Ref<Album> self(this);
  // A button the template does not bind is passed over. The handler tests its Ref at click time,
  // so a click that comes when the album is gone does nothing.
  auto bind = [self](Ref<Button>& button, auto action) {
    if (button)
      button->onClick.Add([self, action] {
        if (self) action(*self);
      });
  };
  bind(_closeButton, [](Album& a) { a.OnClickClose(); });
  bind(_closePhotoButton, [](Album& a) { a.OnClickClosePhoto(); });
  bind(_downloadButton, [](Album& a) { a.OnClickDownLoad(); });
  bind(_prevButton, [](Album& a) { a.OnClickNavigation(-1); });
  bind(_nextButton, [](Album& a) { a.OnClickNavigation(+1); });
  bind(_wearButton, [](Album& a) { a.OnClickWear(); });
}

Node* Album::Content() const { return _scrollView ? _scrollView->content.Get() : nullptr; }

void Album::SetUpAlbum() {
  if (_photoShow) _photoShow->SetActive(false);
  _listCacheTexture.clear();
  _listAvailableImage.clear();
  // With the error code, exists() reports trouble through ec instead of throwing, and a file that
  // cannot be checked counts as absent.
  std::error_code ec;
  // Photo numbers can have gaps, because a failed capture still uses up its number. The list keeps
  // the numbers that have a file, in rising order, and paging counts places in this list, not
  // photo numbers.
  for (int i = 0; i < UserData::PhotoCount(); ++i) {
    if (std::filesystem::exists(PhotoFiles::PathOf(i), ec)) _listAvailableImage.push_back(i);
  }
  const int listed = static_cast<int>(_listAvailableImage.size());
  // Rounds up: 13 photos at 6 a page give (13 + 5) / 6 = 3 pages. An empty album still counts one
  // page, so the counter reads 1/1 and the clamp in OnClickNavigation keeps a valid range.
  _totalPage = listed == 0 ? 1 : (listed + _photoPerPage - 1) / _photoPerPage;
  if (_emptyHint) _emptyHint->SetActive(listed == 0);
  LoadPage(0);
}

// Returns the cell at a position, reusing an existing child and instantiating one when there are
// too few. LoadPage asks for positions in rising order from 0, so one new child at a time is
// enough to reach the position wanted. This relies on the scroll content holding nothing but
// cells. Null means there is no content or no prefab.
Node* Album::Cell(int position) {
  Node* content = Content();
  if (!content) return nullptr;
  if (static_cast<int>(content->ChildCount()) > position) {
    Node* cell = content->Children()[position].get();
    cell->SetActive(true);
    return cell;
  }
  if (!_albumItem_Pref) return nullptr;
  Node* cell = Instantiate(*_albumItem_Pref, content, false);
  if (cell) cell->SetLocalScale({1, 1, 1});
  return cell;
}

void Album::LoadPage(int page) {
  _currentPage = page;
  _listCacheTexture.clear();
  if (Node* content = Content()) {
    // Cells from the previous page are hidden, not destroyed; Cell() turns back on those this page
    // needs, so a short last page leaves the rest hidden.
    for (auto& child : content->Children()) child->SetActive(false);
  }
  if (_nextBtn) _nextBtn->SetActive(_currentPage < _totalPage - 1);
  if (_prevBtn) _prevBtn->SetActive(_currentPage > 0);
  if (_pageText) _pageText->text = std::to_string(_currentPage + 1) + "/" + std::to_string(_totalPage);
  const int listed = static_cast<int>(_listAvailableImage.size());
  // The last page may be short: with 13 photos, page 2 gets min(6, 13 - 12) = 1. With no photos
  // the count is 0 and the loop does not run.
  const int count = std::min(_photoPerPage, listed - page * _photoPerPage);
  for (int p = 0; p < count; ++p) {
    const int number = _listAvailableImage[page * _photoPerPage + p];
    ImageData image;
    if (!ImageCodec::Decode(PhotoFiles::PathOf(number), image)) {
      // Its cell is made but stays hidden, and the empty entry keeps the later cells on their
      // own photos: cell p, child p and entry p always belong together.
      _listCacheTexture.push_back(nullptr);
      if (Node* cell = Cell(p)) cell->SetActive(false);
      continue;
    }
    std::shared_ptr<Sprite> sprite = Sprite::FromImage(std::move(image));
    _listCacheTexture.push_back(sprite);
    if (Node* cell = Cell(p)) {
      if (auto* item = cell->GetComponent<AlbumItem>()) item->SetInfoAlbumItem(sprite, p, this);
    }
  }
}

// The index is the cell's position on the loaded page, not a photo number. On page 2 with 6 a
// page, index 3 is entry 15 of _listAvailableImage, and that entry holds the number that names the
// file.
void Album::ShowPhoto(std::shared_ptr<Sprite> img, int index) {
  if (_photoShow) _photoShow->SetActive(true);
  if (_thePhoto) _thePhoto->sprite = std::move(img);
  _currentViewPhotoIndex = index;
  const int at = _currentPage * _photoPerPage + index;
  const bool listed = index >= 0 && at < static_cast<int>(_listAvailableImage.size());
  // The look is read from the photo file, as the decoded sprite does not bring it along. Without a
  // look the wear button is hidden, and OnClickWear also checks for itself.
  lookInView_ = listed ? PhotoLook::ReadFile(PhotoFiles::PathOf(_listAvailableImage[at])) : std::nullopt;
  if (_wearButton) _wearButton->GetNode()->SetActive(lookInView_.has_value());
  // A note left from wearing an earlier photo must not appear beside this one.
  if (_wearNoteBox) _wearNoteBox->SetActive(false);
}

// Builds the lead text followed by the items with their reasons: two items give "lead A (reason),
// B (reason)". The first is set off by a space and later ones by a comma; a source that is neither
// the ad nor the daily reward falls to notForDollText.
std::string Album::WearNote(const std::vector<LookWearer::LeftOff>& leftOff) const {
  if (leftOff.empty()) return woreText;
  std::string note = leftOffText;
  for (size_t i = 0; i < leftOff.size(); ++i) {
    const auto& item = leftOff[i];
    const std::string& from = item.source == LookWearer::Source::RewardedAd    ? fromAdText
                              : item.source == LookWearer::Source::DailyReward ? fromDailyText
                                                                               : notForDollText;
    note += (i ? ", " : " ") + item.itemName + " (" + from + ")";
  }
  return note;
}

void Album::OnClickWear() {
  PlayButtonSound();
  if (!lookInView_) return;
  LookWearer::Result result;
  // When Wear reports failure the note is left as it was, so the player is not told that something
  // was put on.
  if (!LookWearer::Wear(*lookInView_, result)) return;
  if (_wearNote) _wearNote->text = WearNote(result.leftOff);
  if (_wearNoteBox) _wearNoteBox->SetActive(true);
}

void Album::OnClickClosePhoto() {
  PlayButtonSound();
  if (_photoShow) _photoShow->SetActive(false);
}

void Album::OnClickNavigation(int direction) {
  PlayButtonSound();
  // A step past either end is clamped, so going back from page 0 loads page 0 again.
  LoadPage(std::clamp(_currentPage + direction, 0, _totalPage - 1));
}

void Album::OnClickClose() {
  PlayButtonSound();
  OnClickHide(nullptr);
}

std::string Album::GalleryAlbumName() { return AppInfo::ProductName() + " Captures"; }

std::string Album::GalleryFileName(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  return AppInfo::ProductName() + "_Capture{0}_" + stamp + ".png";
}

void Album::OnClickDownLoad() {
  PlayButtonSound();
  UIManager* ui = FindManager<UIManager>();
  // Exactly kLowSpaceMB free already counts as low. The warning's first callback runs this whole
  // method again, so space is measured afresh; the second gives up with a toast.
  if (Platform::FreeSpaceMB(PhotoFiles::DataFolder()) <= static_cast<std::uint64_t>(kLowSpaceMB)) {
    if (ui) {
      Ref<Album> self(this);
      ui->ShowWarning(
          lowSpaceText,
          [self] {
            if (self) self->OnClickDownLoad();
          },
          [self] {
            UIManager* u = FindManager<UIManager>();
            if (u && self) u->ShowToast(self->saveFailedText);
          });
    }
    return;
  }
  // The remembered position is checked against the cache before use. A photo that failed to decode
  // has a null entry there and ends in the same error branch as no photo at all.
  const bool known = _currentViewPhotoIndex >= 0 && _currentViewPhotoIndex < static_cast<int>(_listCacheTexture.size());
  const Sprite* sprite = known ? _listCacheTexture[_currentViewPhotoIndex].get() : nullptr;
  const ImageData* pixels = sprite ? sprite->Pixels() : nullptr;
  services::GallerySaveResult saved;
  if (pixels) {
    std::vector<services::PictureText> texts;
    // The gallery receives decoded pixels, not the album's file, so the look has to be passed
    // along as a separate text entry to stay with the copy.
    if (lookInView_) texts.push_back({PhotoLook::kPngKeyword, lookInView_->ToText()});
    saved =
        services::Services::Gallery().SaveImage(*pixels, GalleryAlbumName(), GalleryFileName(WallClock::Now()), texts);
  } else {
    saved.error = "no photo in view";
  }
  if (!saved.ok) {
    Log::Error("Do not have enough space memory to save photo (", saved.error, ")");
    return;
  }
  Log::Info("gallery copy: ", saved.file.string());
  if (ui) ui->ShowToast(savedText);
}
