#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/data/CurrentData.h"
#include "game/data/DefaultData.h"
#include "game/data/RewardData.h"

// The JSON form of the doll data records: members named and ordered as the fields, enumerations
// as integers, written indented. Reading tolerates missing members (empty lists and texts, zero
// numbers) and ignores unknown ones, but a member of the wrong type makes the whole text damaged:
// a half-read record would be saved back over the player's real data.
class DataJson {
 public:
  using Json = nlohmann::ordered_json;

  // Deeper than any record nests; deeper text is damage, not data.
  static constexpr int kMaxDepth = 32;

  static Json ToJson(const ItemData& v);
  static Json ToJson(const CatalogueData& v);
  static Json ToJson(const PoseData& v);
  static Json ToJson(const CurrentDollData& v);
  static Json ToJson(const DefaultDollData& v);
  static Json ToJson(const DefaultData& v);
  static Json ToJson(const CurrentData& v);
  static Json ToJson(const RewardData& v);

  // Indented UTF-8; invalid UTF-8 in a text is replaced rather than thrown on.
  static std::string Dump(const Json& json);

  // The same bytes as Dump(ToJson(v)), written straight from the record without a tree in
  // between: what the saves use.
  static std::string Write(const CurrentData& v);
  static std::string Write(const RewardData& v);
  static std::string Write(const DefaultData& v);

  // Readers take raw bytes (the fuzz targets call them as they are). False, with `out` left at a
  // default record and `error` naming the fault, when the bytes do not parse or a member has the
  // wrong type. They never throw.
  // `hadDailyReward` tells whether the daily-reward catalogue (or its eyes list) was in the text.
  static bool ReadCurrentData(std::string_view bytes, CurrentData& out, std::string& error,
                              bool* hadDailyReward = nullptr);
  static bool ReadRewardData(std::string_view bytes, RewardData& out, std::string& error);
  static bool ReadDefaultData(std::string_view bytes, DefaultData& out, std::string& error);

  // The same, from an already parsed value (the starting reward record sits in a scene data file).
  static bool FromJson(const nlohmann::json& json, RewardData& out, std::string& error);
};
