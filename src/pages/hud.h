#pragma once
// The code of the HUD clip "hud": its first-frame set-up and the handlers of
// the five touch buttons, which set and clear the touch flags of Main and
// switch the buttons between their two frames. Each touch runs the end
// handler of the button it began on, once, wherever the finger lifts (on
// another button, over the pause overlay, over nothing, or when the window
// loses focus), and no other button's; a touch end the HUD never saw begin
// changes nothing. Several fingers are handled each on its own.
#include <memory>

namespace plat {
class Clip;
struct Event;
}  // namespace plat

namespace torvane {

class hud {
 public:
  // Binds the set-up to the library name "hud".
  static void Register();
  // The first-frame set-up: the clip stops, the stage takes touch points,
  // the five buttons go to frame 1 and their handlers are attached.
  static void FrameOne(plat::Clip& clip);

  // Touch begin (a) and touch end (b) of each button; each logs its name.
  static void b_lefta();
  static void b_leftb();
  static void b_righta();
  static void b_rightb();
  static void b_goa();
  static void b_gob();
  static void b_stopa();
  static void b_stopb();
  static void b_supera();
  static void b_superb();
  // Meant for b_up; nothing attaches them.
  static void b_upa();
  static void b_upb();

  struct Controls;  // the buttons of one HUD clip, kept on the clip

  // How many touches the HUD holds that began on a button.
  static int TouchesHeld();

 private:
  static void Begin(plat::Event& e, int button, const std::shared_ptr<Controls>& controls);
  static void End(plat::Event& e);
};

}  // namespace torvane
