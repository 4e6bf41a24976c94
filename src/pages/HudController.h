#pragma once
// The one in-race HUD: made at start-up, reset at each race start and
// redrawn every tick of play from the shared race state (the player's car,
// the day, the per-race counters, the race clock). It runs the start
// lights, ties the boost flag to the accelerate flag and opens the pause
// overlay. It holds no race rules. Without a player car the car's readouts
// keep what they show. A child the art lacks is named once in the debug log
// and skipped. An update allocates nothing once its texts have been shown.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/base/Geometry.h"

namespace plat {
class Clip;
class DisplayObject;
class TextField;
struct Event;
}  // namespace plat

namespace torvane {

class HudController {
 public:
  // Every child of the "hud" clip the HUD and its touch controls use, as
  // dotted paths.
  static constexpr const char* kChildren[] = {"time",
                                              "time2",
                                              "time3",
                                              "speedoA",
                                              "speedoB",
                                              "speedoC",
                                              "speedo1A",
                                              "speedo1B",
                                              "lights",
                                              "race",
                                              "race.textInfo1",
                                              "race.textInfo3",
                                              "MyRoadBlocks",
                                              "MyRoadBlocks.textInfo1",
                                              "MyRoadBlocks.textInfo2",
                                              "MyRoadBlocks.textInfo3",
                                              "gates",
                                              "gates.textInfo1",
                                              "gates.textInfo2",
                                              "gates.textInfo3",
                                              "grudge",
                                              "grudge.textInfo1",
                                              "grudge.textInfo2",
                                              "grudge.textInfo3",
                                              "overtake",
                                              "overtake.textInfo1",
                                              "overtake.textInfo2",
                                              "overtake.textInfo3",
                                              "spinwarning",
                                              "drafting",
                                              "lapholder",
                                              "lapholder.lap",
                                              "position",
                                              "position.pos",
                                              "position.numCarsText",
                                              "turbometer",
                                              "level_damage.powerBar",
                                              "tyre_bar.powerBar",
                                              "rollingStart",
                                              "ins1",
                                              "raceOver",
                                              "lapComplete",
                                              "bendArrow",
                                              "btn_pause",
                                              "btn_sfxMute",
                                              "btn_musicMute",
                                              "b_left",
                                              "b_right",
                                              "b_go",
                                              "b_stop",
                                              "b_super",
                                              "b_up"};

  static constexpr bool enable = true;     // make the HUD clip at start-up
  std::shared_ptr<plat::Clip> hudMC;       // the HUD clip "hud"; race start adds it to the race page
  std::shared_ptr<plat::Clip> overlaySpr;  // an empty top layer of the HUD clip
  int32_t startLightTimer = 0;             // updates since the start lights began
  bool startLightVisible = false;          // the start-light sequence runs
  bool eventInfoActive = false;            // true at race start, false after any update
  int32_t helpKeyTimer = 0;                // ticks; set at race start, read by nothing
  int32_t timedd = 0;                      // updates counted for the grudge instructions

  HudController();
  ~HudController();
  // Makes the HUD clip, wires its pause and mute buttons, binds the desktop
  // keys to its touch buttons and hides it.
  void InitOnce();
  // The icons of btn_sfxMute and btn_musicMute to the current mute states.
  void SetupMuteButtons();
  // Shows the HUD and redraws every readout (the order below); while speed1
  // is set it also sets up1, and it clears speed1 when the meter is empty.
  void Update();
  // Looks up the start lights' sound ahead of their tick.
  static void PrepareSounds();
  // Hides the HUD and the race-end signs, stops start lights left from an
  // earlier race (a sequence this start began keeps running), resets the
  // grudge count and clears the five touch flags; the buttons keep their
  // frames.
  void InitForLevel();
  // Starts the start-light sequence: one frame of "lights" per update, a
  // beep on its 1st, 23rd and 50th, hidden on the update after its last.
  void StartStartLights();
  // Opens the pause overlay (type 1) unless it is up already.
  void ButtonPausePressed(plat::Event& e);
  // Points the pause keys (Escape and P) at a stage point, the pause
  // overlay's continue button while it offers one; with none, back at the
  // pause button.
  void AimPauseKeys(std::optional<plat::Point> at);
  // Hides or shows the HUD clip (no path calls them).
  void Hide();
  void Show();
  bool IsEventInfoActive() const { return eventInfoActive; }

  // --- the bend arrow (HudController_BendArrow.cpp; no path calls them) ---
  // Shows bendArrow at the frame (1..6) for fps x 1.2 ticks, springing up
  // to full size over the first 20; frame 0 hides it.
  void SetBendArrow(int32_t frame);
  // One tick of the shown arrow; hidden when its time is up.
  void UpdateBendArrow();
  int32_t bendArrowTimer = 0;  // ticks the arrow stays up

  // The frame "turbometer" shows for a boost charge (limited to 0..1).
  int32_t BoostMeterFrame(double charge) const;

 private:
  struct Parts;
  void UpdateStartLights();
  void UpdateEventInfo() { eventInfoActive = false; }
  void UpdateRace();
  void UpdateMyRoadBlocks();
  void UpdateGates();
  void UpdateGrudge();
  void UpdateOvertake();
  void UpdateSpinWarning();
  void UpdateLap();
  void UpdatePosition();
  void UpdateBoostMeter();
  void UpdateDrafting();
  void UpdateDamageBar();
  void UpdateTireBar();
  void UpdateRollingStart();
  void UpdateClock();
  void UpdateSpeed();
  void BindDesktopKeys();

  std::unique_ptr<Parts> parts_;          // the children, looked up once
  std::array<int, 2> pauseKeys_{-1, -1};  // the host's ids of Escape and P, -1 unbound
  plat::Point pauseAt_;                   // the pause button's centre, stage pixels
};

}  // namespace torvane
