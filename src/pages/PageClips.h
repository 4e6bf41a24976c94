#pragma once
// Clips made in code from the shared widgets: a label button (an animated
// button with the child "buttonAnimation") and a full-page backdrop with a
// title, for the pages and dialogs whose own art does not exist.
#include <cstdint>
#include <memory>
#include <string_view>

namespace plat {
class Clip;
}

namespace torvane {

class PageClips {
 public:
  // A button named `name` centred at (x, y): the library animation
  // `animation` as its "buttonAnimation" with the label over it.
  static std::shared_ptr<plat::Clip> MakeLabelButton(std::string_view name, std::string_view label, double x,
                                                     double y,
                                                     std::string_view animation = "ui_btnAnim_wide_green");
  // An 800 x 480 clip filled with colour (0xRRGGBB) and the title centred
  // near its top.
  static std::shared_ptr<plat::Clip> MakeBackdrop(std::string_view title, uint32_t colour = 0x1c2444);
};

}  // namespace torvane
