/*
 * Checks the worker that runs service requests off the main thread, and the line file it writes
 * to. A request's function runs on the worker thread and returns a second function, the answer,
 * which runs on the main thread in a later frame. Run queues work that has no answer. Tests step
 * the world by hand, so the frame of each answer is exact. Destroying the worker completes queued
 * work but drops answers not yet delivered.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "services/JsonLinesFile.h"
#include "services/ServiceWorker.h"
#include "support/EngineFixture.h"

using services::ServiceWorker;

namespace {

class WorkerTest : public EngineFixture {};

TEST_F(WorkerTest, AnswersArriveWhenTheUnscaledClockReachesTheirLatency) {
  ServiceWorker worker;
  worker.AttachTo(*world);
  struct Case {
    const char* name;
    double latency;
    long frame;  // at 60 frames a second
  };
  // The frame is the latency times 60: 0.1 gives 6 and 0.05 gives 3. Zero and negative latencies
  // land on frame 1, the first one after the request.
  const Case cases[] = {{"zero", 0, 1}, {"negative", -3, 1}, {"a", 0.1, 6},
                        {"b", 0.1, 6},  {"short", 0.05, 3},  {"second", 1, 60}};
  std::vector<std::pair<std::string, long>> delivered;
  const auto mainThread = std::this_thread::get_id();
  bool workOffMain = true, answersOnMain = true;
  for (const Case& c : cases) {
    // The name is copied into the request and again into the answer, so neither depends on the
    // other still being alive when it runs.
    worker.Request(c.latency, [&, name = std::string(c.name)] {
      workOffMain &= std::this_thread::get_id() != mainThread;
      return [&, name] {
        answersOnMain &= std::this_thread::get_id() == mainThread;
        delivered.emplace_back(name, engine::Time::frameCount());
      };
    });
  }
  // Runs past frame 60, where the slowest answer is due.
  Frames(70);
  // By due time, then request order; never in the frame of the request.
  const std::vector<std::pair<std::string, long>> expected{{"zero", 1}, {"negative", 1}, {"short", 3},
                                                           {"a", 6},    {"b", 6},        {"second", 60}};
  EXPECT_EQ(delivered, expected);
  EXPECT_TRUE(workOffMain);
  EXPECT_TRUE(answersOnMain);
  EXPECT_EQ(worker.PendingAnswers(), 0u);
}

TEST_F(WorkerTest, GameTimeScaleDoesNotSlowAnswers) {
  ServiceWorker worker;
  worker.AttachTo(*world);
  engine::Time::setTimeScale(0);  // the consent form holds game time; service clocks keep going
  // Stays -1 if the answer never comes. Half a second is 30 frames, and the 31 frames run below
  // leave one to spare.
  long at = -1;
  worker.Request(0.5, [&] { return [&] { at = engine::Time::frameCount(); }; });
  Frames(31);
  EXPECT_EQ(at, 30);
}

TEST_F(WorkerTest, StoppingFinishesQueuedWritesAndDropsAnswers) {
  auto file = std::filesystem::temp_directory_path() / ("pomelle_worker_" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(file);
  // Declared outside the block because the answer refers to it and the worker must be gone before
  // it is checked.
  bool answered = false;
  {
    ServiceWorker worker;
    worker.AttachTo(*world);
    // `lines` is destroyed before the worker when the block ends, so each queued write holds its
    // own share of the file object.
    auto lines = std::make_shared<services::JsonLinesFile>(file);
    for (int i = 0; i < 200; ++i) worker.Run([lines, i] { lines->Append("{\"n\":" + std::to_string(i) + "}"); });
    // No frame runs between this request and the end of the block, so its answer is still
    // undelivered when the worker stops.
    worker.Request(0, [&] { return [&] { answered = true; }; });
  }
  engine::MainThread::Drain();  // a hand-off posted before the stop finds nobody
  Frames(2);
  EXPECT_FALSE(answered);
  std::ifstream in(file);
  int count = 0;
  // Line k must hold the number k, so this proves the order of the writes as well as that none is
  // lost or torn.
  for (std::string line; std::getline(in, line); ++count) EXPECT_EQ(line, "{\"n\":" + std::to_string(count) + "}");
  EXPECT_EQ(count, 200);
  std::filesystem::remove(file);
}

TEST(JsonLinesFileTest, ATornLastLineDoesNotSwallowTheNext) {
  auto file = std::filesystem::temp_directory_path() / ("pomelle_torn_" + std::to_string(::getpid()) + ".jsonl");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "{\"name\":\"ok\"}\n{\"name\":\"cut";  // a kill in mid-write
  }
  services::JsonLinesFile lines(file);
  ASSERT_TRUE(lines.Append("{\"name\":\"next\"}"));
  ASSERT_TRUE(lines.Append("{\"name\":\"last\"}"));
  std::ifstream in(file);
  std::vector<std::string> got;
  for (std::string line; std::getline(in, line);) got.push_back(line);
  // The cut line stays as it was, but is ended before "next" is added. The second append finds a
  // complete line and must not add another break, which would show up here as an empty entry.
  EXPECT_EQ(got, (std::vector<std::string>{"{\"name\":\"ok\"}", "{\"name\":\"cut", "{\"name\":\"next\"}",
                                           "{\"name\":\"last\"}"}));
  std::filesystem::remove(file);
}

}  // namespace
