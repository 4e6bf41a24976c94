// pagestill: draws a page clip full size on the 800 x 480 stage, as the
// display tree draws it in the game, to judge page art: over a background
// picture (a race frame, say), with pictures put into its containers (the
// wipe's screenA and screenB), on chosen frames or after some ticks of play.
//
//   pagestill [--root DIR] [--bg PNG] [--fill CHILD=PNG]... [--frame N]...
//             [--ticks N] [--show CHILD]... [--goto CHILD=N]... [--time N]
//             CLIP out.png
//
// --show makes a child (dotted path) visible, --goto stops a child clip on
// frame N, as the code would. --time N draws the still N more times and
// reports the time of one draw.
// --frame N (repeatable) stops the clip on frame N; several frames write
// out_N.png each. --ticks N plays the clip from frame 1 for N stage frames
// instead, nested clips with it. --root DIR reads the library from DIR
// instead of the embedded assets.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Embedded.h"
#include "platform/display/BitmapNode.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/gfx/Bitmap.h"

namespace {

void OverrideFromDir(const std::filesystem::path& root) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    plat::Embedded::Override("assets/" + std::filesystem::relative(e.path(), root).generic_string(),
                             ss.str());
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: pagestill [--root DIR] [--bg PNG] [--fill CHILD=PNG]... [--frame N]... [--ticks N] "
               "[--show CHILD]... [--goto CHILD=N]... [--time N] CLIP out.png\n");
  return 2;
}

std::string FramePath(const std::string& out, int frame) {
  const auto dot = out.rfind('.');
  const std::string stem = dot == std::string::npos ? out : out.substr(0, dot);
  return stem + "_" + std::to_string(frame) + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  std::string root, bg, clipName, out;
  std::vector<std::pair<std::string, std::string>> fills, gotos;
  std::vector<std::string> shows;
  std::vector<int> frames;
  int ticks = -1, timeDraws = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--root" && more) {
      root = argv[++i];
    } else if (a == "--bg" && more) {
      bg = argv[++i];
    } else if (a == "--fill" && more) {
      const std::string f = argv[++i];
      const auto eq = f.find('=');
      if (eq == std::string::npos) return Usage();
      fills.emplace_back(f.substr(0, eq), f.substr(eq + 1));
    } else if (a == "--show" && more) {
      shows.push_back(argv[++i]);
    } else if (a == "--goto" && more) {
      const std::string f = argv[++i];
      const auto eq = f.find('=');
      if (eq == std::string::npos) return Usage();
      gotos.emplace_back(f.substr(0, eq), f.substr(eq + 1));
    } else if (a == "--frame" && more) {
      frames.push_back(std::atoi(argv[++i]));
    } else if (a == "--time" && more) {
      timeDraws = std::atoi(argv[++i]);
    } else if (a == "--ticks" && more) {
      ticks = std::atoi(argv[++i]);
    } else if (!a.empty() && a[0] != '-' && clipName.empty()) {
      clipName = a;
    } else if (!a.empty() && a[0] != '-' && out.empty()) {
      out = a;
    } else {
      return Usage();
    }
  }
  if (clipName.empty() || out.empty()) return Usage();
  if (!root.empty()) {
    if (!std::filesystem::is_directory(root)) {
      std::fprintf(stderr, "pagestill: %s is not a directory\n", root.c_str());
      return 1;
    }
    OverrideFromDir(root);
  }
  plat::Library::Reload();
  const std::shared_ptr<plat::Clip> clip = plat::Library::MakeClip(clipName);
  for (const std::string& p : plat::Library::Problems()) std::printf("problem: %s\n", p.c_str());
  if (!clip) {
    std::fprintf(stderr, "pagestill: the library has no clip %s\n", clipName.c_str());
    return 1;
  }
  std::optional<plat::Bitmap> background;
  if (!bg.empty() && !(background = plat::Bitmap::ReadPNG(bg))) {
    std::fprintf(stderr, "pagestill: cannot read %s\n", bg.c_str());
    return 1;
  }
  for (const auto& [child, png] : fills) {
    auto picture = plat::Bitmap::ReadPNG(png);
    const auto holder = clip->find(child);
    if (!picture || !holder || !holder->asContainer()) {
      std::fprintf(stderr, "pagestill: cannot put %s into %s\n", png.c_str(), child.c_str());
      return 1;
    }
    holder->asContainer()->add(std::make_shared<plat::BitmapNode>(std::make_shared<plat::Bitmap>(*picture)));
  }

  auto touch = [&] {
    for (const std::string& c : shows)
      if (const auto obj = clip->find(c)) obj->visible = true;
    for (const auto& [c, n] : gotos)
      if (const auto child = clip->find<plat::Clip>(c)) child->gotoAndStop(std::atoi(n.c_str()));
  };
  auto draw = [&](const std::string& path) {
    touch();
    plat::Bitmap target(plat::Stage::kWidth, plat::Stage::kHeight, false, 0xFF3A3F52);
    if (background)
      plat::Renderer::Draw(target,
                           *std::make_shared<plat::BitmapNode>(std::make_shared<plat::Bitmap>(*background)));
    plat::Renderer::Draw(target, *clip);
    if (timeDraws > 0) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int n = 0; n < timeDraws; ++n) plat::Renderer::Draw(target, *clip);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      std::printf("one draw of %s: %.3f ms\n", clipName.c_str(), ms / timeDraws);
    }
    if (!target.writePNG(path)) {
      std::fprintf(stderr, "pagestill: cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("wrote %s (frame %d of %d)\n", path.c_str(), clip->currentFrame(), clip->totalFrames());
    return true;
  };

  if (ticks >= 0) {
    plat::Stage::Root()->add(clip);
    clip->gotoAndPlay(1);
    for (int t = 0; t < ticks; ++t) plat::Stage::AdvanceFrame();
    return draw(out) ? 0 : 1;
  }
  if (frames.empty()) frames.push_back(1);
  for (int f : frames) {
    clip->gotoAndStop(f);
    if (!draw(frames.size() == 1 ? out : FramePath(out, f))) return 1;
  }
  return 0;
}
