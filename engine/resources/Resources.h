#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Template;

struct TextAsset {
  std::string name;  // file name without extension
  std::string text;
};

// Everything under the assets' Resources folder, loaded by path without extension ("UI/Scenes/Home",
// "ItemData/hair/hair05"). Results are cached. A missing resource returns none with one warning.
class Resources {
 public:
  static void SetRoot(const std::filesystem::path& resourcesFolder);
  static const std::filesystem::path& Root();
  static void ClearCache();

  static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  // The file LoadSprite would read for `path`; empty when there is none.
  static std::filesystem::path SpriteFile(const std::string& path);
  static std::shared_ptr<TextAsset> LoadText(const std::string& path);
  static std::shared_ptr<Template> LoadTemplate(const std::string& path);

  // Every resource directly in `folder`, ordered by name (stable across machines).
  static std::vector<std::string> ListNames(const std::string& folder);
  static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& folder);
  static std::vector<std::shared_ptr<TextAsset>> LoadAllText(const std::string& folder);

  // The file behind a path, trying the extensions a kind of resource may have.
  static std::filesystem::path Resolve(const std::string& path, const std::vector<std::string>& extensions);
};

}  // namespace engine
