// torvane: starts the game in a window, or headless for a fixed number of
// ticks with an optional PNG of the last frame.
//
//   torvane                          the game in a window
//   torvane --headless --ticks N     N ticks without window or sound device
//           [--png out.png]          the stage after the last tick
//   --data DIR                       keep the save slot in DIR
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "frame/EmbeddedDocument.h"
#include "platform/audio/SoundDevice.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "platform/store/LocalStore.h"
#include "race/Main.h"

using namespace torvane;

namespace {

struct Options {
  bool headless = false;
  long ticks = 0;
  std::string png;
  std::string data;
};

void Usage() {
  std::fprintf(stderr,
               "usage: torvane [--headless --ticks N [--png FILE]] [--data DIR]\n"
               "  --headless   run without a window or sound device\n"
               "  --ticks N    stop after N ticks (headless: required)\n"
               "  --png FILE   write the stage after the last tick (headless)\n"
               "  --data DIR   folder of the save slot\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--ticks" && value(v)) {
      char* end = nullptr;
      o.ticks = std::strtol(v.c_str(), &end, 10);
      if (*end != '\0' || o.ticks <= 0) return false;
    } else if (a == "--png" && value(v)) {
      o.png = v;
    } else if (a == "--data" && value(v)) {
      o.data = v;
    } else {
      return false;
    }
  }
  if (o.headless && o.ticks <= 0) return false;
  return true;
}

int Run(const Options& o) {
  if (!o.data.empty()) plat::LocalStore::SetFolder(o.data);
  if (o.headless) {
    plat::HeadlessHost host;
    plat::SoundDevice::OpenOffline({});  // sounds play and complete, nothing is heard
    std::shared_ptr<Main> game = Main::Launch(host);
    host.setTickLimit(static_cast<uint64_t>(o.ticks));
    if (!o.png.empty()) host.snapshotAfter(static_cast<uint64_t>(o.ticks), o.png);
    const int rc = host.run();
    plat::SoundDevice::Close();
    if (!host.failedSnapshots().empty()) {
      std::fprintf(stderr, "torvane: could not write %s\n", host.failedSnapshots().front().c_str());
      return 1;
    }
    return rc;
  }
  std::string error;
  std::unique_ptr<plat::WindowHost> host = plat::WindowHost::Create("torvane", &error);
  if (!host) {
    std::fprintf(stderr, "torvane: no window: %s (try --headless)\n", error.c_str());
    return 1;
  }
  plat::SoundDevice::OpenDefault();
  std::shared_ptr<Main> game = Main::Launch(*host);
  const int rc = o.ticks > 0 ? (host->runTicks(static_cast<uint64_t>(o.ticks)), 0) : host->run();
  plat::SoundDevice::Close();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    Usage();
    return 2;
  }
  try {
    return Run(o);
  } catch (const DocumentError& e) {
    std::fprintf(stderr, "torvane: %s\n", e.what());
    return 1;
  }
}
