#pragma once
#include <string>

namespace QuorinSDK {

// One row of the designers' remote-configuration asset.
struct RemoteConfigData {
  enum class DATA_TYPE : int { NUMBER = 0, BOOLEAN = 1, STRING = 2 };

  std::string VariableName;  // the remote key, and the preference key its value is kept under
  DATA_TYPE Type = DATA_TYPE::NUMBER;
  std::string DefaultValue;  // decimal integer, "true"/"false" in any case, or any text
};

}  // namespace QuorinSDK
