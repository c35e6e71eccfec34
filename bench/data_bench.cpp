// The player's file saved and loaded with many dolls, each beside a plain write+fsync of the same
// bytes ("x_plain" = how many times that plain write the operation costs), and the skin-code
// round trip. Files go to $POMELLE_BENCH_DIR, else the system temp folder: put it on the kind of
// disk you care about, a memory file system makes fsync free.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/DataJson.h"
#include "game/data/DollDataFiles.h"
#include "game/data/SkinCode.h"
#include "support/BenchMain.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    const char* env = std::getenv("POMELLE_BENCH_DIR");
    std::string pattern =
        ((env && *env) ? fs::path(env) : fs::temp_directory_path()).string() + "/pomelle-bench-XXXXXX";
    std::error_code ec;
    if (mkdtemp(pattern.data()) != nullptr && fs::create_directories(fs::path(pattern) / "Data", ec)) path_ = pattern;
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

CurrentData Player(int dolls) {
  CurrentData d;
  d.CurrentRewardData.HairData = {{Configs::ITEM_TYPE::HAIR, "hair07"}, {Configs::ITEM_TYPE::HAIR, "hair08"}};
  d.CurrentDailyRewardData.DressTopData = {{Configs::ITEM_TYPE::DRESS, "dress02"}};
  for (int i = 0; i < dolls; ++i) {
    d.ListCurrentPoseData.push_back(PoseData{i % 2, 0});
    d.ListCurrentDollData.push_back(CurrentDollData{"0525420029002900380000000000", i % 3});
  }
  return d;
}

// What the save protocol is measured against: the same bytes over one file, made durable once.
bool PlainWriteFsync(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

double SecondsPerPlainWrite(const fs::path& path, const std::string& bytes, int reps) {
  const auto start = Clock::now();
  for (int i = 0; i < reps; ++i) PlainWriteFsync(path, bytes);
  return std::chrono::duration<double>(Clock::now() - start).count() / reps;
}

void ReportRatio(benchmark::State& state, double secondsPerOp, const fs::path& folder, const std::string& bytes) {
  const int reps = static_cast<int>(std::min<benchmark::IterationCount>(state.iterations(), 50));
  const double plain = SecondsPerPlainWrite(folder / "plain.json", bytes, std::max(reps, 5));
  state.counters["plain_us"] = plain * 1e6;
  state.counters["x_plain"] = secondsPerOp / plain;
  state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_SavePlayerFile(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  BenchFolder folder;
  DollDataFiles files(folder.path());
  const CurrentData data = Player(static_cast<int>(state.range(0)));
  const std::string bytes = DataJson::Dump(DataJson::ToJson(data));
  files.SavePlayer(data);  // so each timed save also keeps a previous copy
  const auto start = Clock::now();
  for (auto _ : state) {
    if (!files.SavePlayer(data)) state.SkipWithError("save failed");
  }
  const double perOp =
      std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  ReportRatio(state, perOp, folder.path(), bytes);
}
BENCHMARK(BM_SavePlayerFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerFile(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  BenchFolder folder;
  DollDataFiles files(folder.path());
  const CurrentData data = Player(static_cast<int>(state.range(0)));
  const std::string bytes = DataJson::Dump(DataJson::ToJson(data));
  files.SavePlayer(data);
  const auto start = Clock::now();
  for (auto _ : state) {
    CurrentData loaded;
    bool daily = false;
    if (files.LoadPlayer(loaded, daily) != DollDataFiles::Load::Loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
  const double perOp =
      std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  ReportRatio(state, perOp, folder.path(), bytes);
}
BENCHMARK(BM_LoadPlayerFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The save beside the atomic protocol writing the same bytes, interleaved one for one so that a
// busy machine slows both alike ("x_atomic": the median of each pair's save / atomic write;
// "save_us", "atomic_us": the medians of each). The
// bytes alone are also timed both ways: straight from the record, and through a JSON tree.
void BM_SaveBesideAtomicWrite(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  BenchFolder folder;
  DollDataFiles files(folder.path());
  const CurrentData data = Player(static_cast<int>(state.range(0)));
  const std::string bytes = DataJson::Write(data);
  if (bytes != DataJson::Dump(DataJson::ToJson(data))) return state.SkipWithError("the writer's bytes differ");
  files.SavePlayer(data);
  engine::AtomicFile::Write(folder.path() / "atomic.json", bytes);
  std::vector<double> save, atomic, direct, tree;
  auto time = [](auto&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  const fs::path atomicFile = folder.path() / "atomic.json";
  bool saveFirst = true;
  for (auto _ : state) {
    // The order swaps every pair: the second write of a pair may find the disk busier.
    if (saveFirst) save.push_back(time([&] { files.SavePlayer(data); }));
    atomic.push_back(time([&] { engine::AtomicFile::Write(atomicFile, bytes); }));
    if (!saveFirst) save.push_back(time([&] { files.SavePlayer(data); }));
    saveFirst = !saveFirst;
    direct.push_back(time([&] { benchmark::DoNotOptimize(DataJson::Write(data)); }));
    tree.push_back(time([&] { benchmark::DoNotOptimize(DataJson::Dump(DataJson::ToJson(data))); }));
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double s = median(save), a = median(atomic);
  // Each pair's own ratio: a pair shares the moment's load, which drifts over a run.
  std::vector<double> ratio;
  for (size_t i = 0; i < save.size() && i < atomic.size(); ++i)
    if (atomic[i] > 0) ratio.push_back(save[i] / atomic[i]);
  state.counters["save_us"] = s * 1e6;
  state.counters["atomic_us"] = a * 1e6;
  state.counters["x_atomic"] = median(ratio);
  state.counters["write_us"] = median(direct) * 1e6;
  state.counters["tree_us"] = median(tree) * 1e6;
  state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_SaveBesideAtomicWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The bytes alone, straight from the record: what the save adds to the atomic write.
void BM_WritePlayerJson(benchmark::State& state) {
  const CurrentData data = Player(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = DataJson::Write(data);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WritePlayerJson)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The baseline on its own, for the table.
void BM_PlainWriteFsync(benchmark::State& state) {
  BenchFolder folder;
  const std::string bytes = DataJson::Dump(DataJson::ToJson(Player(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    if (!PlainWriteFsync(folder.path() / "plain.json", bytes)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainWriteFsync)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SkinCodeRoundTrip(benchmark::State& state) {
  const std::string code = "05254200290029003800ne  0000";  // a worn dress, a none item, an empty slot
  for (auto _ : state) {
    const auto links = SkinCode::Decode(code);
    std::string again = SkinCode::Encode(links);
    benchmark::DoNotOptimize(again);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkinCodeRoundTrip);

}  // namespace

POMELLE_BENCH_MAIN("data_bench", [] { return BenchFolder().path().empty() ? "no writable bench folder" : ""; })
