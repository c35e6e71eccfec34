#pragma once
#include <charconv>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

// A fixed-format decimal to double, whole text or nothing. The web toolchain's library has no
// floating-point from_chars; there a classic-locale stream reads it instead.
inline bool ParseFixedDouble(const char* first, const char* last, double& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  auto [end, ec] = std::from_chars(first, last, out, std::chars_format::fixed);
  return ec == std::errc() && end == last;
#else
  std::istringstream in(std::string(first, last));
  in.imbue(std::locale::classic());
  double value = 0;
  in >> std::noskipws >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  out = value;
  return true;
#endif
}

}  // namespace engine
