#pragma once
#include <string>

// One of the player's dolls: its saved outfit and the designer doll it was made from.
struct CurrentDollData {
  std::string CurrentItemOnBody;  // skin code
  int DefaultDollId = 0;          // index into the designer dolls

  bool operator==(const CurrentDollData&) const = default;
};
