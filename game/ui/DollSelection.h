#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Node;
class Template;
class Text;
}  // namespace engine
class DollController;
class Home;

// One entry of the home carousel: a finished doll, the doll in progress or the locked
// silhouette. Its figure exists only while the entry is near the selection, so the carousel
// stays light however many dolls are finished.
class DollSelection : public engine::Component {
 public:
  std::shared_ptr<engine::Template> _doll_Pref;
  engine::Ref<engine::Node> _dollHolder;
  engine::Ref<engine::Node> _blackDoll;
  engine::Ref<engine::Text> _txtLevelDoll;
  int _dollIndex = 0;

  static constexpr float kScaleTime = 0.5f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetInfoDollSelection(const std::string& currentSkin, int dollIndex, bool isBlackDoll, Home* home);
  // Nothing for the silhouette or when the figure exists already.
  void CreateDoll();
  void DeleteDoll();
  void KillTweens();
  void SetScale(engine::Vec3 scale);
  void OnClickPlayDollSelection();

  DollController* Doll() const { return _doll.Get(); }
  const std::string& SkinData() const { return _skinData; }
  bool IsBlackDoll() const { return _isBlackDoll; }

 private:
  engine::Ref<DollController> _doll;
  engine::Ref<Home> _home;
  engine::Ref<engine::Button> _button;
  std::string _skinData;
  std::string levelText_;  // "{n}" stands for the doll's level
  bool _isBlackDoll = false;
};
