/*
 * Turns extensionless resource paths into files under one root folder and keeps what was loaded,
 * so repeated requests share one object. Each single load looks in its cache, then resolves the
 * path by trying extensions in order, then reads the file and stores the result. The folder loads
 * list the names first and send each through the single load, so they fill and use the same
 * caches. Root and caches are globals without a lock.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

std::filesystem::path g_root = "assets/Resources";
// Keyed by the path as requested, with one map per kind, so the same path can be held both as a
// text and as a template.
std::map<std::string, std::shared_ptr<Sprite>> g_sprites;
std::map<std::string, std::shared_ptr<TextAsset>> g_texts;
std::map<std::string, std::shared_ptr<Template>> g_templates;

// Order is priority: with both hair05.svg and hair05.png present, the .svg is used.
const std::vector<std::string> kSpriteExt = {".svg", ".png", ".jpg", ".jpeg"};
const std::vector<std::string> kTextExt = {".json", ".txt", ".bytes", ".csv"};
const std::vector<std::string> kTemplateExt = {".json"};

// Resource paths come from data files: keep them inside the Resources folder.
bool SafePath(const std::string& path) {
  // Joining an absolute path to g_root would discard g_root.
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p(path);
  // Compares whole path components, so a name such as "a..b" still passes.
  for (auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

std::string Warn(const char* kind, const std::string& path) {
  Log::Warning("Resources: no ", kind, " at \"", path, "\"");
  return {};
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& resourcesFolder) {
  g_root = resourcesFolder;
  // Cached paths are relative to the old root and would otherwise keep returning its files.
  ClearCache();
}

const std::filesystem::path& Resources::Root() { return g_root; }

// Objects still held by callers stay alive, but the next load of the same path makes a new one.
void Resources::ClearCache() {
  g_sprites.clear();
  g_texts.clear();
  g_templates.clear();
}

std::filesystem::path Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
  if (!SafePath(path)) return {};
  for (auto& ext : extensions) {
    // The extension is appended, not replaced, so a dot in the name survives: "hair.v2" becomes
    // "hair.v2.png".
    std::filesystem::path candidate = g_root / (path + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::filesystem::path Resources::SpriteFile(const std::string& path) { return Resolve(path, kSpriteExt); }

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  if (auto it = g_sprites.find(path); it != g_sprites.end()) return it->second;
  auto file = SpriteFile(path);
  if (file.empty()) {
    Warn("picture", path);
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite = Sprite::FromFile(file);
  // Only a success is cached; a failed path is looked up again on the next call.
  if (sprite) g_sprites[path] = sprite;
  return sprite;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
  if (auto it = g_texts.find(path); it != g_texts.end()) return it->second;
  auto file = Resolve(path, kTextExt);
  if (file.empty()) {
    Warn("text", path);
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  auto asset = std::make_shared<TextAsset>(TextAsset{file.stem().string(), buffer.str()});
  g_texts[path] = asset;
  return asset;
}

std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
  if (auto it = g_templates.find(path); it != g_templates.end()) return it->second;
  auto file = Resolve(path, kTemplateExt);
  if (file.empty()) {
    Warn("template", path);
    return nullptr;
  }
  auto t = Template::FromFile(file, path);
  if (t) g_templates[path] = t;
  return t;
}

std::vector<std::string> Resources::ListNames(const std::string& folder) {
  // The set sorts the names, as directory order is unspecified, and merges files that differ only
  // in extension.
  std::set<std::string> names;
  if (!SafePath(folder)) return {};
  std::error_code ec;
  std::filesystem::path dir = g_root / folder;
  // The error_code forms do not throw, so a missing folder gives an empty list.
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) names.insert(it->path().stem().string());
  }
  return {names.begin(), names.end()};
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(const std::string& folder) {
  std::vector<std::shared_ptr<Sprite>> out;
  for (auto& name : ListNames(folder)) {
    // The folder may hold other kinds of file; skipping them here avoids a warning from LoadSprite
    // for each.
    if (Resolve(folder + "/" + name, kSpriteExt).empty()) continue;
    if (auto s = LoadSprite(folder + "/" + name)) out.push_back(s);
  }
  return out;
}

std::vector<std::shared_ptr<TextAsset>> Resources::LoadAllText(const std::string& folder) {
  std::vector<std::shared_ptr<TextAsset>> out;
  for (auto& name : ListNames(folder)) {
    if (Resolve(folder + "/" + name, kTextExt).empty()) continue;
    if (auto t = LoadText(folder + "/" + name)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
