#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Sprite;
class Template;

// A node tree in JSON (format in this module's README). Instantiating builds the tree inactive,
// adds the components, lets each read its properties and bindings, then activates it.
class Template {
 public:
  static std::shared_ptr<Template> FromFile(const std::filesystem::path& file, const std::string& resourcePath);
  // Null with one warning when the text is not a template.
  static std::shared_ptr<Template> FromJson(const nlohmann::json& json, const std::string& resourcePath);

  const std::string& ResourcePath() const { return path_; }
  const nlohmann::json& Json() const { return json_; }
  // The component type on the root node named first in the template, or "".
  std::string RootComponentType() const;

 private:
  std::string path_;
  nlohmann::json json_;
};

// Builds a copy of `t` under `parent` (none: a root of the active scene). With
// worldPositionStays the template's root values are world values; otherwise local ones.
Node* Instantiate(const Template& t, Node* parent = nullptr, bool worldPositionStays = false);
// As above, then returns the root's component of type T, or none (with one warning) when the
// template carries no such component; the copy is then destroyed.
template <typename T>
T* InstantiateAs(const Template& t, Node* parent = nullptr, bool worldPositionStays = false);

// What a component sees of its template entry while it configures itself.
class TemplateReader {
 public:
  TemplateReader(const nlohmann::json& props, Node* root, Node* self, const std::string& templatePath)
      : props_(props), root_(root), self_(self), path_(templatePath) {}

  bool Has(const char* key) const { return props_.contains(key); }
  const nlohmann::json& Props() const { return props_; }
  Node* Self() const { return self_; }
  Node* Root() const { return root_; }

  // Each reads `key` into `out` when present and of the right form; `out` is left alone otherwise
  // (a wrong form logs one warning naming the template and key).
  void Read(const char* key, bool& out) const;
  void Read(const char* key, int& out) const;
  void Read(const char* key, float& out) const;
  void Read(const char* key, std::string& out) const;
  void Read(const char* key, Vec2& out) const;
  void Read(const char* key, Vec3& out) const;
  void Read(const char* key, Color& out) const;
  void Read(const char* key, std::vector<Vec2>& out) const;
  void Read(const char* key, std::vector<float>& out) const;
  void Read(const char* key, std::vector<std::string>& out) const;
  void Read(const char* key, std::shared_ptr<Sprite>& out) const;  // a picture's resource path
  // Pictures by resource path; one that cannot be loaded stays as none, so positions keep.
  void Read(const char* key, std::vector<std::shared_ptr<Sprite>>& out) const;
  void Read(const char* key, std::shared_ptr<Template>& out) const;  // a template's resource path

  // Bindings: the value is a node path from the template root ("" or "." is the root itself).
  Node* FindNode(const std::string& path) const;
  void Bind(const char* key, Ref<Node>& out) const;
  template <typename T>
  void Bind(const char* key, Ref<T>& out) const {
    Node* n = BoundNode(key);
    if (!n) return;
    T* c = n->GetComponent<T>();
    if (!c) Warn(key, "names a node without the expected component");
    out = Ref<T>(c);
  }
  template <typename T>
  void Bind(const char* key, std::vector<Ref<T>>& out) const {
    if (!props_.contains(key)) return;
    if (!props_[key].is_array()) return Warn(key, "is not a list of node paths");
    out.clear();
    for (auto& item : props_[key]) {
      Node* n = item.is_string() ? FindNode(item.get<std::string>()) : nullptr;
      if (!n) {
        Warn(key, "has a path that names no node");
        continue;
      }
      if constexpr (std::is_same_v<T, Node>)
        out.emplace_back(n);
      else
        out.emplace_back(n->GetComponent<T>());
    }
  }

  void Warn(const char* key, const char* what) const;

  // A number of any JSON form, clamped into the type's range instead of overflowing its cast.
  static float AsFloat(const nlohmann::json& v);
  static int AsInt(const nlohmann::json& v);

 private:
  Node* BoundNode(const char* key) const;
  const nlohmann::json& props_;
  Node* root_;
  Node* self_;
  const std::string& path_;
};

template <typename T>
T* InstantiateAs(const Template& t, Node* parent, bool worldPositionStays) {
  Node* n = Instantiate(t, parent, worldPositionStays);
  if (!n) return nullptr;
  T* c = n->GetComponent<T>();
  if (!c) {
    Log::Warning("template \"", t.ResourcePath(), "\" has no ", TypeNameOf<T>(), " on its root");
    DestroyImmediate(n);
  }
  return c;
}

}  // namespace engine
