/*
 * Turns JSON into live node trees in two passes. BuildNode first creates the nodes and attaches
 * their components, following includes, and queues each component with its JSON entry in a Build.
 * Instantiate then walks that queue and hands each component a TemplateReader to configure itself
 * from, so a binding can name a node that was built after the component. The root stays inactive
 * through both passes and is parented and activated last. The queue holds raw pointers into the
 * templates' JSON, so those templates must outlive the second pass.
 */
#include "engine/resources/Template.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/OutsideJson.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Elements past the second are ignored, so [1, 2, 3] reads as (1, 2). On failure `out` is
// untouched, which lets callers keep their default.
bool ReadVec2(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {TemplateReader::AsFloat(j[0]), TemplateReader::AsFloat(j[1])};
  return true;
}

// A text member, or `def` with one error line naming the file and the member's path when it is
// there with another type.
std::string TextOr(const json& j, const char* key, const std::string& def, const std::string& file,
                   const std::string& where) {
  if (!j.is_object()) return def;
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (it->is_string()) return it->get<std::string>();
  Log::Error("template \"", file, "\": ", where, "/", key, " is not a text");
  return def;
}

// A component waiting for its Configure call. `props` and `path` point into a template's own
// storage: the one passed to Instantiate, or an included one held by Build::keep.
struct Pending {
  Ref<Component> component;
  const json* props;
  Node* node;
  Node* bindRoot;  // the root of the template the entry was written in
  const std::string* path;
  std::string where;  // the entry's place in its file, for error lines
};

struct Build {
  std::vector<Pending> pending;
  // Included templates, alive until every component has read its own entry.
  std::vector<std::shared_ptr<Template>> keep;
};

// A key that is absent or of the wrong form is skipped without a message and leaves the node's
// value as it was. That is how values set by an included template survive an including entry that
// does not mention them.
void ReadRect(const json& j, Node* node) {
  Vec2 v;
  if (j.contains("layer") && j["layer"].is_string()) node->SetLayer(Layers::NameToLayer(j["layer"].get<std::string>()));
  if (j.contains("anchorMin") && ReadVec2(j["anchorMin"], v)) node->SetAnchorMin(v);
  if (j.contains("anchorMax") && ReadVec2(j["anchorMax"], v)) node->SetAnchorMax(v);
  if (j.contains("pivot") && ReadVec2(j["pivot"], v)) node->SetPivot(v);
  if (j.contains("pos") && ReadVec2(j["pos"], v)) node->SetAnchoredPosition(v);
  if (j.contains("size") && ReadVec2(j["size"], v)) node->SetSizeDelta(v);
  if (j.contains("rotation") && j["rotation"].is_number())
    node->SetLocalRotation(TemplateReader::AsFloat(j["rotation"]));
  if (j.contains("scale")) {
    if (j["scale"].is_number()) {
      float s = TemplateReader::AsFloat(j["scale"]);
      node->SetLocalScale({s, s, s});
    } else if (ReadVec2(j["scale"], v)) {
      node->SetLocalScale({v.x, v.y, 1});
    }
  }
  // Reads the position back after the keys above have been applied, so x and y stay as they are
  // and only the depth changes.
  if (j.contains("z") && j["z"].is_number()) {
    Vec3 lp = node->LocalPosition();
    node->SetLocalPosition({lp.x, lp.y, TemplateReader::AsFloat(j["z"])});
  }
}

// An entry that includes another template builds the included one first, with `node` as the root
// its bindings are read from; the entry's own keys then override its values, and the entry's own
// children and components come after the included ones, bound from `bindRoot`.
void BuildNode(const json& j, Node* node, Node* bindRoot, Build& build, const std::string& path, int depth,
               const std::string& where) {
  // `depth` counts nested includes, not child levels, since the recursion into children passes it
  // on unchanged. At depth 8 the key is ignored, which ends a template that includes itself.
  if (j.contains("template") && j["template"].is_string() && depth < 8) {
    if (auto included = Resources::LoadTemplate(j["template"].get<std::string>())) {
      // Must be held before the recursion, because the entries queued there point into this
      // template's JSON and path.
      build.keep.push_back(included);
      // The place restarts at "" because error lines now refer to the included file. That file's
      // root "name" and "active" are not read here; the including entry decides both.
      BuildNode(included->Json(), node, node, build, included->ResourcePath(), depth + 1, "");
    }
  }
  ReadRect(j, node);
  if (j.contains("children") && j["children"].is_array()) {
    size_t index = 0;
    for (auto& childJson : j["children"]) {
      // The index advances for rejected entries too, so the place matches the position in the
      // file, for example "/children/2/components/0".
      const std::string at = where + "/children/" + std::to_string(index++);
      if (!childJson.is_object()) {
        Log::Error("template \"", path, "\": ", at, " is not an object");
        continue;
      }
      Node* child = Node::Create(TextOr(childJson, "name", "Node", path, at), node);
      if (childJson.contains("active") && childJson["active"].is_boolean() && !childJson["active"].get<bool>()) {
        child->SetActive(false);
      }
      BuildNode(childJson, child, bindRoot, build, path, depth, at);
    }
  }
  if (j.contains("components") && j["components"].is_array()) {
    size_t index = 0;
    for (auto& c : j["components"]) {
      const std::string at = where + "/components/" + std::to_string(index++);
      // An entry that is not an object gives "" here and ends in the unknown type warning below.
      std::string type = TextOr(c, "type", "", path, at);
      auto component = ComponentRegistry::Create(type);
      if (!component) {
        Log::Warning("template \"", path, "\": unknown component type \"", type, "\" on ", node->Name());
        continue;
      }
      Component* added = node->AddComponent(std::move(component), type);
      // Configuring waits until the whole tree stands. Children were recursed into above, so their
      // components come before this node's own in the queue.
      build.pending.push_back({Ref<Component>(added), &c, node, bindRoot, &path, at});
    }
  }
}

}  // namespace

// An unreadable file and unparsable text each log one warning and give null; the check for an
// object at the top is left to FromJson.
std::shared_ptr<Template> Template::FromFile(const std::filesystem::path& file, const std::string& resourcePath) {
  std::string bytes, why;
  if (!AtomicFile::Read(file, bytes)) {
    Log::Warning("template \"", resourcePath, "\" cannot be read (", file.string(), ")");
    return nullptr;
  }
  json j = OutsideJson::Parse(bytes, why);
  if (j.is_discarded()) {
    Log::Warning("template \"", resourcePath, "\" is ", why, " (", file.string(), ")");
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

// Looks only at the first entry of the template's own list. Components that would come from an
// included template are not considered, although Instantiate adds those first.
std::string Template::RootComponentType() const {
  if (!json_.contains("components") || !json_["components"].is_array() || json_["components"].empty()) return "";
  return TextOr(json_["components"][0], "type", "", path_, "/components/0");
}

// The root is built without a parent, and SetParent comes after configuring, so the template's
// values are set on an unparented node and worldPositionStays decides how they carry over.
Node* Instantiate(const Template& t, Node* parent, bool worldPositionStays) {
  const json& j = t.Json();
  Node* root = Node::Create(TextOr(j, "name", "Node", t.ResourcePath(), ""));
  if (!root) return nullptr;
  root->SetActive(false);  // nothing wakes before every field is read
  Build build;
  BuildNode(j, root, root, build, t.ResourcePath(), 0, "");
  for (auto& p : build.pending) {
    // The reference is resolved at its turn rather than when queued, and an entry whose component
    // is gone is skipped.
    if (Component* c = p.component.Get()) {
      TemplateReader reader(*p.props, p.bindRoot, p.node, *p.path);
      // A component that reads its entry by hand may meet a value of the wrong type; the node is
      // then built with what it read before, never taking the game down.
      try {
        c->Configure(reader);
      } catch (const std::exception& e) {
        Log::Error("template \"", *p.path, "\": ", p.where.empty() ? "/" : p.where, " (", p.node->Name(),
                   "): ", e.what());
      }
    }
  }
  if (parent) root->SetParent(parent, worldPositionStays);
  // Only a boolean false keeps the copy inactive; a missing key or another type counts as true.
  bool active = !j.contains("active") || !j["active"].is_boolean() || j["active"].get<bool>();
  root->SetActive(active);
  return root;
}

// Clamping comes before the cast because a double outside float's range has no defined conversion:
// 1e300 becomes FLT_MAX. NaN passes through a clamp unchanged, so it is turned into 0 first.
float TemplateReader::AsFloat(const json& v) {
  if (!v.is_number()) return 0;
  const double d = v.get<double>();
  if (std::isnan(d)) return 0;
  return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Unsigned is tested first because the library's integer test also accepts unsigned values, and a
// huge one read as int64 would turn negative. So 3000000000 gives INT_MAX, while the floating
// branch cuts towards zero, making -2.7 into -2.
int TemplateReader::AsInt(const json& v) {
  if (v.is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT_MAX));
  if (v.is_number_integer()) return static_cast<int>(std::clamp<std::int64_t>(v.get<std::int64_t>(), INT_MIN, INT_MAX));
  if (!v.is_number()) return 0;
  const double d = v.get<double>();
  if (std::isnan(d)) return 0;
  return static_cast<int>(std::clamp(d, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

Node* TemplateReader::FindNode(const std::string& path) const {
  if (path.empty() || path == ".") return root_;
  return root_ ? root_->Find(path) : nullptr;
}

// A missing key is silent because bindings are optional; a value that is not text or a path that
// finds nothing warns. The contains check must come first, since indexing a const JSON object with
// a missing key is undefined.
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

// On any failure `out` keeps its earlier reference.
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

// Accepts fractions as well, cut by AsInt: 2.9 is stored as 2.
void TemplateReader::Read(const char* key, int& out) const {
  if (!Has(key)) return;
  if (props_[key].is_number())
    out = AsInt(props_[key]);
  else
    Warn(key, "is not a number");
}

void TemplateReader::Read(const char* key, float& out) const {
  if (!Has(key)) return;
  if (props_[key].is_number())
    out = AsFloat(props_[key]);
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

// One number fills all three axes, so 2 gives (2, 2, 2). A pair gets z = 0, and so does a third
// element that is not a number.
void TemplateReader::Read(const char* key, Vec3& out) const {
  if (!Has(key)) return;
  const json& v = props_[key];
  Vec2 xy;
  if (v.is_number()) {
    float s = AsFloat(v);
    out = {s, s, s};
  } else if (ReadVec2(v, xy)) {
    out = {xy.x, xy.y, v.size() > 2 && v[2].is_number() ? AsFloat(v[2]) : 0.0f};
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

// The list is cleared only after the type check, so a wrong type keeps the defaults while an empty
// list empties them. Bad entries are dropped and later ones move up.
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

// Entries of another type are dropped without a warning: [1, "x", 3] gives {1, 3}.
void TemplateReader::Read(const char* key, std::vector<float>& out) const {
  if (!Has(key)) return;
  if (!props_[key].is_array()) return Warn(key, "is not a list");
  out.clear();
  for (auto& item : props_[key]) {
    if (item.is_number()) out.push_back(AsFloat(item));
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

// The local path stays empty when the key is missing, is not text or is "", and `out` is then
// kept. The text overload does the warning.
void TemplateReader::Read(const char* key, std::shared_ptr<Sprite>& out) const {
  std::string path;
  Read(key, path);
  if (!path.empty()) out = Resources::LoadSprite(path);
}

void TemplateReader::Read(const char* key, std::vector<std::shared_ptr<Sprite>>& out) const {
  if (!Has(key)) return;
  // Checked here as well as in the text list overload, because that one would only warn and
  // return, and `out` would then be cleared.
  if (!props_[key].is_array()) return Warn(key, "is not a list");
  std::vector<std::string> paths;
  Read(key, paths);
  out.clear();
  // An empty path takes a null slot without a load, so the pictures after it keep their index.
  for (auto& path : paths) out.push_back(path.empty() ? nullptr : Resources::LoadSprite(path));
}

void TemplateReader::Read(const char* key, std::shared_ptr<Template>& out) const {
  std::string path;
  Read(key, path);
  if (!path.empty()) out = Resources::LoadTemplate(path);
}

}  // namespace engine
