// The undo history of one doll: steps, the bound, and its file (damage, a kill between a pick
// and its write, failed writes).
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "game/gameplay/PickHistory.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using Look = PickHistory::Look;
using P = Configs::PROGRESS_TYPE;
namespace fs = std::filesystem;

namespace {

// A distinct 28-character outfit per number.
Look L(int n, int bg = 0) {
  std::string code(28, '0');
  code.replace(2, 2, (n < 10 ? "0" : "") + std::to_string(n % 100));
  code.replace(4, 2, std::to_string(n / 100 % 10) + "0");
  return {code, bg};
}

// Matches names that start with the file's full name and ".corrupt-", whatever follows. The folder
// must exist, or the directory iterator throws.
bool HasCorruptCopy(const fs::path& file) {
  for (auto& e : fs::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0) return true;
  return false;
}

// Picks() counts the looks after the starting one. L0, L1 and L1 with background 3 make two picks;
// after two undos and a redo, recording L2 replaces the background look, so the count is two
// again.
TEST(PickHistory, UndoAndRedoWalkTheLooksAndANewPickDropsTheRedoSide) {
  PickHistory h;
  h.Reset(L(0));
  EXPECT_FALSE(h.CanUndo());
  EXPECT_EQ(h.Undo(), L(0)) << "nothing to undo keeps the look";
  h.Record(L(1));
  h.Record(L(1));  // the same look again is no step
  h.Record(L(1, 3));
  EXPECT_EQ(h.Picks(), 2) << "a background pick is a step of its own";
  EXPECT_EQ(h.Undo(), L(1));
  EXPECT_EQ(h.Undo(), L(0));
  EXPECT_EQ(h.Redo(), L(1));
  h.Record(L(2));
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.Picks(), 2);
  EXPECT_EQ(h.Undo(), L(1));
  EXPECT_EQ(h.Undo(), L(0));
}

// A hundred picks need 101 looks, the extra one being the look they start from. Of L0 to L130 the
// last 101 are L30 to L130, so a hundred undos end at L30.
TEST(PickHistory, KeepsTheLastHundredPicks) {
  PickHistory h;
  h.Reset(L(0));
  for (int i = 1; i <= 130; ++i) h.Record(L(i));
  EXPECT_EQ(h.Picks(), PickHistory::kMaxPicks);
  int undone = 0;
  while (h.CanUndo()) h.Undo(), ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ(h.Current(), L(30)) << "the oldest thirty are gone";
}

TEST(PickHistory, TheFileRoundTripsAndAKilledWriteAddsTheLiveLook) {
  TempFolder dir;
  const fs::path file = dir / "History/Doll0.json";
  PickHistory h;
  h.Open(file, L(0));
  h.Record(L(1));
  h.Record(L(2));
  // The file is written with L0, L1 and L2 and the cursor on L1, so L2 is still there to redo when
  // it is read back.
  h.Undo();
  h.SetLocked(P::EYES, true);
  EXPECT_TRUE(h.Dirty());
  ASSERT_TRUE(h.Flush());
  EXPECT_FALSE(h.Dirty());

  struct Case {
    const char* what;
    Look live;
    int picks, cursor;
    Look undone;
  };
  // The live look is compared with the saved L1. An equal outfit keeps both picks, and a new
  // background just replaces the one at the cursor. L7 is another outfit: it takes the place of L2
  // at index 2, and undoing it gives L1.
  const Case cases[] = {
      {"same look", L(1), 2, 1, L(0)},
      {"other background only", L(1, 4), 2, 1, L(0)},  // the screen opens on its first background
      {"a pick the kill cut off", L(7), 2, 2, L(1)},   // the redo side gives way to it
  };
  // The test does not flush `again`, so each case reads the file as it was first written.
  for (const Case& c : cases) {
    PickHistory again;
    again.Open(file, c.live);
    EXPECT_EQ(again.Picks(), c.picks) << c.what;
    EXPECT_EQ(again.Cursor(), c.cursor) << c.what;
    EXPECT_EQ(again.Current(), c.live) << c.what;
    EXPECT_TRUE(again.IsLocked(P::EYES)) << c.what;
    EXPECT_EQ(again.Undo(), c.undone) << c.what;
  }
}

TEST(PickHistory, ADamagedFileIsMovedAsideAndTheHistoryStartsAfresh) {
  const std::string good28(28, '0');
  // Each text breaks one rule: the file is an object with a list of looks that is not empty, a
  // whole-number cursor inside that list, outfits that are strings of full length, and backgrounds
  // from zero up. With a single look, cursor 1 is already past the end.
  const char* const texts[] = {
      "",
      "{not json",
      "[]",
      R"({"cursor":0})",
      R"({"cursor":0,"looks":[]})",
      R"({"cursor":1,"looks":[{"outfit":"0000000000000000000000000000","bg":0}]})",
      R"({"cursor":0,"looks":[{"outfit":"0000","bg":0}]})",
      R"({"cursor":0,"looks":[{"outfit":"0000000000000000000000000000","bg":-1}]})",
      R"({"cursor":0,"looks":[{"outfit":7,"bg":0}]})",
      R"({"cursor":"0","looks":[{"outfit":"0000000000000000000000000000","bg":0}]})",
  };
  for (const char* text : texts) {
    // A new folder for each text, or the moved copy from an earlier one would satisfy
    // HasCorruptCopy.
    TempFolder dir;
    const fs::path file = dir / "Doll3.json";
    std::ofstream(file) << text;
    PickHistory h;
    h.Open(file, L(5));
    EXPECT_EQ(h.Picks(), 0) << text;
    EXPECT_EQ(h.Current(), L(5)) << text;
    EXPECT_TRUE(HasCorruptCopy(file)) << text;
    EXPECT_TRUE(h.Flush()) << text;
    PickHistory again;
    again.Open(file, L(5));
    EXPECT_EQ(again.Picks(), 0) << "the new file reads back: " << text;
  }
}

TEST(PickHistory, AFailedWriteStaysDirtyAndClearRemovesTheFile) {
  TempFolder dir;
  const fs::path file = dir / "Doll1.json";
  PickHistory h;
  h.Open(file, L(0));
  h.Record(L(1));
  {
    AtomicFile::FileOps ops{};
    // Just the rename fails, as on a full disk, so the new content does not get the file's name.
    // The faults end with this block and the next Flush can succeed.
    ops.rename = [](const char*, const char*) {
      errno = ENOSPC;
      return -1;
    };
    AtomicFile::ScopedFaults faults(ops);
    EXPECT_FALSE(h.Flush());
  }
  EXPECT_TRUE(h.Dirty());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(h.Flush());
  EXPECT_TRUE(fs::exists(file));
  h.SetLocked(P::HAIR, true);
  // Clear drops the steps, the locks and the file, but the current look stays as the new start:
  // L1, not the L0 the history was opened with.
  h.Clear();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(h.CanUndo());
  EXPECT_FALSE(h.IsLocked(P::HAIR));
  EXPECT_EQ(h.Current(), L(1)) << "the doll keeps what it wears";
}

}  // namespace
