// preparing_time: the loading page's builds, one a frame, timed on a cold
// headless start. Prints, for each of the list's entries, the library name,
// whether the library has it, how long the whole tick of its build took
// (the build, the stage's frame and the sound) on the clock and in this
// thread's processor time; and an idle tick of the wipe before them for
// comparison. Exit 0 when every build tick's processor time fits
// a frame (33.3 ms), 3 when one does not. The processor time is the
// tick's own work; the clock also counts the time other programs of a busy
// machine took.
//
//   preparing_time
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "frame/GraphicObjects.h"
#include "pages/BasePage_Manger.h"
#include "pages/Kiv_PreparingScreen.h"
#include "platform/display/Library.h"
#include "support/RaceFixture.h"

using namespace torvane;

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct TickTime {
  double wallMs = 0, cpuMs = 0;
};

TickTime TimeTick(plat::HeadlessHost& host) {
  const Clock::time_point t0 = Clock::now();
  const double c0 = ThreadCpuMs();
  host.runTicks(1);
  return {std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), ThreadCpuMs() - c0};
}

}  // namespace

int main() {
  constexpr double kFrameMs = 1000.0 / 30.0;
  racefixture::HeadlessRun run("torvane-preparing");
  plat::HeadlessHost& host = *run.host;

  // The wipe into the loading page: nothing is built yet.
  std::vector<double> idle;
  for (int t = 0; t < 600 && BasePage_Manger::CurrentName() != "preparingscreen"; ++t)
    idle.push_back(TimeTick(host).wallMs);
  auto* page = dynamic_cast<Kiv_PreparingScreen*>(BasePage_Manger::currentScreen.get());
  if (!page) {
    std::fprintf(stderr, "preparing_time: the loading page never became current\n");
    return 1;
  }
  std::sort(idle.begin(), idle.end());
  const double idleMs = idle.empty() ? 0 : idle[idle.size() / 2];

  const std::vector<PreparingObject> list = page->list;
  std::printf(
      "the loading page's %zu builds, one a tick (a frame is %.1f ms; an idle tick of the wipe %.2f ms)\n"
      "       entry                  clock   processor\n",
      list.size(), kFrameMs, idleMs);
  double worst = 0, worstCpu = 0, total = 0;
  int over = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const size_t before = GraphicObjects::nameList.size();
    const TickTime t = TimeTick(host);
    const bool built = GraphicObjects::nameList.size() == before + 1;
    const bool inLibrary = plat::Library::HasClip(list[i].name);
    worst = std::max(worst, t.wallMs);
    worstCpu = std::max(worstCpu, t.cpuMs);
    total += t.wallMs;
    over += t.cpuMs > kFrameMs;
    std::printf("  %2zu  %-20s %-10s %7.2f ms %7.2f ms%s%s\n", i + 1, list[i].name.c_str(),
                inLibrary ? "" : "(missing)", t.wallMs, t.cpuMs, built ? "" : "  NOT BUILT",
                t.cpuMs > kFrameMs ? "  OVER A FRAME" : "");
  }
  std::printf(
      "worst %.2f ms on the clock, %.2f ms of processor time; all %.1f ms; next page asked for: \"%s\"\n",
      worst, worstCpu, total,
      BasePage_Manger::changeLog.empty() ? "" : BasePage_Manger::changeLog.back().c_str());
  return over ? 3 : 0;
}
