/*
 * Shows one item as a clickable tile and passes clicks to ToolManager. SetInfo must run before a
 * click means anything, since it stores the name and type that the click sends on. The click
 * doesn't change the tick itself; that is left to callers of SetTick.
 */
#include "game/tool/DefaultItemTool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(DefaultItemTool)

void DefaultItemTool::Configure(engine::TemplateReader& reader) {
  reader.Bind("_img", _img);
  reader.Bind("_tick", _tick);
  reader.Bind("_nameText", _nameText);
}

void DefaultItemTool::Awake() {
  auto* button = node().GetComponent<engine::Button>();
  if (!button) button = node().AddComponent<engine::Button>();
  button->onClick.Add([this] { OnClickItem(); });
}

void DefaultItemTool::SetInfo(const ToolData& data) {
  name_ = data._img.name;
  _catalogueType = data._itemType;
  if (_nameText) _nameText->text = name_;
  if (_img) {
    _img->sprite = data._img.sprite;
    _img->SetNativeSize();
  }
}

void DefaultItemTool::SetTick(bool on) {
  if (_tick) _tick->SetActive(on);
}

// The tick node's own active flag is the stored state, so a tile without a tick node reads as
// unticked.
bool DefaultItemTool::IsTicked() const { return _tick && _tick->ActiveSelf(); }

void DefaultItemTool::OnClickItem() {
  if (ToolManager* screen = ToolManager::Instance()) screen->ChosenItem(name_, _catalogueType);
}
