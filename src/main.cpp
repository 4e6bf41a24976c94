// torvane: starts the game in a window, or headless for a fixed number of
// ticks with an optional PNG of the last frame.
//
//   torvane                          the game in a window
//   torvane --headless --ticks N     N ticks without window or sound device
//           [--png out.png]          the stage after the last tick
//   --data DIR                       keep the save slot in DIR
//   --help                           the usage lines
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "career/SaveData.h"
#include "frame/EmbeddedDocument.h"
#include "platform/audio/SoundDevice.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/LocalStore.h"
#include "race/CommandLine.h"
#include "race/Main.h"

using namespace torvane;

namespace {

int Run(const CommandLine& o) {
  if (!o.data.empty()) plat::LocalStore::SetFolder(o.data);
  if (const std::string busy = SaveData::ClaimFolder(); !busy.empty()) {
    if (!o.headless) plat::WindowHost::ShowMessage("torvane", busy);
    return 1;
  }
  if (o.headless) {
    plat::HeadlessHost host;
    plat::UrlOpener::SetLogOnly(true);   // no browser without a window
    plat::SoundDevice::OpenOffline({});  // sounds play and complete, nothing is heard
    std::shared_ptr<Main> game = Main::Launch(host);
    host.setTickLimit(o.ticks);
    if (!o.png.empty()) host.snapshotAfter(o.ticks, o.png);
    const int rc = host.run();
    plat::SoundDevice::Close();
    if (!host.failedSnapshots().empty()) {
      const plat::HeadlessHost::FailedSnapshot& f = host.failedSnapshots().front();
      std::fprintf(stderr, "torvane: could not write %s (%s)\n", f.path.c_str(), f.reason.c_str());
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
  const int rc = o.ticks > 0 ? (host->runTicks(o.ticks), 0) : host->run();
  plat::SoundDevice::Close();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<CommandLine> o =
      CommandLine::Parse(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), &error);
  if (!o) {
    std::fprintf(stderr, "torvane: %s\n%s", error.c_str(), CommandLine::Usage());
    return 2;
  }
  if (o->help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  try {
    return Run(*o);
  } catch (const DocumentError& e) {
    std::fprintf(stderr, "torvane: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torvane: stopped by an error: %s\n", e.what());
    return 1;
  }
}
