#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScratchDirectory.h"

using engine::PrefsStore;

namespace {

std::string IntKey(int32_t i) { return "int " + std::to_string(i); }

// Runs in the child: writes round after round and reports a round through the pipe only once
// all its sets have returned. Never returns; the parent kills it.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
  auto store = PrefsStore::Open(file);
  // Opened: the parent's random moment starts now, however slowly a loaded machine got here.
  const int32_t ready = -1;
  if (write(reportFd, &ready, sizeof ready) != sizeof ready) _exit(3);
  for (int32_t i = 0;; ++i) {
    bool ok = store->SetInt(IntKey(i), i);
    ok = store->SetFloat("float", static_cast<float>(i) + 0.25f) && ok;
    ok = store->SetString("last", std::to_string(i)) && ok;
    if (!ok || write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    // Two values that belong together, as a level and its experience do (after the report, so the
    // first report comes as early as ever).
    if (!store->SetInts({{"level", i}, {"exp", i}})) _exit(3);
  }
}

std::vector<int32_t> ReadReports(int fd) {
  std::vector<int32_t> reported;
  int32_t value = 0;
  while (read(fd, &value, sizeof value) == sizeof value) reported.push_back(value);
  return reported;
}

TEST(PrefsStore, EverySetThatReturnedSurvivesSigkillAtARandomMoment) {
  constexpr int kRounds = 50;
  constexpr int kLatestKillUs = 40000;  // after the first round, so every kill lands in the writing loop
  // A new seed each run probes other moments; the trace names it so a failure can be replayed.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchDirectory dir;
    const auto file = dir / "prefs.sqlite";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    int32_t ready = 0, first = -1;
    ASSERT_EQ(read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
    ASSERT_EQ(ready, -1);
    // The random moment starts once the writer is in its loop, however slowly a loaded machine's disk
    // let the first round through: every kill lands while it writes.
    ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
    ASSERT_EQ(first, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(0, kLatestKillUs)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
    std::vector<int32_t> reported = ReadReports(fds[0]);
    reported.insert(reported.begin(), first);
    close(fds[0]);

    engine::LogCapture log;
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0u) << "the store opens cleanly";
    EXPECT_TRUE(store->setAsideFile().empty());
    for (int32_t i : reported) ASSERT_EQ(store->GetInt(IntKey(i), -1), i);
    const int32_t latest = reported.back();
    // The round in flight when the kill came may have landed too, never anything older than the last report.
    const int32_t last = std::stoi(store->GetString("last", "-1"));
    EXPECT_TRUE(last == latest || last == latest + 1) << last << " after " << latest;
    EXPECT_GE(store->GetFloat("float"), static_cast<float>(latest) + 0.25f);
    // A kill before the pair's first set leaves neither, which is landing together too: on a busy
    // machine the random moment often comes that early.
    EXPECT_EQ(store->GetInt("level", -1), store->GetInt("exp", -1)) << "values set together land together";
  }
}

}  // namespace
