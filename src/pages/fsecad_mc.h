#pragma once
// The countdown clip "fsecad_mc" in front of a banner: eight seconds counted
// down on telbut's text tteller (the banner asked for again at 7), then
// lngame hidden and telbut a "Continue" button that removes the clip and
// the banner. No page places one. The countdown lives on the clip (its
// property "fsecad_mc") as long as the clip does.
#include <cstdint>
#include <memory>

namespace plat {
class Clip;
class Timer;
}  // namespace plat
namespace torvane {

class fsecad_mc {
 public:
  static constexpr const char* kProp = "fsecad_mc";

  // Binds the clip class to its library name.
  static void Register();
  // The countdown of a clip of that class; none for any other clip.
  static fsecad_mc* Of(plat::Clip& clip);

  explicit fsecad_mc(plat::Clip& clip);
  ~fsecad_mc();

  int32_t cnummer = 8;                 // seconds left
  std::unique_ptr<plat::Timer> timer;  // 1000 ms, 8 repetitions
  // Set by a parent that wants its "donoww" property (a std::function<void()>)
  // called on close; nothing sets it.
  bool stfunction = false;

  // One tick of the timer.
  void tellaf();
  // The click on telbut once the countdown has ended.
  void closeadsn();

 private:
  plat::Clip& mc_;
  bool ended_ = false;
};

}  // namespace torvane
