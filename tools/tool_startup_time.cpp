// startup_time: measures the headless start-up from making the document
// class to the first page, step by step, over a few runs in fresh
// processes. Usage: startup_time [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pages/BasePage_Manger.h"
#include "platform/audio/SoundDevice.h"
#include "platform/host/HeadlessHost.h"
#include "platform/store/LocalStore.h"
#include "race/Main.h"
#include "race/StartupSteps.h"

using namespace torvane;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// One start-up in this process; prints the steps when verbose. Returns the
// total milliseconds, or a negative number when the first page is missing.
double RunOnce(bool verbose) {
  char tmpl[] = "/tmp/torvane-startup-time-XXXXXX";
  if (!mkdtemp(tmpl)) return -1;
  plat::LocalStore::SetFolder(tmpl);
  std::vector<std::pair<std::string, Clock::time_point>> steps;
  StartupSteps::listener = [&](std::string_view s) { steps.emplace_back(std::string(s), Clock::now()); };

  const Clock::time_point t0 = Clock::now();
  plat::HeadlessHost host;
  plat::SoundDevice::OpenOffline({});
  std::shared_ptr<Main> game = Main::Launch(host);
  const Clock::time_point t1 = Clock::now();
  // The first page is current at once, or made and coming in by its wipe.
  const BasePageInstance* first = BasePage_Manger::currentScreen ? BasePage_Manger::currentScreen.get()
                                                                 : BasePage_Manger::nextScreen.get();
  const bool ok = first && first->templ && first->templ->name == "preparingscreen" && host.ticks() == 0;
  StartupSteps::listener = nullptr;

  if (verbose) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const Clock::time_point end = i + 1 < steps.size() ? steps[i + 1].second : t1;
      std::printf("  %8.2f ms  %s\n", Ms(steps[i].second, end), steps[i].first.c_str());
    }
  }
  game.reset();
  plat::SoundDevice::Close();
  std::filesystem::remove_all(tmpl);
  return ok ? Ms(t0, t1) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const double ms = RunOnce(r == 0);
      std::fflush(stdout);
      if (write(fds[1], &ms, sizeof ms) != sizeof ms) _exit(2);
      _exit(0);
    }
    close(fds[1]);
    double ms = -1;
    if (read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0) {
      std::fprintf(stderr, "startup_time: run %d did not reach the first page\n", r + 1);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "start-up to \"preparingscreen\", %d fresh processes: min %.1f ms, median %.1f ms, max %.1f ms\n", runs,
      times.front(), times[times.size() / 2], times.back());
  return times[times.size() / 2] < 500 ? 0 : 3;
}
