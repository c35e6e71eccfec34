/*
 * Turns the doll data records into indented JSON and back. Reading goes through one gate,
 * ReadText, which limits nesting, parses and requires an object at the root before a callback
 * fills a local record; the helpers throw WrongType on a bad member, and the caller gets either
 * the complete record or a default one. Writing has two routes that must give identical bytes:
 * ToJson builds a tree for Dump, while Write streams the record through Writer and the Put
 * overloads. A member added to a record therefore has to go into ToJson, the streaming side and
 * the reader, at the same position in both writers.
 */
#include "game/data/DataJson.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "engine/storage/OutsideJson.h"

namespace {

using Json = DataJson::Json;
// Indexed by the same number as CatalogueData::ListAt, so the order here must follow that
// function. The reader, the tree and the streaming writer all use this table; swapping two names
// would load one list's items into another.
const char* const kListNames[CatalogueData::kListCount] = {
    "EyesData",  "MouthData", "HairData", "DressTopData",      "BottomData",    "CoatData",
    "SocksData", "ShoesData", "HandData", "HeadAccessoryData", "AccessoryData", "EarringData"};

// A wrong type anywhere aborts the read; the message carries the member path.
struct WrongType : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Missing and null read as absent.
template <typename J>
const J* Member(const J& object, const char* key, const std::string& path) {
  // Also catches list elements of the wrong kind: for "ListCurrentPoseData": [5] the message is
  // "/ListCurrentPoseData/0 is not an object".
  if (!object.is_object()) throw WrongType(path + " is not an object");
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// Absent gives 0. A number with a fraction part, even 3.0, is stored by the parser as floating
// point and is refused.
template <typename J>
int ReadInt(const J& object, const char* key, const std::string& path) {
  const J* v = Member(object, key, path);
  if (!v) return 0;
  if (v->is_number_integer()) {
    // Unsigned values beyond int, and signed ones, must both fit.
    if (v->is_number_unsigned()) {
      const auto u = v->template get<std::uint64_t>();
      // A value out of range falls through to the throw at the end instead of being cut down:
      // 2147483647 is accepted, 2147483648 is reported as not an integer.
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else {
      const auto s = v->template get<std::int64_t>();
      if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) return static_cast<int>(s);
    }
  }
  throw WrongType(path + "/" + key + " is not an integer");
}

template <typename J>
std::string ReadString(const J& object, const char* key, const std::string& path) {
  const J* v = Member(object, key, path);
  if (!v) return {};
  if (!v->is_string()) throw WrongType(path + "/" + key + " is not a text");
  return v->template get<std::string>();
}

// Calls `each(element, elementPath)` for every element of an array member.
template <typename J, typename F>
void ReadArray(const J& object, const char* key, const std::string& path, F each) {
  const J* v = Member(object, key, path);
  if (!v) return;
  if (!v->is_array()) throw WrongType(path + "/" + key + " is not a list");
  // Element paths count from zero, so the first doll is "/ListDefaultDollData/0".
  const std::string base = path + "/" + key + "/";
  size_t i = 0;
  for (const auto& element : *v) each(element, base + std::to_string(i++));
}

// Whatever int the text holds becomes the ItemType, named enumerator or not. Code that indexes by
// the type has to check the range itself, as SkinCode does with IsSlot.
template <typename J>
ItemData ReadItem(const J& j, const std::string& path) {
  ItemData item;
  item.ItemType = static_cast<Configs::ITEM_TYPE>(ReadInt(j, "ItemType", path));
  item.ItemName = ReadString(j, "ItemName", path);
  return item;
}

template <typename J>
CatalogueData ReadCatalogue(const J& j, const std::string& path) {
  CatalogueData data;
  if (!j.is_object()) throw WrongType(path + " is not an object");
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
    ReadArray(j, kListNames[i], path,
              [&](const J& e, const std::string& p) { data.ListAt(i).push_back(ReadItem(e, p)); });
  }
  return data;
}

// An absent catalogue comes back empty, the same as one written with empty lists. The key is added
// to the path here, which is how a deep fault reads "/DefaultRewardData/HairData/3/ItemName is not
// a text".
template <typename J>
CatalogueData ReadCatalogueMember(const J& j, const char* key, const std::string& path) {
  const J* v = Member(j, key, path);
  return v ? ReadCatalogue(*v, path + "/" + key) : CatalogueData{};
}

template <typename J>
PoseData ReadPose(const J& j, const std::string& path) {
  return PoseData{ReadInt(j, "Pose1Data", path), ReadInt(j, "Pose2Data", path)};
}

// Shared by ReadRewardData and FromJson. The root's path is the empty string, so member paths
// start with a slash.
template <typename J>
RewardData ReadReward(const J& j) {
  RewardData data;
  data.DefaultRewardData = ReadCatalogueMember(j, "DefaultRewardData", "");
  return data;
}

// Parses and hands the root object to `read`; every fault becomes `error`.
template <typename F>
bool ReadText(std::string_view bytes, std::string& error, F read) {
  error.clear();
  // Checked on the raw bytes, before any tree is built from them.
  if (!engine::OutsideJson::NestingWithin(bytes, DataJson::kMaxDepth)) {
    error = "nested deeper than " + std::to_string(DataJson::kMaxDepth);
    return false;
  }
  try {
    // Malformed or empty input makes parse throw, and the handler below turns that into `error`
    // like a WrongType from `read`.
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end());
    // Texts such as [] or 5 are valid JSON and get through the parser, so the root needs its own
    // check.
    if (!j.is_object()) {
      error = "the text is not an object";
      return false;
    }
    // A throw in here can leave the callback's record half filled. That is why the callers fill a
    // local one and hand it over only on success.
    read(j);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace

// Json is the ordered variant, so the order of the assignments is the order in the text. The same
// holds for the other ToJson overloads, and each matching Put or Write must keep to it.
Json DataJson::ToJson(const ItemData& v) {
  Json j = Json::object();
  j["ItemType"] = static_cast<int>(v.ItemType);
  j["ItemName"] = v.ItemName;
  return j;
}

Json DataJson::ToJson(const CatalogueData& v) {
  Json j = Json::object();
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
    // An empty list is still stored, as [], so a written catalogue has all of its list members.
    // ReadCurrentData relies on this when it looks for EyesData.
    Json list = Json::array();
    for (const auto& item : v.ListAt(i)) list.push_back(ToJson(item));
    j[kListNames[i]] = std::move(list);
  }
  return j;
}

Json DataJson::ToJson(const PoseData& v) {
  Json j = Json::object();
  j["Pose1Data"] = v.Pose1Data;
  j["Pose2Data"] = v.Pose2Data;
  return j;
}

Json DataJson::ToJson(const CurrentDollData& v) {
  Json j = Json::object();
  j["CurrentItemOnBody"] = v.CurrentItemOnBody;
  j["DefaultDollId"] = v.DefaultDollId;
  return j;
}

Json DataJson::ToJson(const DefaultDollData& v) {
  Json j = Json::object();
  j["DefaultSkin"] = v.DefaultSkin;
  j["DefaultCatalogueData"] = ToJson(v.DefaultCatalogueData);
  return j;
}

Json DataJson::ToJson(const DefaultData& v) {
  Json j = Json::object();
  j["DataVersion"] = v.DataVersion;
  j["DefaultRewardData"] = ToJson(v.DefaultRewardData);
  j["DefaultDailyRewardData"] = ToJson(v.DefaultDailyRewardData);
  Json poses = Json::array();
  for (const auto& p : v.ListDefaultPoseData) poses.push_back(ToJson(p));
  j["ListDefaultPoseData"] = std::move(poses);
  Json dolls = Json::array();
  for (const auto& d : v.ListDefaultDollData) dolls.push_back(ToJson(d));
  j["ListDefaultDollData"] = std::move(dolls);
  return j;
}

Json DataJson::ToJson(const CurrentData& v) {
  Json j = Json::object();
  j["CurrentRewardData"] = ToJson(v.CurrentRewardData);
  j["CurrentDailyRewardData"] = ToJson(v.CurrentDailyRewardData);
  Json poses = Json::array();
  for (const auto& p : v.ListCurrentPoseData) poses.push_back(ToJson(p));
  j["ListCurrentPoseData"] = std::move(poses);
  Json dolls = Json::array();
  for (const auto& d : v.ListCurrentDollData) dolls.push_back(ToJson(d));
  j["ListCurrentDollData"] = std::move(dolls);
  return j;
}

Json DataJson::ToJson(const RewardData& v) {
  Json j = Json::object();
  j["DefaultRewardData"] = ToJson(v.DefaultRewardData);
  return j;
}

std::string DataJson::Dump(const Json& json) {
  // Skin codes are cut two bytes at a time and may split a multi-byte character.
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// Indented JSON as the tree's dump lays it out: two spaces a level, "key": value, an empty
// container as [] or {}, no newline at the end.
class Writer {
 public:
  // Moves the text out, so this is the last call on a writer.
  std::string Take() { return std::move(out_); }

  void Open(char bracket) {
    out_ += bracket;
    ++depth_;
    first_ = true;
  }
  void Close(char bracket) {
    // The depth drops before the newline so that the closing bracket lines up with the line that
    // opened it. If nothing was written since Open there is no newline, which gives [] or {}.
    --depth_;
    if (!first_) NewLine();
    out_ += bracket;
    first_ = false;
  }
  // The key is written without escaping; it must hold no quote, backslash or control character.
  void Key(const char* key) {
    Next();
    out_ += '"';
    out_ += key;
    out_ += "\": ";
  }
  void Element() { Next(); }
  void Int(int v) {
    // Room for the longest 32-bit value, -2147483648, which takes 11 characters; to_chars adds no
    // terminator, hence the append up to `end`.
    char buffer[16];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    out_.append(buffer, end);
  }
  void Text(const std::string& v) {
    // Plain printable ASCII is written as it stands; anything to escape or to check as UTF-8
    // goes through the tree's own string dump, so the bytes stay exactly its.
    const bool plain = std::all_of(v.begin(), v.end(), [](char c) {
      // Where char is signed, bytes from 0x80 up are negative; the cast makes the range test treat
      // them as large values.
      const auto u = static_cast<unsigned char>(c);
      return u >= 0x20 && u < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
      out_ += '"';
      out_ += v;
      out_ += '"';
    } else {
      out_ += DataJson::Json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
  }

 private:
  // At depth 1 the first member gets a newline and two spaces, the second a comma before them.
  void Next() {
    if (!first_) out_ += ',';
    NewLine();
    first_ = false;
  }
  void NewLine() {
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
  }

  std::string out_;
  int depth_ = 0;
  // True while the innermost open container has no member yet.
  bool first_ = true;
};

void Put(Writer& w, const ItemData& v) {
  w.Open('{');
  w.Key("ItemType");
  w.Int(static_cast<int>(v.ItemType));
  w.Key("ItemName");
  w.Text(v.ItemName);
  w.Close('}');
}

void Put(Writer& w, const PoseData& v) {
  w.Open('{');
  w.Key("Pose1Data");
  w.Int(v.Pose1Data);
  w.Key("Pose2Data");
  w.Int(v.Pose2Data);
  w.Close('}');
}

void Put(Writer& w, const CurrentDollData& v) {
  w.Open('{');
  w.Key("CurrentItemOnBody");
  w.Text(v.CurrentItemOnBody);
  w.Key("DefaultDollId");
  w.Int(v.DefaultDollId);
  w.Close('}');
}

// The Put for DefaultDollData is declared further down. It is still found when the template is
// instantiated, because the Writer argument brings this namespace into the lookup.
template <typename T>
void PutList(Writer& w, const char* key, const std::vector<T>& list) {
  w.Key(key);
  w.Open('[');
  for (const T& v : list) {
    w.Element();
    Put(w, v);
  }
  w.Close(']');
}

void Put(Writer& w, const CatalogueData& v) {
  w.Open('{');
  for (int i = 0; i < CatalogueData::kListCount; ++i) PutList(w, kListNames[i], v.ListAt(i));
  w.Close('}');
}

void Put(Writer& w, const DefaultDollData& v) {
  w.Open('{');
  w.Key("DefaultSkin");
  w.Text(v.DefaultSkin);
  w.Key("DefaultCatalogueData");
  Put(w, v.DefaultCatalogueData);
  w.Close('}');
}

}  // namespace

// Follows ToJson(const CurrentData&) member by member; a change of order in one of them breaks the
// promise of equal bytes.
std::string DataJson::Write(const CurrentData& v) {
  Writer w;
  w.Open('{');
  w.Key("CurrentRewardData");
  Put(w, v.CurrentRewardData);
  w.Key("CurrentDailyRewardData");
  Put(w, v.CurrentDailyRewardData);
  PutList(w, "ListCurrentPoseData", v.ListCurrentPoseData);
  PutList(w, "ListCurrentDollData", v.ListCurrentDollData);
  w.Close('}');
  return w.Take();
}

std::string DataJson::Write(const RewardData& v) {
  Writer w;
  w.Open('{');
  w.Key("DefaultRewardData");
  Put(w, v.DefaultRewardData);
  w.Close('}');
  return w.Take();
}

std::string DataJson::Write(const DefaultData& v) {
  Writer w;
  w.Open('{');
  w.Key("DataVersion");
  w.Int(v.DataVersion);
  w.Key("DefaultRewardData");
  Put(w, v.DefaultRewardData);
  w.Key("DefaultDailyRewardData");
  Put(w, v.DefaultDailyRewardData);
  PutList(w, "ListDefaultPoseData", v.ListDefaultPoseData);
  PutList(w, "ListDefaultDollData", v.ListDefaultDollData);
  w.Close('}');
  return w.Take();
}

// Collects into a local record and replaces `out` once at the end, so no caller sees a partly read
// one.
bool DataJson::ReadCurrentData(std::string_view bytes, CurrentData& out, std::string& error, bool* hadDailyReward) {
  CurrentData data;
  bool daily = false;
  const bool ok = ReadText(bytes, error, [&](const nlohmann::json& j) {
    data.CurrentRewardData = ReadCatalogueMember(j, "CurrentRewardData", "");
    const nlohmann::json* dailyJson = Member(j, "CurrentDailyRewardData", "");
    // Asked separately because ReadCatalogueMember gives an empty catalogue both for a missing
    // member and for empty lists. {"EyesData": []} counts as present, {} and a null EyesData do
    // not. The is_object test keeps Member from throwing here; the next read reports a wrong type.
    daily = dailyJson && dailyJson->is_object() && Member(*dailyJson, "EyesData", "/CurrentDailyRewardData");
    data.CurrentDailyRewardData = ReadCatalogueMember(j, "CurrentDailyRewardData", "");
    ReadArray(j, "ListCurrentPoseData", "", [&](const nlohmann::json& e, const std::string& p) {
      data.ListCurrentPoseData.push_back(ReadPose(e, p));
    });
    ReadArray(j, "ListCurrentDollData", "", [&](const nlohmann::json& e, const std::string& p) {
      data.ListCurrentDollData.push_back(
          CurrentDollData{ReadString(e, "CurrentItemOnBody", p), ReadInt(e, "DefaultDollId", p)});
    });
  });
  out = ok ? std::move(data) : CurrentData{};
  // A fault in a later member, such as the doll list, also makes this false even though the
  // catalogue had been found.
  if (hadDailyReward) *hadDailyReward = ok && daily;
  return ok;
}

bool DataJson::ReadRewardData(std::string_view bytes, RewardData& out, std::string& error) {
  RewardData data;
  const bool ok = ReadText(bytes, error, [&](const nlohmann::json& j) { data = ReadReward(j); });
  out = ok ? std::move(data) : RewardData{};
  return ok;
}

// There is no root check as in ReadText: Member, called through ReadReward, throws when `json` is
// not an object.
bool DataJson::FromJson(const nlohmann::json& json, RewardData& out, std::string& error) {
  error.clear();
  try {
    out = ReadReward(json);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    out = RewardData{};
    return false;
  }
}

bool DataJson::ReadDefaultData(std::string_view bytes, DefaultData& out, std::string& error) {
  DefaultData data;
  const bool ok = ReadText(bytes, error, [&](const nlohmann::json& j) {
    data.DataVersion = ReadInt(j, "DataVersion", "");
    data.DefaultRewardData = ReadCatalogueMember(j, "DefaultRewardData", "");
    data.DefaultDailyRewardData = ReadCatalogueMember(j, "DefaultDailyRewardData", "");
    ReadArray(j, "ListDefaultPoseData", "", [&](const nlohmann::json& e, const std::string& p) {
      data.ListDefaultPoseData.push_back(ReadPose(e, p));
    });
    ReadArray(j, "ListDefaultDollData", "", [&](const nlohmann::json& e, const std::string& p) {
      DefaultDollData doll;
      doll.DefaultSkin = ReadString(e, "DefaultSkin", p);
      // Passing the element's path on keeps the doll's index in the message of a fault deep in its
      // catalogue.
      doll.DefaultCatalogueData = ReadCatalogueMember(e, "DefaultCatalogueData", p);
      data.ListDefaultDollData.push_back(std::move(doll));
    });
  });
  out = ok ? std::move(data) : DefaultData{};
  return ok;
}
