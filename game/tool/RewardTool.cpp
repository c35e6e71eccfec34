/*
 * Binds the reward icon on top of the shared tile properties and resolves the screen's reward list
 * as the catalogue its clicks edit.
 */
#include "game/tool/RewardTool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(RewardTool)

void RewardTool::Configure(engine::TemplateReader& reader) {
  ListToolTile::Configure(reader);
  reader.Bind("_rewardIcon", _rewardIcon);
}

ItemDataController* RewardTool::Catalogue() const {
  ToolManager* screen = ToolManager::Instance();
  return screen ? screen->_rewardData.Get() : nullptr;
}
