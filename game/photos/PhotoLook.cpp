/*
 * Turns a look into tagged JSON text, places it inside a picture and reads it back. Reading goes
 * from ReadFile to FromPicture, which picks the container by the leading bytes, and on to
 * FromText, which checks the text before any look is returned. Each refusal leaves its reason
 * through Fail, and ReadFile uses that reason to decide whether to log.
 */
#include "game/photos/PhotoLook.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/ImageText.h"
#include "engine/storage/OutsideJson.h"
#include "game/data/SkinCode.h"

using engine::ImageText;

namespace {

// Callers write "return Fail(...), std::nullopt": the comma runs this first and then returns none.
// A null error is allowed and drops the reason.
void Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
}

bool IsPng(std::string_view bytes) { return bytes.substr(0, 4) == "\x89PNG"; }

bool IsJpeg(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xD8'; }

// The range is tested on 64 bits before narrowing, so 4294967297 is refused and not cut down to 1.
// On failure out is left as it was.
bool ReadInt(const nlohmann::json& j, const char* key, int low, int high, int& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string PhotoLook::ToText() const {
  // The keys come out sorted, so background 3 and pose 1 give {"bg":3,"pose":1,"skin":...} after
  // the tag.
  const nlohmann::json j = {{"skin", skin}, {"bg", background}, {"pose", pose}};
  return std::string(kTag) + j.dump();
}

std::optional<PhotoLook> PhotoLook::FromText(std::string_view text, std::string* error) {
  if (text.size() > kMaxText) return Fail(error, "look is too long"), std::nullopt;
  // The whole tag must match, "/1" included, while FromPicture searches JPEG comments without
  // those two characters.
  if (text.substr(0, kTag.size()) != kTag) return Fail(error, "not a look"), std::nullopt;
  const std::string_view body = text.substr(kTag.size());
  // A flat object only: a bracket inside another is refused before the parser sees it.
  if (!engine::OutsideJson::NestingWithin(body, 1)) return Fail(error, "look is nested"), std::nullopt;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the
  // is_object test refuses.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return Fail(error, "look is not a JSON object"), std::nullopt;
  PhotoLook look;
  const auto skin = j.find("skin");
  if (skin == j.end() || !skin->is_string()) return Fail(error, "look has no skin code"), std::nullopt;
  look.skin = skin->get<std::string>();
  if (look.skin.size() != static_cast<size_t>(SkinCode::kLength))
    return Fail(error, "skin code is not 28 characters"), std::nullopt;
  for (unsigned char c : look.skin) {
    if (c < 0x20 || c > 0x7E) return Fail(error, "skin code has a character outside printable ASCII"), std::nullopt;
  }
  if (!ReadInt(j, "bg", 0, kMaxBackground, look.background))
    return Fail(error, "look has no usable background"), std::nullopt;
  if (!ReadInt(j, "pose", 0, kMaxPose, look.pose)) return Fail(error, "look has no usable pose"), std::nullopt;
  return look;
}

std::optional<PhotoLook> PhotoLook::FromPicture(std::string_view bytes, std::string* error) {
  std::optional<std::string> text;
  if (IsJpeg(bytes)) {
    // Any comment of ours counts, so a damaged one is told apart from none.
    text = ImageText::FindJpegComment(bytes, kTag.substr(0, kTag.size() - 2));
  } else if (IsPng(bytes)) {
    text = ImageText::FindPngText(bytes, kPngKeyword);
  } else {
    return Fail(error, "not a JPEG or PNG picture"), std::nullopt;
  }
  if (!text) return Fail(error, "no look"), std::nullopt;
  return FromText(*text, error);
}

std::optional<PhotoLook> PhotoLook::ReadFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open the file"), std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  std::optional<PhotoLook> look = FromPicture(bytes.str(), &why);
  // This compares the exact wording set in FromPicture; change it in both places, or every picture
  // without a look is logged as damaged.
  if (!look && why != "no look") engine::Log::Warning("photo look of ", path.string(), " is damaged: ", why);
  // After a successful read why is still empty, so this clears an old message in the caller's
  // string.
  Fail(error, why);
  return look;
}

std::string PhotoLook::AddTo(std::string_view picture) const {
  if (IsJpeg(picture)) return ImageText::AddJpegComment(picture, ToText());
  // The text keeps its tag although the keyword already marks it, because FromText expects the tag
  // from both formats.
  if (IsPng(picture)) return ImageText::AddPngText(picture, kPngKeyword, ToText());
  return {};
}
