#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON that comes from outside the program (the data folder, a tester's file, a template): never
// throws, and refuses nesting deeper than a limit, because the value's own destructor and every
// reader that walks it recurse once per level.
struct OutsideJson {
  static constexpr int kMaxDepth = 64;

  // True when no array or object in `bytes` (outside strings) lies deeper than `limit`.
  static bool NestingWithin(std::string_view bytes, int limit);

  // The parsed value, or a discarded value with `why` set ("not valid JSON", "nested deeper than
  // 64").
  static nlohmann::json Parse(std::string_view bytes, std::string& why, int maxDepth = kMaxDepth);
  static nlohmann::json Parse(std::string_view bytes) {
    std::string why;
    return Parse(bytes, why);
  }
};

}  // namespace engine
