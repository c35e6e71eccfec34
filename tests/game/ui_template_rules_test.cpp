// Every template under the Resources folder against the comfort rules: labels big enough to read
// (also at larger text), touch targets big enough for a finger, and no label that runs out of its
// box at larger text, measured with the real font.
//
// Sizes are worked out from the template data alone, the way the engine lays a tree out: a node's
// rectangle is its parent's span between the anchors plus its size, times the scales above it,
// from a 720 x 1280 canvas; a grid's children take its cell size. What only code or a fitter
// decides is left out where it cannot be known: a label whose text code fills in is not measured,
// and an axis a content-size fitter controls cannot overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/TextCache.h"
#include "game/core/ComfortSettings.h"

namespace {

using nlohmann::json;

constexpr float kMinText = 24;
constexpr float kMinLargerText = 30;
constexpr float kMinTarget = 88;
const engine::Vec2 kCanvas{720, 1280};

// Controls a finger presses. A control whose face is a figure (the doll) is hit where the figure
// is drawn, so its rectangle says nothing and it is not measured.
const std::set<std::string> kTouchTypes = {"Button", "Toggle", "Dropdown", "InputField"};

// The designers' tool is driven with a mouse at a desk and has no comfort settings, so its
// templates keep the minimum text size but not the finger-sized targets or the larger-text room.
// The pick-list and text-entry widgets are the tool's own; a game screen that includes one is
// checked in full under that screen's name.
bool IsMouseOnly(const std::string& path) {
  for (const char* prefix : {"UI/Tool/", "UI/Common/Dropdown", "UI/Common/InputField"}) {
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

struct Finding {
  std::string where;  // template and node path
  std::string what;
};

engine::Vec2 Pair(const json& node, const char* key, engine::Vec2 def) {
  if (!node.contains(key)) return def;
  const json& v = node[key];
  if (v.is_number()) return {v.get<float>(), v.get<float>()};
  if (v.is_array() && v.size() >= 2) return {v[0].get<float>(), v[1].get<float>()};
  return def;
}

const json* Component(const json& node, const char* type) {
  if (!node.contains("components")) return nullptr;
  for (const json& c : node["components"]) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

class TemplateRules {
 public:
  // Reads templates by resource path from `root`.
  explicit TemplateRules(std::filesystem::path root) : root_(std::move(root)) {}

  std::vector<Finding> Check(const std::string& path) {
    findings_.clear();
    json t;
    if (!Load(path, t)) return findings_;
    Walk(path, Resolve(t, 0), path, kCanvas, {1, 1}, true, std::nullopt);
    return findings_;
  }
  std::vector<Finding> CheckJson(const std::string& path, const json& t) {
    findings_.clear();
    Walk(path, Resolve(t, 0), path, kCanvas, {1, 1}, true, std::nullopt);
    return findings_;
  }

 private:
  bool Load(const std::string& path, json& out) const {
    std::ifstream in(root_ / (path + ".json"));
    if (!in) return false;
    out = json::parse(in, nullptr, false);
    return !out.is_discarded();
  }

  // An entry that includes a template: the included root with the entry's keys over it, its
  // components and children first.
  json Resolve(const json& entry, int depth) const {
    if (!entry.contains("template") || depth > 8) return entry;
    json included;
    if (!Load(entry["template"].get<std::string>(), included)) return entry;
    json merged = Resolve(included, depth + 1);
    for (auto& [key, value] : entry.items()) {
      if (key == "components" || key == "children" || key == "template") continue;
      merged[key] = value;
    }
    for (const char* list : {"components", "children"}) {
      if (!entry.contains(list)) continue;
      for (const json& item : entry[list]) merged[list].push_back(item);
    }
    return merged;
  }

  void Walk(const std::string& file, const json& node, const std::string& where, engine::Vec2 parentSize,
            engine::Vec2 parentScale, bool isRoot, std::optional<engine::Vec2> cell) {
    engine::Vec2 aMin = Pair(node, "anchorMin", {0.5f, 0.5f}), aMax = Pair(node, "anchorMax", {0.5f, 0.5f});
    engine::Vec2 size = Pair(node, "size", {100, 100});
    // A root that is not stretched keeps its own size wherever it is placed.
    engine::Vec2 box = isRoot && aMin == aMax ? size
                                              : engine::Vec2{parentSize.x * (aMax.x - aMin.x) + size.x,
                                                             parentSize.y * (aMax.y - aMin.y) + size.y};
    if (cell) box = *cell;
    engine::Vec2 own = Pair(node, "scale", {1, 1});
    engine::Vec2 scale{parentScale.x * own.x, parentScale.y * own.y};

    const json* fitter = Component(node, "ContentSizeFitter");
    bool mouseOnly = IsMouseOnly(file);
    if (const json* text = Component(node, "Text")) CheckText(where, *text, box, scale, fitter, !mouseOnly);
    if (!mouseOnly && !Component(node, "SkeletonGraphic")) {
      for (const json& c : node.value("components", json::array())) {
        std::string type = c.value("type", "");
        if (!kTouchTypes.count(type) || !c.value("interactable", true)) continue;
        engine::Vec2 shown{box.x * std::fabs(scale.x), box.y * std::fabs(scale.y)};
        if (shown.x + 0.5f < kMinTarget || shown.y + 0.5f < kMinTarget) {
          Add(where, type + " is " + Dims(shown) + ", under " + Dims({kMinTarget, kMinTarget}));
        }
      }
    }

    std::optional<engine::Vec2> childCell;
    if (const json* grid = Component(node, "GridLayoutGroup")) childCell = Pair(*grid, "cellSize", {100, 100});
    for (const json& child : node.value("children", json::array())) {
      json resolved = Resolve(child, 0);
      Walk(file, resolved, where + "/" + resolved.value("name", "?"), box, scale, false, childCell);
    }
  }

  void CheckText(const std::string& where, const json& text, engine::Vec2 box, engine::Vec2 scale, const json* fitter,
                 bool largerText) {
    float fontSize = text.value("fontSize", 32.0f);
    float shown = fontSize * std::fabs(scale.y);
    float larger = shown * ComfortSettings::kLargerTextScale;
    if (shown + 0.01f < kMinText) Add(where, "text at " + Num(shown) + ", under " + Num(kMinText));
    if (largerText && larger + 0.01f < kMinLargerText) {
      Add(where, "larger text at " + Num(larger) + ", under " + Num(kMinLargerText));
    }
    std::string words = text.value("text", "");
    if (words.empty() || !largerText) return;  // empty: filled in by code
    bool fitsWidth = fitter && fitter->value("horizontalFit", "") == "PreferredSize";
    bool fitsHeight = fitter && fitter->value("verticalFit", "") == "PreferredSize";
    // Larger text always wraps; measured in the label's own units, where its scale cancels.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * ComfortSettings::kLargerTextScale)));
    int wrap = fitsWidth ? 0 : std::max(1, static_cast<int>(std::floor(box.x)));
    auto sprite = engine::TextCache::Instance().Get({words, FontPath(text.value("font", "")), px, wrap, 1});
    if (!sprite) {
      Add(where, "label cannot be measured");
      return;
    }
    // A word wider than the box would be broken inside itself.
    if (!fitsWidth) {
      std::string word;
      for (size_t i = 0; i <= words.size(); ++i) {
        if (i < words.size() && words[i] != ' ' && words[i] != '\n') {
          word += words[i];
          continue;
        }
        if (word.empty()) continue;
        auto alone = engine::TextCache::Instance().Get({word, FontPath(text.value("font", "")), px, 0, 1});
        if (alone && alone->PixelSize().x > box.x + 1) {
          Add(where,
              "\"" + word + "\" at larger text is " + Num(alone->PixelSize().x) + " wide in a box of " + Dims(box));
          return;
        }
        word.clear();
      }
    }
    engine::Vec2 need = sprite->PixelSize();
    if ((!fitsWidth && need.x > box.x + 1) || (!fitsHeight && need.y > box.y + 1)) {
      Add(where, "\"" + words + "\" at larger text needs " + Dims(need) + " in a box of " + Dims(box));
    }
  }

  std::string FontPath(const std::string& font) const {
    auto path = font.empty() ? std::filesystem::path() : engine::Resources::Resolve(font, {".ttf", ".otf"});
    return path.empty() ? engine::TextCache::DefaultFont().string() : path.string();
  }

  static std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
  static std::string Dims(engine::Vec2 v) { return Num(v.x) + " x " + Num(v.y); }
  void Add(const std::string& where, std::string what) { findings_.push_back({where, std::move(what)}); }

  std::filesystem::path root_;
  std::vector<Finding> findings_;
};

bool IsTemplate(const json& j) {
  return j.is_object() && j.contains("name") && !j.contains("bones") &&
         (j.contains("components") || j.contains("children") || j.contains("template"));
}

std::vector<std::string> AllTemplates(const std::filesystem::path& root) {
  std::vector<std::string> paths;
  for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !IsTemplate(j)) continue;
    auto rel = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    paths.push_back(rel);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The source tree's Resources, wherever the test runs from; fonts resolve there too.
class TemplateRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Resources::Root();
    engine::Resources::SetRoot(root);
  }
  void TearDown() override { engine::Resources::SetRoot(saved_); }
  const std::filesystem::path root = std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources";

 private:
  std::filesystem::path saved_;
};

std::string Describe(const std::vector<Finding>& findings) {
  std::string out;
  for (auto& f : findings) out += "  " + f.where + ": " + f.what + "\n";
  return out;
}

TEST_F(TemplateRulesTest, EveryTemplateIsReadableAndEasyToPress) {
  auto paths = AllTemplates(root);
  // The walk must have found the screens, or it proves nothing.
  ASSERT_GT(paths.size(), 20u);
  for (const char* known : {"UI/Scenes/Home", "UI/GamePlay/GamePlay", "UI/Popups/Comfort", "UI/Caption/Caption"}) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), known), paths.end()) << known;
  }
  TemplateRules rules(root);
  std::vector<Finding> all;
  for (auto& path : paths) {
    auto found = rules.Check(path);
    all.insert(all.end(), found.begin(), found.end());
  }
  EXPECT_TRUE(all.empty()) << all.size() << " findings:\n" << Describe(all);
}

// Each fixture is one small popup with a single fault (or none); the rule must name that node.
TEST_F(TemplateRulesTest, SeededFaultsAreCaughtWhereTheyAre) {
  auto popup = [](json child) {
    return json{{"name", "Popup"},
                {"anchorMin", {0, 0}},
                {"anchorMax", {1, 1}},
                {"size", {0, 0}},
                {"children", json::array({json{{"name", "Panel"}, {"size", {560, 600}}, {"children", {child}}}})}};
  };
  auto label = [](float fontSize, engine::Vec2 size, const char* words) {
    return json{{"name", "Label"},
                {"size", {size.x, size.y}},
                {"components", {{{"type", "Text"}, {"text", words}, {"fontSize", fontSize}}}}};
  };
  auto button = [](engine::Vec2 size, float scale, const char* type) {
    return json{{"name", "Button"},
                {"size", {size.x, size.y}},
                {"scale", scale},
                {"components", {{{"type", "Image"}}, {{"type", type}}}}};
  };
  json grid{{"name", "Grid"},
            {"size", {400, 400}},
            {"components", {{{"type", "GridLayoutGroup"}, {"cellSize", {80, 120}}}}},
            {"children", {button({200, 200}, 1, "Button")}}};
  struct Case {
    const char* name;
    json node;
    std::string fault;  // empty: passes
  };
  const Case cases[] = {
      {"a clean label", label(32, {400, 80}, "Settings"), ""},
      {"small text", label(22, {400, 80}, "Settings"), "text at 22"},
      {"text scaled down", json{{"name", "Small"}, {"scale", 0.5f}, {"children", {label(40, {400, 80}, "Hi")}}},
       "text at 20"},
      {"a label that fits only at its own size", label(40, {400, 52}, "Reduce motion"), "at larger text needs"},
      {"a long word wider than its box", label(40, {200, 200}, "Accessibility"), "\"Accessibility\" at larger text is"},
      {"a doll figure pressed where it is drawn",
       json{{"name", "Doll"}, {"size", {0, 0}}, {"components", {{{"type", "SkeletonGraphic"}}, {{"type", "Button"}}}}},
       ""},
      {"a big enough toggle", button({132, 88}, 1, "Toggle"), ""},
      {"a small button", button({80, 100}, 1, "Button"), "Button is 80 x 100"},
      {"a button scaled below the size", button({100, 100}, 0.8f, "Button"), "Button is 80 x 80"},
      {"a grid cell smaller than the button's own size", grid, "Button is 80 x 120"},
  };
  TemplateRules rules(root);
  for (const Case& c : cases) {
    auto found = rules.CheckJson("Test/Popup", popup(c.node));
    if (c.fault.empty()) {
      EXPECT_TRUE(found.empty()) << c.name << ":\n" << Describe(found);
      continue;
    }
    ASSERT_EQ(found.size(), c.fault.rfind("text at", 0) == 0 ? 2u : 1u) << c.name << ":\n" << Describe(found);
    EXPECT_NE(found[0].what.find(c.fault), std::string::npos) << c.name << ":\n" << Describe(found);
    EXPECT_EQ(found[0].where.rfind("Test/Popup/Panel/", 0), 0u) << c.name << ": " << found[0].where;
  }
}

// The designers' tool keeps the minimum text size; finger-sized targets and larger-text room are
// waived there, and only there.
TEST_F(TemplateRulesTest, MouseOnlyToolTemplatesKeepTheMinimumTextSize) {
  json tool{{"name", "Tool"},
            {"size", {400, 200}},
            {"children",
             {{{"name", "Small"}, {"size", {40, 40}}, {"components", {{{"type", "Button"}}}}},
              {{"name", "Tiny"}, {"size", {200, 60}}, {"components", {{{"type", "Text"}, {"fontSize", 18}}}}},
              {{"name", "Tight"},
               {"size", {200, 36}},
               {"components", {{{"type", "Text"}, {"text", "Save reward"}, {"fontSize", 30}}}}}}}};
  TemplateRules rules(root);
  auto found = rules.CheckJson("UI/Tool/Sample", tool);
  ASSERT_EQ(found.size(), 1u) << Describe(found);
  EXPECT_EQ(found[0].where, "UI/Tool/Sample/Tiny");
  EXPECT_EQ(found[0].what, "text at 18, under 24");
  // The same tree on a game screen: the small button, both text sizes and the tight label.
  EXPECT_EQ(rules.CheckJson("UI/Popups/Sample", tool).size(), 4u)
      << Describe(rules.CheckJson("UI/Popups/Sample", tool));
}

}  // namespace
