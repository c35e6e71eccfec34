#pragma once
#include <string>
#include <string_view>

namespace engine {

// The unqualified class name of T, taken from the compiler's function signature.
template <typename T>
std::string TypeNameOf() {
  std::string_view sig = __PRETTY_FUNCTION__;
  auto start = sig.find("T = ");
  if (start == std::string_view::npos) return "Component";
  start += 4;
  auto end = sig.find_first_of(";]", start);
  std::string_view full = sig.substr(start, end - start);
  auto colon = full.rfind("::");
  if (colon != std::string_view::npos) full = full.substr(colon + 2);
  return std::string(full);
}

}  // namespace engine
