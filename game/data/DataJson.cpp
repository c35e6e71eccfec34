/*
 * Converts the game's data records to JSON text and back. Writing has two routes that must agree
 * on member names and order: ToJson builds a tree for Dump, while the Write functions send a
 * record through Put overloads straight into a text buffer. Reading parses the bytes into a tree
 * and fills a local record through small typed readers, which throw on a wrong type. The public
 * readers turn such a fault into false with an error text and hand out an empty record, so callers
 * do not see half-read data.
 */
#include "game/data/DataJson.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/storage/OutsideJson.h"

namespace {

using Json = DataJson::Json;
// Entry i names the list that CatalogueData::ListAt(i) returns, for reading and writing alike, so
// the order must follow that struct. Renaming an entry makes the list in files already saved read
// as absent, and so as empty.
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
  // Checked before the lookup so that a text or list in an object's place is reported with its
  // path.
  if (!object.is_object()) throw WrongType(path + " is not an object");
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

template <typename J>
int ReadInt(const J& object, const char* key, const std::string& path) {
  const J* v = Member(object, key, path);
  // An absent number reads as 0, so a caller cannot tell it from a stored 0.
  if (!v) return 0;
  // A number written with a fraction or exponent, even 3.0, is held as floating point and so falls
  // through to the throw.
  if (v->is_number_integer()) {
    // Unsigned values beyond int, and signed ones, must both fit.
    if (v->is_number_unsigned()) {
      // The parser keeps non-negative integers as unsigned. 3000000000 is above the int limit of
      // 2147483647, so it is refused rather than wrapped to a negative number.
      const auto u = v->template get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else {
      // Negative numbers from a text land here, as may positive ones in a tree built by code, so
      // both ends are checked.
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
  // An absent list makes no calls, which leaves the caller's vector empty.
  if (!v) return;
  if (!v->is_array()) throw WrongType(path + "/" + key + " is not a list");
  // Elements are numbered from 0 in the path: the second pose of a player's file is
  // "/ListCurrentPoseData/1".
  const std::string base = path + "/" + key + "/";
  size_t i = 0;
  for (const auto& element : *v) each(element, base + std::to_string(i++));
}

template <typename J>
ItemData ReadItem(const J& j, const std::string& path) {
  ItemData item;
  // The number is cast as read; any int is accepted, whether or not ITEM_TYPE has a value for it.
  item.ItemType = static_cast<Configs::ITEM_TYPE>(ReadInt(j, "ItemType", path));
  item.ItemName = ReadString(j, "ItemName", path);
  return item;
}

template <typename J>
CatalogueData ReadCatalogue(const J& j, const std::string& path) {
  CatalogueData data;
  if (!j.is_object()) throw WrongType(path + " is not an object");
  // Only the twelve known names are looked up, so other members are ignored and a missing one
  // leaves its list empty.
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
    ReadArray(j, kListNames[i], path,
              [&](const J& e, const std::string& p) { data.ListAt(i).push_back(ReadItem(e, p)); });
  }
  return data;
}

template <typename J>
CatalogueData ReadCatalogueMember(const J& j, const char* key, const std::string& path) {
  const J* v = Member(j, key, path);
  // An absent catalogue becomes twelve empty lists; one that is present but not an object throws.
  return v ? ReadCatalogue(*v, path + "/" + key) : CatalogueData{};
}

template <typename J>
PoseData ReadPose(const J& j, const std::string& path) {
  return PoseData{ReadInt(j, "Pose1Data", path), ReadInt(j, "Pose2Data", path)};
}

template <typename J>
RewardData ReadReward(const J& j) {
  RewardData data;
  // The root's path is empty, so member paths in messages begin with a slash.
  data.DefaultRewardData = ReadCatalogueMember(j, "DefaultRewardData", "");
  return data;
}

// Parses and hands the root object to `read`; every fault becomes `error`.
template <typename F>
bool ReadText(std::string_view bytes, std::string& error, F read) {
  // Cleared first, so that an earlier error does not remain after a successful read.
  error.clear();
  // The depth is measured on the raw bytes, so text nested too deeply is turned away before a tree
  // is built from it.
  if (!engine::OutsideJson::NestingWithin(bytes, DataJson::kMaxDepth)) {
    error = "nested deeper than " + std::to_string(DataJson::kMaxDepth);
    return false;
  }
  try {
    // Syntax errors throw here and wrong types throw inside `read`; the one handler below turns
    // both into the error text.
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end());
    if (!j.is_object()) {
      error = "the text is not an object";
      return false;
    }
    // A throw can leave the caller's record partly filled, so callers read into a local one and
    // pass it on only after true.
    read(j);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace

Json DataJson::ToJson(const ItemData& v) {
  Json j = Json::object();
  // Stored as the enum's number, so renumbering ITEM_TYPE would change the meaning of saved files.
  j["ItemType"] = static_cast<int>(v.ItemType);
  j["ItemName"] = v.ItemName;
  return j;
}

Json DataJson::ToJson(const CatalogueData& v) {
  Json j = Json::object();
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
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

// Members are added in the order the matching Write function puts them. A member added here must
// also go into Write and ReadDefaultData.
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

// Two spaces a level, and characters beyond ASCII stay unescaped. Bytes that are not valid UTF-8
// become the replacement character; the library's default would throw instead.
std::string DataJson::Dump(const Json& json) {
  // Skin codes are cut two bytes at a time and may split a multi-byte character.
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// Indented JSON as the tree's dump lays it out: two spaces a level, "key": value, an empty
// container as [] or {}, no newline at the end. Written through a cursor into a buffer sized once
// from the record (grown only when the guess falls short), so a save is one allocation and a
// copy per token; the caller hands the result to one write call.
class Writer {
 public:
  // The string is given its full length at once, so the cursor writes over characters that already
  // exist; the unused tail is cut off by Take.
  explicit Writer(size_t expected) {
    out_.resize(expected);
    at_ = out_.data();
    end_ = at_ + out_.size();
  }
  // Ends the writer's use: the text is moved out, and the cursor pointers no longer belong to
  // `out_`.
  std::string Take() {
    out_.resize(static_cast<size_t>(at_ - out_.data()));
    return std::move(out_);
  }

  void Open(char bracket) {
    Room(1);
    *at_++ = bracket;
    // The new container has no entries yet, so its first one gets no comma, and closing it at once
    // gives [] or {}.
    ++depth_;
    first_ = true;
  }
  void Close(char bracket) {
    // The depth drops before the line break so that the bracket lines up with the line that opened
    // the container. An empty container gets no break at all.
    --depth_;
    if (!first_) NewLine();
    Room(1);
    *at_++ = bracket;
    // The closed container is itself an entry of its parent, so whatever follows there needs a
    // comma. This is why one flag serves every depth.
    first_ = false;
  }
  // `key` is a literal: its length is known here.
  template <size_t N>
  void Key(const char (&key)[N]) {
    Next();
    // N counts the literal's closing zero. "Pose1Data" has N = 10 and takes 13 bytes: a quote,
    // nine letters, then a quote, a colon and a space.
    Room(N + 3);
    *at_++ = '"';
    Copy(key, N - 1);
    Copy("\": ", 3);
  }
  // For keys whose length is known only at run time, such as those passed through PutList. Neither
  // overload escapes the key, so it must not contain quotes, backslashes or control characters.
  void Key(std::string_view key) {
    Next();
    Room(key.size() + 4);
    *at_++ = '"';
    Copy(key.data(), key.size());
    Copy("\": ", 3);
  }
  void Element() { Next(); }
  void Int(int v) {
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    Room(12);
    at_ = std::to_chars(at_, end_, v).ptr;
  }
  void Text(const std::string& v) {
    // Plain printable ASCII is written as it stands; anything to escape or to check as UTF-8
    // goes through the tree's own string dump, so the bytes stay exactly its.
    const bool plain = std::all_of(v.begin(), v.end(), [](char c) {
      // Where char is signed, bytes from 0x80 up would compare as negative numbers; the cast gives
      // them their real value.
      const auto u = static_cast<unsigned char>(c);
      return u >= 0x20 && u < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
      Room(v.size() + 2);
      *at_++ = '"';
      Copy(v.data(), v.size());
      *at_++ = '"';
    } else {
      // The dumped string brings its own quotes, and escaping can make it longer than `v`, so room
      // is taken for the result's size.
      const std::string dumped = DataJson::Json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      Room(dumped.size());
      Copy(dumped.data(), dumped.size());
    }
  }

 private:
  // Must come before every write through `at_`, since Copy and the single-character writes check
  // nothing. It may move the buffer, so no pointer into it may be kept across the call.
  void Room(size_t n) {
    if (static_cast<size_t>(end_ - at_) < n) [[unlikely]]
      Grow(n);
  }
  // Apart from Room, so that the check inlines at every token.
  [[gnu::noinline]] void Grow(size_t n) {
    // The position is kept as an offset because resize may move the text; both pointers are then
    // set anew.
    const size_t used = static_cast<size_t>(at_ - out_.data());
    // Doubling keeps repeated growth rare, and the second term covers one large token: with 100
    // bytes, 95 used and 300 wanted, the size becomes 395 rather than 200.
    out_.resize(std::max(out_.size() * 2, used + n));
    at_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }
  void Copy(const char* from, size_t n) {
    std::memcpy(at_, from, n);
    at_ += n;
  }
  // Starts an entry, whether a key or a list element: a comma after the one before it, if there is
  // one, then a new line at the current depth.
  void Next() {
    if (!first_) {
      Room(1);
      *at_++ = ',';
    }
    NewLine();
    first_ = false;
  }
  void NewLine() {
    // A newline and the indentation in one copy, for any depth a record has.
    static constexpr char kIndent[] = "\n                                                                ";
    // One newline plus two spaces a level: 7 bytes at depth 3.
    const size_t n = 1 + static_cast<size_t>(depth_) * 2;
    Room(n);
    if (n <= sizeof kIndent - 1) {
      Copy(kIndent, n);
    } else {
      *at_++ = '\n';
      // Depths beyond the ready-made text are filled in space by space, so they cost time but come
      // out the same.
      at_ = std::fill_n(at_, n - 1, ' ');
    }
  }

  std::string out_;
  // Both pointers point into `out_`, so a copied Writer would still write to the first one's
  // buffer; pass it by reference.
  char* at_ = nullptr;
  char* end_ = nullptr;
  int depth_ = 0;
  bool first_ = true;
};

// What a record writes to, give or take: generous, so the buffer is sized once.
size_t Expected(const CatalogueData& v) {
  // The base stands for the list names and brackets, and the 96 per item for its keys, indentation
  // and number. Escaped text can exceed the guess, which costs a Grow but does not change the
  // output.
  size_t n = 512;
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
    for (const auto& item : v.ListAt(i)) n += 96 + item.ItemName.size();
  }
  return n;
}

// Each Key must be followed by exactly one value, since Writer does not check the pairing.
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

template <typename T>
void PutList(Writer& w, const char* key, const std::vector<T>& list) {
  w.Key(key);
  w.Open('[');
  for (const T& v : list) {
    w.Element();
    // The overload for DefaultDollData is declared further down. It is still found when the
    // template is instantiated, because Writer, an argument of the call, belongs to the same
    // namespace.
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

// The order of the calls below is the order in the file and must match ToJson for the same record.
std::string DataJson::Write(const CurrentData& v) {
  size_t expected = 256 + Expected(v.CurrentRewardData) + Expected(v.CurrentDailyRewardData);
  expected += v.ListCurrentPoseData.size() * 72;
  // Ten thousand dolls with 28-character codes add 10,000 x 108 = 1,080,000 bytes to the estimate.
  for (const auto& doll : v.ListCurrentDollData) expected += 80 + doll.CurrentItemOnBody.size();
  Writer w(expected);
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
  Writer w(256 + Expected(v.DefaultRewardData));
  w.Open('{');
  w.Key("DefaultRewardData");
  Put(w, v.DefaultRewardData);
  w.Close('}');
  return w.Take();
}

std::string DataJson::Write(const DefaultData& v) {
  size_t expected = 256 + Expected(v.DefaultRewardData) + Expected(v.DefaultDailyRewardData);
  expected += v.ListDefaultPoseData.size() * 72;
  for (const auto& doll : v.ListDefaultDollData)
    expected += 96 + doll.DefaultSkin.size() + Expected(doll.DefaultCatalogueData);
  Writer w(expected);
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

// `out` is replaced whether or not the read succeeds, so it must not be the sole copy of data
// still needed. `hadDailyReward` may be null.
bool DataJson::ReadCurrentData(std::string_view bytes, CurrentData& out, std::string& error, bool* hadDailyReward) {
  CurrentData data;
  bool daily = false;
  const bool ok = ReadText(bytes, error, [&](const nlohmann::json& j) {
    data.CurrentRewardData = ReadCatalogueMember(j, "CurrentRewardData", "");
    const nlohmann::json* dailyJson = Member(j, "CurrentDailyRewardData", "");
    // Looked up separately because, once read, a missing section and one with empty lists are
    // equal. An empty EyesData list counts as present; a missing or null one does not. The
    // is_object test keeps Member from throwing here, and the next line reports the wrong type.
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
  // The flag may have been set before a later member failed, so it counts only when the whole read
  // succeeded.
  if (hadDailyReward) *hadDailyReward = ok && daily;
  return ok;
}

bool DataJson::ReadRewardData(std::string_view bytes, RewardData& out, std::string& error) {
  RewardData data;
  const bool ok = ReadText(bytes, error, [&](const nlohmann::json& j) { data = ReadReward(j); });
  out = ok ? std::move(data) : RewardData{};
  return ok;
}

// Takes a tree that is already parsed, so the depth check and the parse are skipped. A root that
// is not an object still fails, through Member.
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
    // A file without a version reads as version 0.
    data.DataVersion = ReadInt(j, "DataVersion", "");
    data.DefaultRewardData = ReadCatalogueMember(j, "DefaultRewardData", "");
    data.DefaultDailyRewardData = ReadCatalogueMember(j, "DefaultDailyRewardData", "");
    ReadArray(j, "ListDefaultPoseData", "", [&](const nlohmann::json& e, const std::string& p) {
      data.ListDefaultPoseData.push_back(ReadPose(e, p));
    });
    ReadArray(j, "ListDefaultDollData", "", [&](const nlohmann::json& e, const std::string& p) {
      DefaultDollData doll;
      doll.DefaultSkin = ReadString(e, "DefaultSkin", p);
      // Passing the element's path on gives messages such as
      // "/ListDefaultDollData/0/DefaultCatalogueData/EyesData/3/ItemType is not an integer".
      doll.DefaultCatalogueData = ReadCatalogueMember(e, "DefaultCatalogueData", p);
      data.ListDefaultDollData.push_back(std::move(doll));
    });
  });
  // One bad member anywhere discards the whole record, including the dolls already read.
  out = ok ? std::move(data) : DefaultData{};
  return ok;
}
