#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/Browser.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Sprite.h"
#include "support/StorageSupport.h"

using engine::Browser;
using engine::LogLevel;
using storage_test::LogCapture;
using storage_test::ReadRaw;
using storage_test::TempFolder;
using storage_test::WriteRaw;

namespace {

// Has the same width and height as the real picture, so a sprite can report its size before the
// download.
const std::string kStandIn = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)";
const std::string kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                             R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";

// A page in miniature: a stand-in on disk, listed as lazy, fetched by hand, on a clock of our own.
struct LazyPage {
  // Declared ahead of `picture`, whose initialiser needs the folder to exist.
  TempFolder folder{"pomelle_lazy"};
  std::filesystem::path picture = folder / "tile.svg";
  struct Request {
    std::string url;
    Browser::FetchDone done;
  };
  std::vector<Request> requests;
  // Seconds on the clock handed to Browser; it moves only when a test changes it.
  double now = 100;

  explicit LazyPage(const std::string& extraLines = {}) {
    WriteRaw(picture, kStandIn);
    Browser::UseLazyFiles(
        picture.string() + "\t" + std::to_string(kPicture.size()) + "\n" + extraLines,
        [this](const std::string& url, Browser::FetchDone done) {
          requests.push_back({url, std::move(done)});
        },
        [this] { return now; });
  }
  ~LazyPage() {
    // The fetcher and clock passed to Browser capture this page, so they are replaced before it
    // goes away. Clearing MainThread then drops queued arrivals, which may refer to locals of the
    // test.
    Browser::UseLazyFiles({}, nullptr, nullptr);
    engine::MainThread::Clear();
  }
  void Answer(size_t request, bool ok, const std::string& bytes) {
    // Moved out before the call, so the callback does not depend on its place in the vector if
    // another request is added meanwhile. A request can therefore be answered only once.
    auto done = std::move(requests.at(request).done);
    done(ok, bytes, ok ? "" : "HTTP status 404 Not Found");
  }
};

}  // namespace

TEST(LazyFiles, PictureIsSizedAtOnceFetchedOnceAndDrawnWhenItArrives) {
  LazyPage page;
  auto sprite = engine::Sprite::FromFile(page.picture);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->PixelSize(), engine::Vec2(40, 20));

  engine::RecordingRenderer renderer;
  int arrived = 0;
  // Each frame asks twice, through the sprite and directly, yet all of it must share one request.
  // The three callbacks are all kept and run later.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(sprite->GetTexture(renderer), nullptr);
    EXPECT_FALSE(Browser::EnsureLocal(page.picture, [&] { ++arrived; }));
  }
  ASSERT_EQ(page.requests.size(), 1u);
  // The address asked for is the path without its leading slash.
  EXPECT_EQ(page.requests[0].url, page.picture.string().substr(1));

  page.Answer(0, true, kPicture);
  EXPECT_EQ(ReadRaw(page.picture), kPicture);
  EXPECT_EQ(arrived, 0) << "arrivals run on the main loop, not inside the answer";
  engine::MainThread::Drain();
  EXPECT_EQ(arrived, 3);
  const engine::Texture* texture = sprite->GetTexture(renderer);
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(Browser::EnsureLocal(page.picture, [&] { ++arrived; }));
  engine::MainThread::Drain();
  EXPECT_EQ(arrived, 3) << "no arrival for a file already here";

  // Files not on the list are local, whatever their name.
  EXPECT_TRUE(Browser::EnsureLocal(page.folder / "other.svg"));
  EXPECT_TRUE(Browser::EnsureLocal(page.folder / "." / "tile.svg"));
  EXPECT_EQ(page.requests.size(), 1u);
  EXPECT_EQ(Browser::LazyFileCounts().requests, 1);
  EXPECT_EQ(Browser::LazyFileCounts().arrived, 1);
}

TEST(LazyFiles, FailuresAreLoggedOnceAndRetriedAfterAGrowingPause) {
  LazyPage page;
  LogCapture log;
  struct Case {
    bool ok;
    std::string bytes;
    double pauseAfter;  // seconds until it is asked for again
  };
  // The second answer claims success but is shorter than the listed size, and must count as a
  // failure too. The pauses double from 1 second up to 16 and then stay there.
  const std::vector<Case> failures = {{false, "", 1}, {true, "<svg>cut", 2}, {false, "", 4},
                                      {false, "", 8}, {false, "", 16},       {false, "", 16}};
  for (size_t i = 0; i < failures.size(); ++i) {
    SCOPED_TRACE("failure " + std::to_string(i));
    ASSERT_FALSE(Browser::EnsureLocal(page.picture));
    ASSERT_EQ(page.requests.size(), i + 1);
    page.Answer(i, failures[i].ok, failures[i].bytes);
    EXPECT_EQ(ReadRaw(page.picture), kStandIn) << "a failed download leaves the stand-in";
    // Stops just short of the pause and then steps just past it. For the first failure the clock
    // goes from 100 to 100.99, where nothing is sent, and then to 101.01, where the next round
    // gets its request.
    page.now += failures[i].pauseAfter - 0.01;
    EXPECT_FALSE(Browser::EnsureLocal(page.picture));
    EXPECT_EQ(page.requests.size(), i + 1) << "asked again before the pause ended";
    page.now += 0.02;
  }
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "tile.svg")) << "the file that failed is named";

  ASSERT_FALSE(Browser::EnsureLocal(page.picture));
  page.Answer(failures.size(), true, kPicture);
  // True without draining MainThread: the file counts as local as soon as the answer is stored,
  // and only callbacks wait for the drain.
  EXPECT_TRUE(Browser::EnsureLocal(page.picture));
  EXPECT_EQ(ReadRaw(page.picture), kPicture);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "after all"));
  EXPECT_EQ(Browser::LazyFileCounts().failed, static_cast<int>(failures.size()));
}

TEST(LazyFiles, OnlyAwaitedFilesAreRetriedWithoutBeingAskedAgain) {
  for (bool awaited : {false, true}) {
    SCOPED_TRACE(awaited ? "someone waits for it" : "nobody waits for it");
    LazyPage page;
    int arrived = 0;
    // Passing a callback is what makes a file awaited; with null the request is sent all the same,
    // but nobody is recorded as waiting.
    ASSERT_FALSE(Browser::EnsureLocal(page.picture, awaited ? std::function<void()>([&] { ++arrived; }) : nullptr));
    page.Answer(0, false, "");
    Browser::RetryAwaitedFiles();
    EXPECT_EQ(page.requests.size(), 1u) << "retried before the pause ended";
    page.now += Browser::kRetrySeconds + 0.01;
    Browser::RetryAwaitedFiles();
    ASSERT_EQ(page.requests.size(), awaited ? 2u : 1u);
    if (!awaited) continue;
    page.Answer(1, true, kPicture);
    engine::MainThread::Drain();
    EXPECT_EQ(arrived, 1);
  }
}

TEST(LazyFiles, AStalledDownloadIsGivenUpAndItsLateAnswerDropped) {
  LazyPage page;
  ASSERT_FALSE(Browser::EnsureLocal(page.picture));
  // The checks at 29 and 31 seconds bracket the time limit: the request is still pending at the
  // first and given up at the second.
  page.now += 29;
  EXPECT_FALSE(Browser::EnsureLocal(page.picture));
  EXPECT_EQ(page.requests.size(), 1u) << "still waiting for the first answer";
  page.now += 2;
  EXPECT_FALSE(Browser::EnsureLocal(page.picture));  // given up: the retry pause starts
  page.now += Browser::kRetrySeconds + 0.01;
  EXPECT_FALSE(Browser::EnsureLocal(page.picture));
  ASSERT_EQ(page.requests.size(), 2u);

  // Belongs to the request that was given up, so it must neither change the file nor settle the
  // second request, which is still open.
  page.Answer(0, true, "<svg>an answer from before</svg>");
  EXPECT_EQ(ReadRaw(page.picture), kStandIn);
  page.Answer(1, true, kPicture);
  EXPECT_TRUE(Browser::EnsureLocal(page.picture));
  EXPECT_EQ(ReadRaw(page.picture), kPicture);
}

TEST(LazyFiles, UnreadableListLinesAreSkippedWithOneWarning) {
  // Created before the page, because the list is read, and the warning logged, in the page's
  // constructor.
  LogCapture log;
  // The first three lines are malformed: a path that is not absolute, a missing size and a size
  // with letters after it. Skipped files count as not listed and so as local; only /fine.svg and
  // the page's own picture lead to requests.
  LazyPage page("relative/path.svg\t12\n/no/size.svg\n/bad/size.svg\t12kb\n/fine.svg\t5\n");
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(Browser::EnsureLocal("/no/size.svg"));
  EXPECT_TRUE(Browser::EnsureLocal("/bad/size.svg"));
  EXPECT_FALSE(Browser::EnsureLocal("/fine.svg"));
  EXPECT_FALSE(Browser::EnsureLocal(page.picture));
  EXPECT_EQ(page.requests.size(), 2u);
}
