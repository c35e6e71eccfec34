#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/photos/LookWearer.h"
#include "game/photos/PhotoLook.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Image;
class Node;
class ScrollRect;
class Sprite;
class Template;
class Text;
}  // namespace engine

// The photo album: the photos that still exist, six to a page, with page buttons and a counter;
// a tap opens a photo in the full view, from where it can be saved to the gallery (with its look)
// and, when the photo carries a look, worn by the doll in progress.
//
// The page's decoded photos are kept by cell position, a photo that cannot be read leaving an
// empty entry, so every cell stays tied to its own photo when one of the page is damaged.
class Album : public Popup {
 public:
  std::shared_ptr<engine::Template> _albumItem_Pref;
  engine::Ref<engine::Node> _photoShow;
  engine::Ref<engine::Node> _prevBtn, _nextBtn;
  engine::Ref<engine::Text> _pageText;
  engine::Ref<engine::ScrollRect> _scrollView;
  engine::Ref<engine::Image> _thePhoto;
  engine::Ref<engine::Node> _emptyHint;  // shown while there is no photo to list
  engine::Ref<engine::Button> _wearButton;
  engine::Ref<engine::Text> _wearNote;
  engine::Ref<engine::Node> _wearNoteBox;

  int _photoPerPage = 6;
  int _currentPage = 0;
  int _totalPage = 1;
  std::vector<std::shared_ptr<engine::Sprite>> _listCacheTexture;
  std::vector<int> _listAvailableImage;
  int _currentViewPhotoIndex = -1;

  static constexpr int kLowSpaceMB = 50;
  // Player texts (template data): the low-space warning and the two toasts of a save.
  std::string lowSpaceText, savedText, saveFailedText;
  // The wear note: all worn, the lead of the left-off list, and where a left-off item comes from.
  std::string woreText, leftOffText, fromAdText, fromDailyText, notForDollText;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void SetUpPopup() override { SetUpAlbum(); }

  void SetUpAlbum();
  void LoadPage(int page);
  void ShowPhoto(std::shared_ptr<engine::Sprite> img, int index);
  void OnClickClose();
  void OnBack() override { OnClickClose(); }
  void OnClickClosePhoto();
  void OnClickDownLoad();
  void OnClickNavigation(int direction);
  void OnClickWear();
  // The look of the photo in the full view; none for a photo without one or a damaged one.
  const std::optional<PhotoLook>& LookInView() const { return lookInView_; }
  // The note's text for the items left off.
  std::string WearNote(const std::vector<LookWearer::LeftOff>& leftOff) const;

  // "{product}_Capture{0}_yyyy-MM-dd_HH-mm-ss.png" in local time; the "{0}" stays as it is.
  static std::string GalleryFileName(std::chrono::system_clock::time_point now);
  static std::string GalleryAlbumName();

 private:
  engine::Node* Content() const;
  engine::Node* Cell(int position);

  std::optional<PhotoLook> lookInView_;
  engine::Ref<engine::Button> _closeButton, _closePhotoButton, _downloadButton, _prevButton, _nextButton;
};
