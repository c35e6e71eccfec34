/*
 * Measures nesting on the raw bytes before parsing, so input that is too deep is refused without a
 * value ever being built.
 */
#include "engine/storage/OutsideJson.h"

namespace engine {

bool OutsideJson::NestingWithin(std::string_view bytes, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : bytes) {
    if (inString) {
      // In "a\"[" the escaped quote does not end the string, so the bracket after it is not
      // counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // [[1]] reaches depth 2, so it passes a limit of 2 and fails a limit of 1.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

nlohmann::json OutsideJson::Parse(std::string_view bytes, std::string& why, int maxDepth) {
  why.clear();
  if (!NestingWithin(bytes, maxDepth)) {
    why = "nested deeper than " + std::to_string(maxDepth);
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  nlohmann::json value = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) why = "not valid JSON";
  return value;
}

}  // namespace engine
