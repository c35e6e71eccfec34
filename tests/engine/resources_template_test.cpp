/*
 * Writes small JSON files into a temporary resource folder, loads them as templates, builds nodes
 * from them and checks the tree, the bound fields and the log lines. The fixture points Resources
 * at that folder before a test and back afterwards, since the root is shared state. Panel and
 * HandReader stand at the receiving end: a template names them by type, Configure copies values
 * out of their entry, and the tests then inspect the fields. Other cases cover included templates,
 * failed loads, folder listing, values of the wrong type and numbers too large for their field.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A component with one of every kind of field a template can set.
class Panel : public Component {
 public:
  Ref<Node> _title;
  Ref<Image> _icon;
  std::vector<Ref<Node>> _slots;
  float _speed = 0;
  std::string _label;
  std::vector<Vec2> _points;
  // Set from the fields as they are when Awake runs, so it stays false if binding or reading comes
  // later than Awake.
  bool awokeWithFields = false;
  void Configure(TemplateReader& r) override {
    r.Bind("_title", _title);
    r.Bind("_icon", _icon);
    r.Bind("_slots", _slots);
    r.Read("_speed", _speed);
    r.Read("_label", _label);
    r.Read("_points", _points);
  }
  // Needs a title, an icon and a positive speed together, so a template whose test expects true
  // has to give all three.
  void Awake() override { awokeWithFields = _title && _icon && _speed > 0; }
};
// Registration is what lets the string "Panel" in a template's "type" key create this class.
POMELLE_REGISTER_COMPONENT(Panel)

class TemplateTest : public EngineFixture {
 protected:
  std::filesystem::path root;
  // The UI folder is made here because Write creates no folders, and opening a file in a missing
  // one fails without any message.
  void SetUp() override {
    EngineFixture::SetUp();
    root = UniqueTempDir("pomelle_tpl");
    std::filesystem::create_directories(root / "UI");
    Resources::SetRoot(root);
  }
  // The root is moved back before the folder is deleted, so Resources is not left pointing at a
  // removed path.
  void TearDown() override {
    Resources::SetRoot("assets/Resources");
    std::filesystem::remove_all(root);
    EngineFixture::TearDown();
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a following load reads it.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};

}  // namespace

TEST_F(TemplateTest, RoundTripBuildsTreeBindsFieldsBeforeAwake) {
  // The component's paths name children that appear later in the same text, so references can only
  // be resolved once the whole tree exists.
  Write("UI/Panel.json", R"({
    "name": "Panel", "size": [400, 300], "pos": [10, 20], "layer": "ToggleSetting",
    "components": [ { "type": "Panel", "_title": "Header/Title", "_icon": "Icon", "_slots": ["Slots/A", "Slots/B"],
                      "_speed": 2.5, "_label": "hi", "_points": [[1, 2], [3, 4]] } ],
    "children": [
      { "name": "Header", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 60],
        "children": [ { "name": "Title" } ] },
      { "name": "Icon", "active": false, "components": [ { "type": "Image", "color": "#FF8FB1" } ] },
      { "name": "Slots", "children": [ { "name": "A" }, { "name": "B" } ] }
    ] })");
  auto t = Resources::LoadTemplate("UI/Panel");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->RootComponentType(), "Panel");
  Node* parent = Node::Create("Parent");
  auto* panel = InstantiateAs<Panel>(*t, parent);
  // ASSERT rather than EXPECT, because the lines below dereference the pointer.
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->awokeWithFields);
  EXPECT_EQ(panel->_title.Get(), panel->node().Find("Header/Title"));
  EXPECT_EQ(panel->_slots.size(), 2u);
  EXPECT_EQ(panel->_label, "hi");
  EXPECT_EQ(panel->_points.size(), 2u);
  // Icon is created inactive, which shows that a path also finds and binds a node that is switched
  // off.
  EXPECT_FALSE(panel->_icon->GetNode()->ActiveSelf());
  EXPECT_NEAR(panel->_icon->color.r, 1.0f, 1e-6);
  // Header's anchors span the parent's full width, so its width is 400 * (1 - 0) + 0 = 400. Its
  // vertical anchors coincide, so the height is just its own 60.
  EXPECT_EQ(panel->node().Find("Header")->Size(), Vec2(400, 60));
  EXPECT_EQ(panel->node().AnchoredPosition(), Vec2(10, 20));
  EXPECT_EQ(panel->node().Parent(), parent);

  // A second copy is independent of the first.
  auto* second = InstantiateAs<Panel>(*t, parent);
  ASSERT_TRUE(second);
  EXPECT_NE(second->_title.Get(), panel->_title.Get());
  // Both copies were given the same parent, and the second neither replaces nor reuses the first.
  EXPECT_EQ(parent->ChildCount(), 2);
}

// A screen made of templates: each included template binds from its own root, so it reads the
// same wherever it is placed, while the including entry's own additions bind from the outer root.
TEST_F(TemplateTest, IncludedTemplatesBindFromTheirOwnRoot) {
  // The path "." means the node that carries the component, here Card itself. The Image it binds
  // to is listed after the Panel, so binding has to wait until all components of the node have
  // been added.
  Write("UI/Card.json", R"({
    "name": "Card", "size": [200, 100],
    "components": [ { "type": "Panel", "_title": "Title", "_icon": ".", "_speed": 1 },
                    { "type": "Image" } ],
    "children": [ { "name": "Title" } ] })");
  // The Card entry changes the included root's size from 200 x 100 to 300 x 120 and adds a child
  // and a second Panel. That Panel's path "Slot" exists only when read from Screen, while the
  // included Panel's "Title" exists only when read from Card.
  Write("UI/Screen.json", R"({
    "name": "Screen",
    "components": [ { "type": "Panel", "_title": "Slot/Card/Title", "_icon": "Slot/Card", "_speed": 1,
                      "_slots": ["Slot/Card/Extra"] } ],
    "children": [ { "name": "Slot", "children": [
      { "name": "Card", "template": "UI/Card", "size": [300, 120],
        "children": [ { "name": "Extra" } ],
        "components": [ { "type": "Panel", "_title": "Slot", "_icon": "Slot/Card", "_speed": 1 } ] } ] } ] })");
  auto t = Resources::LoadTemplate("UI/Screen");
  ASSERT_TRUE(t);
  auto* screen = InstantiateAs<Panel>(*t);
  ASSERT_TRUE(screen);
  Node* card = screen->node().Find("Slot/Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->SizeDelta(), Vec2(300, 120)) << "the entry's keys override the included root's";
  std::vector<Panel*> panels;
  // Collects the Panels in component order and skips the Image. The indices below rely on the
  // included template's components coming before those the entry adds.
  for (auto& c : card->Components())
    if (auto* p = dynamic_cast<Panel*>(c.get())) panels.push_back(p);
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->_title.Get(), card->Find("Title")) << "bound from the included root";
  EXPECT_EQ(panels[0]->_icon->GetNode(), card);
  EXPECT_EQ(panels[1]->_title.Get(), screen->node().Find("Slot"))
      << "the entry's own component binds from the outer root";
  EXPECT_EQ(panels[1]->_icon->GetNode(), card);
  EXPECT_EQ(screen->_title.Get(), card->Find("Title"));
  // The size is asserted first because the next check indexes the vector.
  ASSERT_EQ(screen->_slots.size(), 1u);
  EXPECT_EQ(screen->_slots[0].Get(), card->Find("Extra"));
  EXPECT_TRUE(screen->awokeWithFields && panels[0]->awokeWithFields && panels[1]->awokeWithFields);
}

// The four expected warnings are one each for a missing file, unparsable JSON, a path that climbs
// out of the root, and a template whose root lacks the requested component. Loading Plain succeeds
// and adds none; only asking for it as a Panel does.
TEST_F(TemplateTest, MissingOrWrongTemplateWarnsOnceAndGivesNone) {
  Write("UI/Plain.json", R"({ "name": "Plain" })");
  Write("UI/Broken.json", "{ not json");
  std::vector<std::string> warnings;
  int id = Log::AddListener([&](LogLevel l, const std::string& s) {
    if (l == LogLevel::Warning) warnings.push_back(s);
  });
  EXPECT_FALSE(Resources::LoadTemplate("UI/Nothing"));
  EXPECT_FALSE(Resources::LoadTemplate("UI/Broken"));
  EXPECT_FALSE(Resources::LoadTemplate("../outside"));
  auto plain = Resources::LoadTemplate("UI/Plain");
  ASSERT_TRUE(plain);
  // The node has to be built before its class can be found wrong, so the last check of this test
  // looks for a leftover copy in the world.
  EXPECT_EQ(InstantiateAs<Panel>(*plain), nullptr);
  Log::RemoveListener(id);
  EXPECT_EQ(warnings.size(), 4u);
  EXPECT_EQ(world->FindNode("Plain"), nullptr) << "the wrong-class copy is removed";
}

TEST_F(TemplateTest, ListsFolderInNameOrder) {
  std::filesystem::create_directories(root / "ItemData" / "hair");
  // The files are written in reverse, so the expected order cannot simply be the order of
  // creation. The two-digit numbers make text order and number order agree.
  for (auto name : {"hair10", "hair02", "hair01"}) Write(std::string("ItemData/hair/") + name + ".txt", "x");
  EXPECT_EQ(Resources::ListNames("ItemData/hair"), (std::vector<std::string>{"hair01", "hair02", "hair10"}));
  auto texts = Resources::LoadAllText("ItemData/hair");
  ASSERT_EQ(texts.size(), 3u);
  // The name carries no folder and no extension.
  EXPECT_EQ(texts[0]->name, "hair01");
}

namespace {
// Reads its entry by hand, as some screens do, and so can meet a value of the wrong type.
class HandReader : public Component {
 public:
  int count = -1;
  std::string after;
  // Both at, on a missing key, and get, on a value of another type, throw from nlohmann::json.
  // With "count" given as "many" the exception leaves Configure before the second line runs, and
  // the code that called Configure has to catch it.
  void Configure(TemplateReader& r) override {
    count = r.Props().at("count").get<int>();
    after = "reached";
  }
};
POMELLE_REGISTER_COMPONENT(HandReader)
}  // namespace

// A bad value is one error line with the file and the value's path; the rest of the node is
// built. Nothing reaches the caller as an exception.
TEST_F(TemplateTest, AWrongTypeIsOneErrorLineAndTheNodeIsBuiltWithoutIt) {
  struct Case {
    const char* name;
    const char* json;
    const char* path;  // in the error line
  };
  // Every case includes a node called Kept, whose presence afterwards shows that the rest was
  // built. Paths count array elements from 0, so a bad first child is "/children/0". The hand-read
  // case names only the component entry, because the exception comes from inside Configure and not
  // from a value the reader checked.
  const Case cases[] = {
      {"root name", R"({"name": 5, "children": [{"name": "Kept"}]})", "/name"},
      {"child not an object", R"({"children": [3, {"name": "Kept"}]})", "/children/0"},
      {"child name", R"({"children": [{"name": ["x"]}, {"name": "Kept"}]})", "/children/0/name"},
      {"component type", R"({"children": [{"name": "Kept"}], "components": [{"type": 7}]})", "/components/0/type"},
      {"deep child", R"({"children": [{"name": "Kept", "children": [{"name": {}}]}]})", "/children/0/children/0/name"},
      {"hand-read value",
       R"({"children": [{"name": "Kept"}], "components": [{"type": "HandReader", "count": "many"}]})", "/components/0"},
  };
  for (const Case& c : cases) {
    Write("UI/Bad.json", c.json);
    // Each pass rewrites the same file name, so without this a template cached from the previous
    // case could be returned.
    Resources::ClearCache();
    std::vector<std::string> errors;
    // Listening starts before the load and ends after the build, so an error from either step
    // counts towards the single line expected.
    const int id = Log::AddListener([&](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
    auto t = Resources::LoadTemplate("UI/Bad");
    ASSERT_TRUE(t) << c.name;
    Node* n = nullptr;
    // The pointer is declared outside the macro because the checks after it still need the node.
    EXPECT_NO_THROW(n = Instantiate(*t, nullptr)) << c.name;
    Log::RemoveListener(id);
    ASSERT_TRUE(n) << c.name;
    EXPECT_TRUE(n->Find("Kept")) << c.name;
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find("UI/Bad"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
    // Removes this case's tree so that the next one starts without it.
    DestroyImmediate(n);
  }
}

// Numbers beyond their type are clamped, not cast: no float-cast overflow from a template.
TEST_F(TemplateTest, HugeNumbersAreClampedIntoTheirType) {
  // Converting a double that does not fit an int is undefined behaviour in C++, so the limit has
  // to be applied before the cast.
  EXPECT_EQ(TemplateReader::AsInt(nlohmann::json(1e300)), INT_MAX);
  EXPECT_EQ(TemplateReader::AsInt(nlohmann::json(-1e300)), INT_MIN);
  // This is 2^64 - 1, which the JSON library holds as an unsigned integer and not as a double. A
  // plain narrowing would typically give -1 instead of the upper limit.
  EXPECT_EQ(TemplateReader::AsInt(nlohmann::json(18446744073709551615ull)), INT_MAX);
  EXPECT_EQ(TemplateReader::AsFloat(nlohmann::json(1e300)), FLT_MAX);
  EXPECT_EQ(TemplateReader::AsFloat(nlohmann::json(-1e300)), -FLT_MAX);
  // 1e39 lies just above the largest float, about 3.4e38, while 1e300 is far beyond it. The
  // resulting values are not compared; the test asks only that loading and building succeed.
  Write("UI/Huge.json", R"({"scale": 1e300, "rotation": -1e300, "pos": [1e300, 1], "z": 1e39})");
  auto t = Resources::LoadTemplate("UI/Huge");
  ASSERT_TRUE(t);
  Node* n = Instantiate(*t, nullptr);
  ASSERT_TRUE(n);
  DestroyImmediate(n);
}
