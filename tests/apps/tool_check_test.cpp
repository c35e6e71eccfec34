// The data check: clean on the shipped data, and one line naming the doll or list and the item
// for each kind of fault a designer can make.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/pomelle-tool/ToolLauncher.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/data/DataJson.h"
#include "game/tool/ToolDataCheck.h"
#include "support/game/ToolSupport.h"

namespace {

// Points the global resource root at the shipped assets for the length of one test and loads the
// default data and the check's sources from there. Tests change copies of shipped and sources, or
// pass files to the command-line check.
class ToolCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Resources::Root();
    engine::Resources::SetRoot(std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources");
    // Cached skeletons may come from the previous root, so the cache is emptied here and again in
    // TearDown, before other tests can meet entries loaded by this one.
    engine::SkeletonData::ClearCache();
    std::string error;
    const auto file =
        std::filesystem::path(POMELLE_SOURCE_ASSETS) / "Resources" / "DefaultData" / "DefaultDollData.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    ASSERT_TRUE(DataJson::ReadDefaultData(s.str(), shipped, error)) << error;
    // Has to follow SetRoot, because the sources are read from the current resource root.
    sources = ToolDataCheck::FromResources();
  }
  void TearDown() override {
    engine::SkeletonData::ClearCache();
    engine::Resources::SetRoot(saved_);
  }
  DefaultData shipped;
  ToolDataCheck::Sources sources;
  std::filesystem::path saved_;
};

}  // namespace

TEST_F(ToolCheck, TheShippedDataIsClean) {
  // Without outfits the check would have nothing to say about them, and a clean result would prove
  // less than it seems to.
  ASSERT_FALSE(sources.botOutfits.empty());
  const auto problems = ToolDataCheck::Run(shipped, sources);
  EXPECT_TRUE(problems.empty()) << problems.front();
  std::ostringstream out;
  // The same data again through the command-line entry: exit code 0 and no output at all when
  // nothing is wrong.
  EXPECT_EQ(pomelle_app::RunToolCheck(ToolScreenFiles::Shipped(), out), 0);
  EXPECT_EQ(out.str(), "");
}

// Each case damages fresh copies of the shipped data and sources in one way, then compares the
// complete list of lines.
TEST_F(ToolCheck, EachSeededFaultIsNamed) {
  struct Case {
    const char* fault;
    std::function<void(DefaultData&, ToolDataCheck::Sources&)> seed;
    std::vector<std::string> lines;  // every line the check must print, and no others
  };
  auto firstRewardHair = [&] { return shipped.DefaultRewardData.HairData.at(0).ItemName; };
  const std::string rewardHair = firstRewardHair();
  // Worked out from the data because a missing skin is reported once for each doll offering the
  // item, so the number of lines depends on the shipped catalogues.
  std::vector<std::string> noTopSkin;  // every doll that offers top03
  for (int d = 0; d < static_cast<int>(shipped.ListDefaultDollData.size()); ++d) {
    for (const auto& i : shipped.ListDefaultDollData[d].DefaultCatalogueData.DressTopData) {
      if (i.ItemName == "top03")
        noTopSkin.push_back(ToolManager::DollLabel(d) +
                            " DressTopData: top03 has no skin top/top03 on the doll skeleton");
    }
  }
  // With no such doll the expected list would be empty and the case would test nothing.
  ASSERT_FALSE(noTopSkin.empty());
  // Doll labels count from 0, so Doll03 is the fourth. A skin code has 28 characters, two for each
  // of 14 slots: slot 1 starts at offset 2, where "77" is written, and the 88 in the bot outfit
  // stands at offset 16, which is slot 8.
  const std::vector<Case> cases = {
      {"an item without a picture or a skin",
       [](DefaultData& d, auto&) {
         // hair77 has neither picture nor skin, so this single entry produces two lines, the
         // picture's first.
         d.ListDefaultDollData[1].DefaultCatalogueData.HairData.push_back({Configs::ITEM_TYPE::HAIR, "hair77"});
       },
       {"Doll01 HairData: hair77 has no preview picture in ItemData/hair",
        "Doll01 HairData: hair77 has no skin hair/hair77 on the doll skeleton"}},
      {"an empty-slot item needs neither",
       [](DefaultData& d, auto&) {
         auto& coats = d.ListDefaultDollData[0].DefaultCatalogueData.CoatData;
         // Taken out before it is added again, or the second coat00 would be reported as a
         // duplicate and hide what this case is about.
         std::erase_if(coats, [](const ItemData& i) { return i.ItemName == "coat00"; });  // the shipped none tile
         coats.push_back({Configs::ITEM_TYPE::COAT, "coat00"});
         coats.push_back({Configs::ITEM_TYPE::COAT, "coatnone"});
       },
       {}},
      {"an item with a picture but no skin",
       [](DefaultData&, ToolDataCheck::Sources& s) {
         // The original function is copied first and captured by value. Calling s.hasSkin inside
         // the replacement would call the replacement itself without end.
         auto real = s.hasSkin;
         s.hasSkin = [real](const std::string& link) { return link != "top/top03" && real(link); };
       },
       noTopSkin},
      {"a reward item in no catalogue",
       [rewardHair](DefaultData& d, auto&) {
         // Removed from every doll, because the item counts as catalogued while even one of them
         // still offers it.
         for (auto& doll : d.ListDefaultDollData) {
           auto& list = doll.DefaultCatalogueData.HairData;
           std::erase_if(list, [&](const ItemData& i) { return i.ItemName == rewardHair; });
         }
       },
       {"DefaultRewardData HairData: " + rewardHair + " is in no doll's catalogue"}},
      {"a doll without its pose row",
       [](DefaultData& d, auto&) { d.ListDefaultPoseData.pop_back(); },
       {"Doll03: has no pose row in ListDefaultPoseData"}},
      {"a skin code of the wrong length",
       [](DefaultData& d, auto&) { d.ListDefaultDollData[2].DefaultSkin = "0101"; },
       {"Doll02 DefaultSkin: skin code \"0101\" has 4 characters, not 28"}},
      {"a skin code naming a missing item",
       [](DefaultData& d, auto&) { d.ListDefaultDollData[2].DefaultSkin.replace(2, 2, "77"); },
       {"Doll02 DefaultSkin slot 1: hair77 has no preview picture in ItemData/hair",
        "Doll02 DefaultSkin slot 1: hair77 has no skin hair/hair77 on the doll skeleton"}},
      {"a duplicate in one category",
       [](DefaultData& d, auto&) {
         auto& eyes = d.ListDefaultDollData[3].DefaultCatalogueData.EyesData;
         // Two additions make three equal entries, yet a single line is expected: a repeated item
         // is reported once, not once per copy.
         eyes.push_back(eyes.front());
         eyes.push_back(eyes.front());
       },
       {"Doll03 EyesData: " + shipped.ListDefaultDollData[3].DefaultCatalogueData.EyesData.front().ItemName +
        " is listed more than once"}},
      {"a bot outfit naming a missing item",
       [](DefaultData&, ToolDataCheck::Sources& s) { s.botOutfits = {"0101010001000100880000000100"}; },
       {"bot outfit 0 slot 8: shoes88 has no preview picture in ItemData/shoes",
        "bot outfit 0 slot 8: shoes88 has no skin shoes/shoes88 on the doll skeleton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Copies keep one case's fault out of the next.
    DefaultData d = shipped;
    ToolDataCheck::Sources s = sources;
    c.seed(d, s);
    // Compares whole lists, so an extra line, a missing one or a different order fails.
    EXPECT_EQ(ToolDataCheck::Run(d, s), c.lines);
  }
}

TEST_F(ToolCheck, TheCommandLineExitsOneWithALinePerFault) {
  TempFolder temp("pomelle_check");
  const auto& dir = temp.path();
  struct Case {
    const char* what;
    std::string bytes;
    size_t lines;
  };
  DefaultData faulty = shipped;
  // With no pose rows left each doll is missing its own, which gives as many lines as there are
  // dolls.
  faulty.ListDefaultPoseData.clear();
  // Faults in readable data give a line each, whereas data that cannot be read, by wrong type or
  // by not being JSON, gives one line in total.
  const Case cases[] = {
      {"faults", ToolDataController::ToText(faulty), shipped.ListDefaultDollData.size()},
      {"damaged", "{\"ListDefaultDollData\": 5}", 1},
      {"not JSON", "\x01\x02", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir / "data.json";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the check opens it.
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::ostringstream out;
    EXPECT_EQ(pomelle_app::RunToolCheck(file, out), 1);
    const std::string text = out.str();
    // Lines are counted by their newline, so the last one must end with one too.
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), c.lines) << text;
  }
  std::ostringstream out;
  // A file that does not exist ends with the same exit code as faulty data; only the text tells
  // them apart.
  EXPECT_EQ(pomelle_app::RunToolCheck(dir / "missing.json", out), 1);
  EXPECT_NE(out.str().find("cannot be read"), std::string::npos);
}
