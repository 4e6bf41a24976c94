#pragma once
// One gameplay hint: its text, whether it has been shown, and, while queued,
// its timer and display clip.
#include <cstdint>
#include <memory>
#include <string>

namespace plat {
class Clip;
}  // namespace plat
namespace torvane {

class HintPopup {
 public:
  explicit HintPopup(std::string text = {}) : text(std::move(text)) {}

  std::string text;  // "N. " and one to four lines
  bool shown = false;
  int32_t timer = 0;  // ticks left on screen; counted down by nobody
  bool active = false;
  std::shared_ptr<plat::Clip> clip;  // the pop-up while shown, else none

  // The same text, every other field as new.
  HintPopup Clone() const { return HintPopup(text); }
};

}  // namespace torvane
