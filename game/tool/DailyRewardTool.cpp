/*
 * Fits the shared ListToolTile behaviour to daily rewards by binding the lock and supplying the
 * screen's daily-reward catalogue, or null when there is no screen.
 */
#include "game/tool/DailyRewardTool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(DailyRewardTool)

void DailyRewardTool::Configure(engine::TemplateReader& reader) {
  ListToolTile::Configure(reader);
  reader.Bind("_lock", _lock);
}

ItemDataController* DailyRewardTool::Catalogue() const {
  ToolManager* screen = ToolManager::Instance();
  return screen ? screen->_dailyRewardData.Get() : nullptr;
}
