// Every input under tests/fuzz/regressions/<target>/ (each a crash, leak,
// hang or sanitizer report a fuzzer once found; a hang shows as the test's
// timeout) replayed through its
// target's entry function; the sanitizer build of scripts/test.sh runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzEntries.h"

namespace fs = std::filesystem;
using torvane::fuzz::Target;

namespace {

fs::path Regressions() { return fs::path(std::getenv("TORVANE_SOURCE_DIR")) / "tests/fuzz/regressions"; }

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const Target& t : torvane::fuzz::Targets()) names.emplace_back(t.name);
  return names;
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, EveryFindingRunsThroughItsEntry) {
  const Target* t = torvane::fuzz::FindTarget(GetParam());
  ASSERT_NE(t, nullptr);
  const fs::path dir = Regressions() / GetParam();
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no findings for " << GetParam();
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  if (t->needsGame) torvane::fuzz::StartGame();
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.filename().string());
    t->run(Bytes(f));
  }
  t->restore();
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

TEST(Regressions, EveryFolderNamesATarget) {
  for (const auto& e : fs::directory_iterator(Regressions()))
    if (e.is_directory()) {
      EXPECT_NE(torvane::fuzz::FindTarget(e.path().filename().string()), nullptr) << e.path();
    }
}

}  // namespace
