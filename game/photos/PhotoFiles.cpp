/*
 * Builds the photo paths from a single data folder, so the folder and the numbered files in it
 * stay together.
 */
#include "game/photos/PhotoFiles.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/storage/DataPaths.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"

std::filesystem::path PhotoFiles::DataFolder() {
  if (DataController* data = FindManager<DataController>(); data && data->Files()) return data->Files()->Folder();
  // Without a data store the application's own folder is used; with no application either, the
  // path is empty.
  engine::Application* app = engine::Application::Current();
  return app ? app->DataFolder() : std::filesystem::path();
}

std::filesystem::path PhotoFiles::Folder() { return engine::DataPaths::Under(DataFolder(), "/CaptureImage"); }

std::filesystem::path PhotoFiles::PathOf(int number) {
  return engine::DataPaths::Under(DataFolder(), "/CaptureImage/PomellePhoto_" + std::to_string(number) + ".jpg");
}
