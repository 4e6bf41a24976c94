// pagedemo: a sample page of the display tree in the window host (or the
// headless host): a panel with named child clips and text fields, and a
// three-frame button that follows the pointer (up / over / down), counts
// clicks, and reports touch points (fingers, the mouse as touch point 0, and
// the key T, bound to a touch point on the button). Every event is printed.
//
//   pagedemo [--headless --ticks N [--png FILE]] [--seconds S] [--root DIR]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/base/Embedded.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/WindowHost.h"

#ifndef TORVANE_SAMPLE_LIBRARY
// A relative path, so the default works only when the demo starts in the directory that holds it.
// The build can define another, and --root replaces it at run time.
#define TORVANE_SAMPLE_LIBRARY "tests/platform/test_library_sample"
#endif

using namespace plat;

namespace {

// Puts each regular file under root in place of the embedded asset of the same relative path:
// root/a/b.svg overrides assets/a/b.svg. When root is no directory it returns false before
// overriding anything.
bool LoadDir(const std::filesystem::path& root) {
  if (!std::filesystem::is_directory(root)) return false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Embedded::Override("assets/" + std::filesystem::relative(e.path(), root).generic_string(), ss.str());
  }
  // Comes after the loop, so the reload happens with every override already in place.
  Library::Reload();
  return true;
}

std::shared_ptr<TextField> Status() {
  auto t = std::make_shared<TextField>();
  TextFormat f;
  f.size = 22;
  f.color = 0xFFFFFF;
  t->setDefaultFormat(f);
  t->setSize(720, 70);
  t->setWordWrap(true);
  return t;
}

// The handlers set in build() capture this, so a Page must stay at one address while the button
// can still receive events. main keeps it as a local declared before either host, so it outlives
// both.
struct Page {
  std::shared_ptr<Clip> root = std::make_shared<Clip>();
  std::shared_ptr<Clip> button;
  std::shared_ptr<TextField> status = Status();
  int clicks = 0, touches = 0;
  std::string last = "Click the button, or touch it (key T is a touch point on it).";

  void show() {
    status->setText("Clicks: " + std::to_string(clicks) + "   Touches: " + std::to_string(touches) + "\n" +
                    last);
  }
  // Flushes at once, so a reader on a pipe gets each event as it happens, then keeps the text as
  // the second line of the status field.
  void log(const std::string& s) {
    std::printf("%s\n", s.c_str());
    std::fflush(stdout);
    last = s;
    show();
  }

  bool build() {
    auto bg = std::make_shared<Shape>();
    bg->graphics.beginFill(0x2A2E38);
    bg->graphics.drawRect(0, 0, Stage::kWidth, Stage::kHeight);
    bg->graphics.endFill();
    root->add(bg);
    auto panel = Library::MakeClip("panel");
    button = Library::MakeClip("button");
    if (!panel || !button) return false;
    panel->x = 40;
    panel->y = 30;
    root->add(panel);
    status->x = 40;
    status->y = 250;
    root->add(status);
    button->x = 320;
    button->y = 340;
    root->add(button);
    // These four handlers pick the button's frame. A release goes back to "over" rather than "up",
    // because the pointer is still on the button; only rolling out shows "up".
    button->on(EventType::RollOver, [this](Event&) { button->gotoAndStop("over"); });
    button->on(EventType::RollOut, [this](Event&) { button->gotoAndStop("up"); });
    button->on(EventType::PointerDown, [this](Event&) { button->gotoAndStop("down"); });
    button->on(EventType::PointerUp, [this](Event&) { button->gotoAndStop("over"); });
    // panel is a local of build(), so the handler holds its own shared pointer to it. Both
    // children are looked up by path on each click, and a missing one is skipped while the click
    // still counts and is logged.
    button->on(EventType::Click, [this, panel](Event& e) {
      ++clicks;
      if (auto count = panel->find<TextField>("badge1.count")) count->setText(std::to_string(clicks));
      if (auto ball = panel->find<Clip>("ball")) ball->gotoAndPlay(1);
      log("click " + std::to_string(clicks) + " at " + std::to_string(int(e.stageX)) + "," +
          std::to_string(int(e.stageY)));
    });
    button->on(EventType::TouchBegin, [this](Event& e) {
      // Counted at the beginning only, so a touch that begins and ends adds one.
      ++touches;
      log("touch begin id " + std::to_string(e.touchId));
    });
    button->on(EventType::TouchEnd, [this](Event& e) { log("touch end id " + std::to_string(e.touchId)); });
    Stage::SetTouchPointMode(true);
    show();
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  // Stays 0 unless --ticks is given. Zero, a negative number or text that atol reads as 0 all
  // become 30 in the headless branch.
  long ticks = 0;
  double seconds = 10;
  std::string png, root = TORVANE_SAMPLE_LIBRARY;
  for (int i = 1; i < argc; ++i) {
    // An option that takes a value matches only when another argument follows, so a trailing
    // "--ticks" falls through to the usage text and exit code 2.
    const std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--ticks" && i + 1 < argc) {
      ticks = std::atol(argv[++i]);
    } else if (a == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (a == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: pagedemo [--headless --ticks N [--png FILE]] [--seconds S] [--root DIR]\n");
      return 2;
    }
  }
  if (!LoadDir(root)) {
    std::fprintf(stderr, "pagedemo: no sample library at %s\n", root.c_str());
    return 1;
  }
  Page page;
  if (!page.build()) {
    std::fprintf(stderr, "pagedemo: the sample library lacks \"panel\" or \"button\"\n");
    return 1;
  }
  Stage::SetRoot(page.root);
  if (headless) {
    HeadlessHost host;
    Stage::Connect(host);
    // The button's origin is at 320, 340, so this point lies 80 to the right of it and 30 below.
    host.bindKeyToTouch("T", {400, 370});
    host.setTickLimit(static_cast<uint64_t>(ticks > 0 ? ticks : 30));
    // Uses the same number as the tick limit, so with --ticks 90 the picture is asked for at tick
    // 90, where the run ends.
    if (!png.empty()) host.snapshotAfter(static_cast<uint64_t>(ticks > 0 ? ticks : 30), png);
    return host.run();
  }
  std::string error;
  std::unique_ptr<WindowHost> host = WindowHost::Create("torvane page demo", &error);
  if (!host) {
    std::fprintf(stderr, "pagedemo: %s\n", error.c_str());
    return 1;
  }
  Stage::Connect(*host);
  host->bindKeyToTouch("T", {400, 370});
  // Printed and flushed once the stage is connected and the key bound, so a script can wait for
  // this line before it sends input.
  std::printf("ready\n");
  std::fflush(stdout);
  host->runTicks(static_cast<uint64_t>(seconds * Host::kTicksPerSecond));
  return 0;
}
