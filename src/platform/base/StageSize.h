#pragma once
// The stage: the logical screen of the game in pixels, which every host
// scales to its window. The one place the screen size is written.
namespace plat {

struct StageSize {
  static constexpr int width = 800;
  static constexpr int height = 480;
};

}  // namespace plat
