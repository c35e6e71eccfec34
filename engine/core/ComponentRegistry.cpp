/*
 * Maps names to factory functions and makes a new component on each successful lookup; an unknown
 * name gives null.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
// Function-local, so the map exists by the first call: registrations run from static initialisers,
// whose order across source files is not fixed.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
  Factories()[name] = std::move(factory);
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Factories().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, f] : Factories()) out.push_back(name);
  return out;
}

}  // namespace engine
