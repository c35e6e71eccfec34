#include "engine/resources/Template.h"

#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using json = nlohmann::json;

bool ReadVec2(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

struct Pending {
  Ref<Component> component;
  const json* props;
  Node* node;
  Node* bindRoot;  // the root of the template the entry was written in
  const std::string* path;
};

struct Build {
  std::vector<Pending> pending;
  // Included templates, alive until every component has read its own entry.
  std::vector<std::shared_ptr<Template>> keep;
};

void ReadRect(const json& j, Node* node) {
  Vec2 v;
  if (j.contains("layer") && j["layer"].is_string()) node->SetLayer(Layers::NameToLayer(j["layer"].get<std::string>()));
  if (j.contains("anchorMin") && ReadVec2(j["anchorMin"], v)) node->SetAnchorMin(v);
  if (j.contains("anchorMax") && ReadVec2(j["anchorMax"], v)) node->SetAnchorMax(v);
  if (j.contains("pivot") && ReadVec2(j["pivot"], v)) node->SetPivot(v);
  if (j.contains("pos") && ReadVec2(j["pos"], v)) node->SetAnchoredPosition(v);
  if (j.contains("size") && ReadVec2(j["size"], v)) node->SetSizeDelta(v);
  if (j.contains("rotation") && j["rotation"].is_number()) node->SetLocalRotation(j["rotation"].get<float>());
  if (j.contains("scale")) {
    if (j["scale"].is_number()) {
      float s = j["scale"].get<float>();
      node->SetLocalScale({s, s, s});
    } else if (ReadVec2(j["scale"], v)) {
      node->SetLocalScale({v.x, v.y, 1});
    }
  }
  if (j.contains("z") && j["z"].is_number()) {
    Vec3 lp = node->LocalPosition();
    node->SetLocalPosition({lp.x, lp.y, j["z"].get<float>()});
  }
}

// An entry that includes another template builds the included one first, with `node` as the root
// its bindings are read from; the entry's own keys then override its values, and the entry's own
// children and components come after the included ones, bound from `bindRoot`.
void BuildNode(const json& j, Node* node, Node* bindRoot, Build& build, const std::string& path, int depth) {
  if (j.contains("template") && j["template"].is_string() && depth < 8) {
    if (auto included = Resources::LoadTemplate(j["template"].get<std::string>())) {
      build.keep.push_back(included);
      BuildNode(included->Json(), node, node, build, included->ResourcePath(), depth + 1);
    }
  }
  ReadRect(j, node);
  if (j.contains("children") && j["children"].is_array()) {
    for (auto& childJson : j["children"]) {
      std::string name = childJson.value("name", std::string("Node"));
      Node* child = Node::Create(name, node);
      if (childJson.contains("active") && childJson["active"].is_boolean() && !childJson["active"].get<bool>()) {
        child->SetActive(false);
      }
      BuildNode(childJson, child, bindRoot, build, path, depth);
    }
  }
  if (j.contains("components") && j["components"].is_array()) {
    for (auto& c : j["components"]) {
      std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      auto component = ComponentRegistry::Create(type);
      if (!component) {
        Log::Warning("template \"", path, "\": unknown component type \"", type, "\" on ", node->Name());
        continue;
      }
      Component* added = node->AddComponent(std::move(component), type);
      build.pending.push_back({Ref<Component>(added), &c, node, bindRoot, &path});
    }
  }
}

}  // namespace

std::shared_ptr<Template> Template::FromFile(const std::filesystem::path& file, const std::string& resourcePath) {
  std::ifstream in(file, std::ios::binary);
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    Log::Warning("template \"", resourcePath, "\" is not valid JSON (", file.string(), ")");
    return nullptr;
  }
  return FromJson(j, resourcePath);
}

std::shared_ptr<Template> Template::FromJson(const nlohmann::json& j, const std::string& resourcePath) {
  if (!j.is_object()) {
    Log::Warning("template \"", resourcePath, "\" is not an object");
    return nullptr;
  }
  auto t = std::make_shared<Template>();
  t->path_ = resourcePath;
  t->json_ = j;
  return t;
}

std::string Template::RootComponentType() const {
  if (!json_.contains("components") || !json_["components"].is_array() || json_["components"].empty()) return "";
  return json_["components"][0].value("type", std::string());
}

Node* Instantiate(const Template& t, Node* parent, bool worldPositionStays) {
  const json& j = t.Json();
  Node* root = Node::Create(j.value("name", std::string("Node")));
  if (!root) return nullptr;
  root->SetActive(false);  // nothing wakes before every field is read
  Build build;
  BuildNode(j, root, root, build, t.ResourcePath(), 0);
  for (auto& p : build.pending) {
    if (Component* c = p.component.Get()) {
      TemplateReader reader(*p.props, p.bindRoot, p.node, *p.path);
      c->Configure(reader);
    }
  }
  if (parent) root->SetParent(parent, worldPositionStays);
  bool active = !j.contains("active") || !j["active"].is_boolean() || j["active"].get<bool>();
  root->SetActive(active);
  return root;
}

Node* TemplateReader::FindNode(const std::string& path) const {
  if (path.empty() || path == ".") return root_;
  return root_ ? root_->Find(path) : nullptr;
}

Node* TemplateReader::BoundNode(const char* key) const {
  if (!props_.contains(key)) return nullptr;
  if (!props_[key].is_string()) {
    Warn(key, "is not a node path");
    return nullptr;
  }
  Node* n = FindNode(props_[key].get<std::string>());
  if (!n) Warn(key, "names no node");
  return n;
}

void TemplateReader::Bind(const char* key, Ref<Node>& out) const {
  if (Node* n = BoundNode(key)) out = Ref<Node>(n);
}

void TemplateReader::Warn(const char* key, const char* what) const {
  Log::Warning("template \"", path_, "\": ", self_ ? self_->Name() : "?", ".", key, " ", what);
}

void TemplateReader::Read(const char* key, bool& out) const {
  if (!Has(key)) return;
  if (props_[key].is_boolean())
    out = props_[key].get<bool>();
  else
    Warn(key, "is not true or false");
}

void TemplateReader::Read(const char* key, int& out) const {
  if (!Has(key)) return;
  if (props_[key].is_number())
    out = props_[key].get<int>();
  else
    Warn(key, "is not a number");
}

void TemplateReader::Read(const char* key, float& out) const {
  if (!Has(key)) return;
  if (props_[key].is_number())
    out = props_[key].get<float>();
  else
    Warn(key, "is not a number");
}

void TemplateReader::Read(const char* key, std::string& out) const {
  if (!Has(key)) return;
  if (props_[key].is_string())
    out = props_[key].get<std::string>();
  else
    Warn(key, "is not a text");
}

void TemplateReader::Read(const char* key, Vec2& out) const {
  if (!Has(key)) return;
  if (!ReadVec2(props_[key], out)) Warn(key, "is not [x, y]");
}

void TemplateReader::Read(const char* key, Vec3& out) const {
  if (!Has(key)) return;
  const json& v = props_[key];
  Vec2 xy;
  if (v.is_number()) {
    float s = v.get<float>();
    out = {s, s, s};
  } else if (ReadVec2(v, xy)) {
    out = {xy.x, xy.y, v.size() > 2 && v[2].is_number() ? v[2].get<float>() : 0.0f};
  } else {
    Warn(key, "is not [x, y, z]");
  }
}

void TemplateReader::Read(const char* key, Color& out) const {
  if (!Has(key)) return;
  if (props_[key].is_string()) {
    if (!Color::Parse(props_[key].get<std::string>().c_str(), out)) Warn(key, "is not #rrggbb or #rrggbbaa");
  } else {
    Warn(key, "is not a colour text");
  }
}

void TemplateReader::Read(const char* key, std::vector<Vec2>& out) const {
  if (!Has(key)) return;
  if (!props_[key].is_array()) return Warn(key, "is not a list");
  out.clear();
  for (auto& item : props_[key]) {
    Vec2 v;
    if (ReadVec2(item, v))
      out.push_back(v);
    else
      Warn(key, "has an entry that is not [x, y]");
  }
}

void TemplateReader::Read(const char* key, std::vector<float>& out) const {
  if (!Has(key)) return;
  if (!props_[key].is_array()) return Warn(key, "is not a list");
  out.clear();
  for (auto& item : props_[key]) {
    if (item.is_number()) out.push_back(item.get<float>());
  }
}

void TemplateReader::Read(const char* key, std::vector<std::string>& out) const {
  if (!Has(key)) return;
  if (!props_[key].is_array()) return Warn(key, "is not a list");
  out.clear();
  for (auto& item : props_[key]) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
}

void TemplateReader::Read(const char* key, std::shared_ptr<Sprite>& out) const {
  std::string path;
  Read(key, path);
  if (!path.empty()) out = Resources::LoadSprite(path);
}

void TemplateReader::Read(const char* key, std::vector<std::shared_ptr<Sprite>>& out) const {
  if (!Has(key)) return;
  if (!props_[key].is_array()) return Warn(key, "is not a list");
  std::vector<std::string> paths;
  Read(key, paths);
  out.clear();
  for (auto& path : paths) out.push_back(path.empty() ? nullptr : Resources::LoadSprite(path));
}

void TemplateReader::Read(const char* key, std::shared_ptr<Template>& out) const {
  std::string path;
  Read(key, path);
  if (!path.empty()) out = Resources::LoadTemplate(path);
}

}  // namespace engine
