// framelog: a summary of the window host's frame-time logs
// (TORVANE_FRAME_LOG: one line a tick, "tick milliseconds page"). The ticks
// are cut into stretches of one page; each stretch gets its ticks, the time
// of its first tick (the change of page: the tick that made the page) and
// the median and worst of its other ticks, the worst with its tick. Ticks
// over a frame (33.3 ms) are counted. A measurement only: it always exits 0
// unless a log cannot be read (2).
//
//   framelog LOG...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 30.0;

struct Tick {
  long long tick = 0;
  double ms = 0;
};

struct Stretch {
  std::string page;
  std::vector<Tick> ticks;
};

void Summarise(const std::string& path, const std::vector<Stretch>& stretches) {
  size_t total = 0, over = 0;
  for (const Stretch& s : stretches) {
    total += s.ticks.size();
    for (const Tick& t : s.ticks) over += t.ms > kFrameMs;
  }
  std::printf("%s: %zu ticks, %zu over a frame\n", path.c_str(), total, over);
  std::printf("  %-16s %11s %10s %10s  %s\n", "page", "ticks", "change", "median", "worst (tick)");
  for (const Stretch& s : stretches) {
    const Tick& first = s.ticks.front();
    std::vector<double> rest;
    Tick worst{first.tick, -1};
    for (size_t i = 1; i < s.ticks.size(); ++i) {
      rest.push_back(s.ticks[i].ms);
      if (s.ticks[i].ms > worst.ms) worst = s.ticks[i];
    }
    char range[32];
    std::snprintf(range, sizeof range, "%lld-%lld", first.tick, s.ticks.back().tick);
    if (rest.empty()) {
      std::printf("  %-16s %11s %7.1f ms\n", s.page.c_str(), range, first.ms);
      continue;
    }
    std::nth_element(rest.begin(), rest.begin() + rest.size() / 2, rest.end());
    std::printf("  %-16s %11s %7.1f ms %7.1f ms  %.1f ms (%lld)\n", s.page.c_str(), range, first.ms,
                rest[rest.size() / 2], worst.ms, worst.tick);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: framelog LOG...\n");
    return 2;
  }
  for (int a = 1; a < argc; ++a) {
    std::ifstream in(argv[a]);
    if (!in) {
      std::fprintf(stderr, "framelog: cannot read %s\n", argv[a]);
      return 2;
    }
    std::vector<Stretch> stretches;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      Tick t;
      std::string page;
      if (!(words >> t.tick >> t.ms)) continue;
      if (!(words >> page)) page = "(no page yet)";
      if (stretches.empty() || stretches.back().page != page) stretches.push_back({page, {}});
      stretches.back().ticks.push_back(t);
    }
    if (stretches.empty()) {
      std::printf("%s: no ticks\n", argv[a]);
      continue;
    }
    Summarise(argv[a], stretches);
  }
  return 0;
}
