/*
 * Lets a component type enter itself in a name-to-factory table during static initialisation, so
 * that later code can make one from a string.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

// Makes components by type name, for templates. Register with POMELLE_REGISTER_COMPONENT.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(const std::string& name, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace engine

// Use at namespace scope with an unqualified type name: the name becomes the key and is also
// pasted into the variable's name, so `ns::Type` would not compile.
#define POMELLE_REGISTER_COMPONENT(Type)                                                     \
  namespace {                                                                                \
  [[maybe_unused]] const bool registered_##Type = ::engine::ComponentRegistry::Register(     \
      #Type, [] { return std::unique_ptr<::engine::Component>(std::make_unique<Type>()); }); \
  }
