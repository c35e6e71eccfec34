#pragma once
// What pref_writer saves for a counter value, so the kill loop test can tell a whole save from a
// torn one.
#include <string>

inline std::string PrefWriterLabel(int counter) { return "save #" + std::to_string(counter); }

// Sizes vary up to a few pages so a kill can land in the middle of a multi-block write.
inline std::string PrefWriterBlob(int counter) {
  const auto length = static_cast<size_t>((static_cast<unsigned>(counter) * 7919u) % 12000u);
  return std::string(length, static_cast<char>('a' + counter % 26));
}
