// Child program of the kill loop test: saves preferences as fast as it can until it is killed.
// Prints "ready <counter>" once loaded, then "saved <counter>" after every save that reached disk.
#include "pref_writer.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"

namespace {

// Unbuffered, so a line is in the pipe the moment the save it reports is done.
void Report(const char* what, int counter) {
  const std::string line = std::string(what) + " " + std::to_string(counter) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pref_writer FILE\n");
    return 2;
  }
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  const std::filesystem::path file = argv[1];
  engine::AtomicFile::RemoveStaleTemps(file.parent_path());
  engine::PreferenceStore store(file);
  store.Load();
  int counter = store.GetInt("counter", 0);
  Report("ready", counter);

  // Never outlive the test: stop when orphaned or after two minutes.
  const pid_t parent = ::getppid();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (::getppid() == parent && std::chrono::steady_clock::now() < deadline) {
    ++counter;
    store.SetInt("counter", counter);
    store.SetInt("mirror", -counter);
    store.SetString("label", PrefWriterLabel(counter));
    store.SetString("blob", PrefWriterBlob(counter));
    store.FlushIfDirty();
    if (!store.IsDirty()) Report("saved", counter);
  }
  return 1;
}
