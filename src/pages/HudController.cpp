/*
 * Turns the shared race state into texts, frames, scales and visibility on the HUD clip. InitOnce
 * looks the clip's children up into Parts and wires the buttons and keys, InitForLevel clears what
 * an earlier race left, and Update then shows the clip and runs a fixed series of small steps that
 * redraw it from GameVars, Game::goPlayer and the current day. The boost step and InitForLevel
 * also write the touch flags in Main. A child pointer may be empty, and null-checking helpers let
 * the steps run regardless, so nothing appears until InitOnce has made the clip.
 */
#include "pages/HudController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "frame/Defs.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/BasePage_Manger.h"
#include "pages/PauseMenu.h"
#include "platform/base/DebugLog.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/host/Host.h"
#include "race/Game.h"
#include "race/Main.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

// A short text built in place, so a tick's readouts allocate nothing.
class Line {
 public:
  // Text that does not fit is cut at the 64th byte: with 60 bytes used, a 10-byte piece adds its
  // first 4. No terminating zero is kept, so the length comes from n_ alone.
  Line& operator<<(std::string_view s) {
    const size_t k = std::min(s.size(), sizeof(buf_) - n_);
    std::copy_n(s.data(), k, buf_ + n_);
    n_ += k;
    return *this;
  }
  // A number goes in whole or not at all: when to_chars runs out of room n_ stays put, so a
  // half-written number never shows.
  Line& operator<<(int64_t v) {
    auto r = std::to_chars(buf_ + n_, buf_ + sizeof(buf_), v);
    if (r.ec == std::errc()) n_ = static_cast<size_t>(r.ptr - buf_);
    return *this;
  }
  Line& operator<<(int32_t v) { return *this << static_cast<int64_t>(v); }
  // The view points into this object's own buffer, so it must be used before the Line goes out of
  // scope or is appended to.
  std::string_view view() const { return {buf_, n_}; }

 private:
  char buf_[64];
  size_t n_ = 0;
};

// An empty pointer is skipped here and in the two helpers below, which is what lets the update
// steps run with children missing or with no HUD clip.
void Write(const std::shared_ptr<plat::TextField>& field, std::string_view text) {
  if (field) field->setText(text);
}

void Write(const std::shared_ptr<plat::TextField>& field, const Line& line) { Write(field, line.view()); }

void SetVisible(const std::shared_ptr<plat::DisplayObject>& obj, bool on) {
  if (obj) obj->visible = on;
}

void Frame(const std::shared_ptr<plat::Clip>& clip, int frame) {
  if (clip) clip->gotoAndStop(frame);
}

constexpr const char* kBeep = "sfx_beep";  // the start lights' sound

// Takes a count of ticks, not seconds. The Utils call behind it also sets the static strings that
// UpdateClock reads.
std::string TimeText(int32_t ticks) { return Utils::CounterToMinutesSecondsMilisecondsString(ticks); }

}  // namespace

// Typed pointers to the HUD's children, so that a tick does no lookups by name. A default-built
// Parts has only empty pointers and stands in when there is no clip. The pointers belong to one
// particular clip, so a new hudMC needs a new Parts, as InitOnce does.
struct HudController::Parts {
  using Text = std::shared_ptr<plat::TextField>;
  using Clip = std::shared_ptr<plat::Clip>;
  using Obj = std::shared_ptr<plat::DisplayObject>;

  // An event panel's clip and its three texts.
  struct Panel {
    Clip clip;
    Text info1, info2, info3;
  };

  Text time, time2, time3;
  Text speedoA, speedoB, speedoC, speedo1A, speedo1B;
  Clip lights;
  Panel race, myRoadBlocks, gates, grudge, overtake;
  Obj spinwarning, drafting, lapholder, position, rollingStart, ins1, raceOver, lapComplete, bendArrow;
  Text lap, pos, numCarsText;
  Clip turbometer;
  Obj damageBar, tyreBar;
  Clip bGo, bStop, bSuper;

  // Looks a child up; one the art lacks is logged once and stays empty.
  template <class T>
  static std::shared_ptr<T> Get(const plat::Clip& hud, std::string_view path) {
    // The untyped result is kept beside the cast one to tell two failures apart in the log: no
    // child at all, or a child of another type, which adds the word "fitting".
    auto obj = hud.find(path);
    auto typed = std::dynamic_pointer_cast<T>(obj);
    if (!typed) {
      plat::DebugLog::Write(std::string("hud: the clip has no ") + (obj ? "fitting " : "") + "\"" +
                            std::string(path) + "\"");
    }
    return typed;
  }

  // With second false, info2 is left empty without a lookup; the race panel uses this, as its
  // missing second text would otherwise be logged.
  static Panel GetPanel(const plat::Clip& hud, std::string_view name, bool second) {
    const std::string n(name);
    Panel p;
    p.clip = Get<plat::Clip>(hud, n);
    p.info1 = Get<plat::TextField>(hud, n + ".textInfo1");
    if (second) p.info2 = Get<plat::TextField>(hud, n + ".textInfo2");
    p.info3 = Get<plat::TextField>(hud, n + ".textInfo3");
    return p;
  }

  explicit Parts(const plat::Clip& hud) {
    using T = plat::TextField;
    using C = plat::Clip;
    using O = plat::DisplayObject;
    time = Get<T>(hud, "time");
    time2 = Get<T>(hud, "time2");
    time3 = Get<T>(hud, "time3");
    speedoA = Get<T>(hud, "speedoA");
    speedoB = Get<T>(hud, "speedoB");
    speedoC = Get<T>(hud, "speedoC");
    speedo1A = Get<T>(hud, "speedo1A");
    speedo1B = Get<T>(hud, "speedo1B");
    lights = Get<C>(hud, "lights");
    race = GetPanel(hud, "race", false);
    myRoadBlocks = GetPanel(hud, "MyRoadBlocks", true);
    gates = GetPanel(hud, "gates", true);
    grudge = GetPanel(hud, "grudge", true);
    overtake = GetPanel(hud, "overtake", true);
    spinwarning = Get<O>(hud, "spinwarning");
    drafting = Get<O>(hud, "drafting");
    lapholder = Get<O>(hud, "lapholder");
    lap = Get<T>(hud, "lapholder.lap");
    position = Get<O>(hud, "position");
    pos = Get<T>(hud, "position.pos");
    numCarsText = Get<T>(hud, "position.numCarsText");
    turbometer = Get<C>(hud, "turbometer");
    damageBar = Get<O>(hud, "level_damage.powerBar");
    tyreBar = Get<O>(hud, "tyre_bar.powerBar");
    rollingStart = Get<O>(hud, "rollingStart");
    ins1 = Get<O>(hud, "ins1");
    raceOver = Get<O>(hud, "raceOver");
    lapComplete = Get<O>(hud, "lapComplete");
    bendArrow = Get<O>(hud, "bendArrow");
    bGo = Get<C>(hud, "b_go");
    bStop = Get<C>(hud, "b_stop");
    bSuper = Get<C>(hud, "b_super");
  }
  Parts() = default;
};

// Parts is never null, even before InitOnce, so methods can read parts_ without a check. The
// destructor is defined in this file because unique_ptr needs the complete Parts type to delete
// it.
HudController::HudController() : parts_(std::make_unique<Parts>()) {}
HudController::~HudController() = default;

void HudController::InitOnce() {
  hudMC.reset();
  if (enable) hudMC = plat::Library::MakeClip("hud");
  if (!hudMC) {
    plat::DebugLog::Write("hud: the library has no clip \"hud\"");
    // Drops pointers to the children of a clip made earlier, so that later updates do not go on
    // changing a clip that is no longer the HUD.
    parts_ = std::make_unique<Parts>();
    return;
  }
  parts_ = std::make_unique<Parts>(*hudMC);
  // The handler keeps a bare this, so the controller must outlive the button's wiring.
  if (auto pause = Parts::Get<plat::Clip>(*hudMC, "btn_pause"))
    BasePage_Manger::AddAnimatedMCButton(pause, [this](plat::Event& e) { ButtonPausePressed(e); });
  if (auto sfx = Parts::Get<plat::Clip>(*hudMC, "btn_sfxMute"))
    BasePage_Manger::AddAnimatedSFXMuteButton(sfx);
  if (auto music = Parts::Get<plat::Clip>(*hudMC, "btn_musicMute"))
    BasePage_Manger::AddAnimatedMusicMuteButton(music);
  overlaySpr = std::make_shared<plat::Clip>();
  overlaySpr->name = "overlaySpr";
  hudMC->add(overlaySpr);
  BindDesktopKeys();
  // Every frame the updates step these clips to is made now, so no tick
  // of a race builds one.
  for (const std::shared_ptr<plat::Clip>& clip :
       {parts_->lights, parts_->turbometer, parts_->bGo, parts_->bStop, parts_->bSuper}) {
    if (!clip) continue;
    // The frame on show is remembered and put back, because stepping through would otherwise leave
    // each clip on its last frame.
    const int shown = clip->currentFrame();
    for (int f = 1; f <= clip->totalFrames(); ++f) clip->gotoAndStop(f);
    clip->gotoAndStop(shown);
  }
  hudMC->visible = false;
}

void HudController::BindDesktopKeys() {
  plat::Host* host = plat::Host::Current();
  if (!host) return;
  // The keys press the HUD's own buttons at their centres, so the buttons'
  // handlers and frames run as for a finger.
  auto centre = [this](std::string_view name) -> std::optional<plat::Point> {
    auto obj = hudMC->find(name);
    if (!obj) return std::nullopt;
    // Bounds are measured in the HUD clip's own space and given to the host as stage points, so
    // the two must coincide: the clip has to sit unmoved and unscaled on the stage. A missing
    // button or one with empty bounds gets no key.
    const plat::Rect r = obj->bounds(hudMC.get());
    if (r.empty()) return std::nullopt;
    return plat::Point{r.x + r.w / 2, r.y + r.h / 2};
  };
  const std::pair<const char*, const char*> touches[] = {
      {"Left", "b_left"}, {"Right", "b_right"}, {"Up", "b_go"}, {"Down", "b_stop"}, {"Space", "b_super"}};
  for (const auto& [key, button] : touches)
    if (auto at = centre(button)) host->bindKeyToTouch(key, *at);
  if (auto at = centre("btn_pause")) {
    // The centre is kept so that AimPauseKeys can return the keys here after pointing them
    // elsewhere. If no centre is found, both ids stay -1 and AimPauseKeys passes over them.
    pauseAt_ = *at;
    pauseKeys_ = {host->bindKeyToClick("Escape", *at), host->bindKeyToClick("P", *at)};
  }
}

void HudController::AimPauseKeys(std::optional<plat::Point> at) {
  plat::Host* host = plat::Host::Current();
  if (!host) return;
  for (int id : pauseKeys_)
    if (id >= 0) host->moveKeyBinding(id, at.value_or(pauseAt_));
}

void HudController::SetupMuteButtons() {
  if (!hudMC) return;
  // Parts does not hold the mute buttons, so they are looked up by name at each call, and a
  // missing one is passed over without a log line.
  if (auto sfx = hudMC->find<plat::Clip>("btn_sfxMute")) BasePage_Manger::SetupAnimatedSFXMuteButton(*sfx);
  if (auto music = hudMC->find<plat::Clip>("btn_musicMute"))
    BasePage_Manger::SetupAnimatedMusicMuteButton(*music);
}

void HudController::Hide() {
  if (hudMC) hudMC->visible = false;
}

void HudController::Show() {
  if (hudMC) hudMC->visible = true;
}

void HudController::Update() {
  // Showing the clip here means a Hide lasts only until the next update; it also ends the hiding
  // done by InitForLevel.
  Show();
  UpdateStartLights();
  UpdateEventInfo();
  UpdateRace();
  UpdateMyRoadBlocks();
  UpdateGates();
  UpdateGrudge();
  UpdateOvertake();
  UpdateSpinWarning();
  UpdateLap();
  UpdatePosition();
  UpdateBoostMeter();
  UpdateDrafting();
  UpdateDamageBar();
  UpdateTireBar();
  UpdateRollingStart();
  UpdateClock();
  UpdateSpeed();
}

void HudController::InitForLevel() {
  Hide();
  // Lights this start began have seen only its own update; older ones stop.
  if (!startLightVisible || startLightTimer > 1) {
    startLightVisible = false;
    SetVisible(parts_->lights, false);
  }
  SetVisible(parts_->raceOver, false);
  SetVisible(parts_->lapComplete, false);
  SetVisible(parts_->myRoadBlocks.clip, false);
  helpKeyTimer = static_cast<int32_t>(Defs::fps * 10);
  eventInfoActive = true;
  timedd = 0;
  Main::left1 = Main::right1 = Main::speed1 = Main::up1 = Main::down1 = false;
  PrepareSounds();  // looked up now, not in the tick the lights start
}

void HudController::PrepareSounds() { Audio::GetSoundDefByName(kBeep); }

void HudController::StartStartLights() {
  // The count starts at 0 because the update raises it before use, so the first update shows frame
  // 1. Calling this during a running sequence starts it over.
  startLightTimer = 0;
  startLightVisible = true;
  SetVisible(parts_->lights, true);
}

void HudController::UpdateStartLights() {
  if (!startLightVisible) return;
  ++startLightTimer;
  if (startLightTimer == 1 || startLightTimer == 23 || startLightTimer == 50) Audio::OneShot(kBeep, 0, 1);
  Frame(parts_->lights, startLightTimer);
  // With 60 frames, update 60 shows frame 60 and update 61 ends the sequence. Without the lights
  // clip the total is 0, so the sequence ends on its first update, after one beep.
  const int32_t frames = parts_->lights ? parts_->lights->totalFrames() : 0;
  if (startLightTimer > frames) {
    startLightVisible = false;
    SetVisible(parts_->lights, false);
  }
}

void HudController::UpdateRace() {
  const Parts::Panel& p = parts_->race;
  // Hiding first means that each early return leaves the panel hidden; the other event panels work
  // the same way, so a panel from another type of day does not linger.
  SetVisible(p.clip, false);
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || (day->eventType != LevelItemInfoType::type_RACE &&
               day->eventType != LevelItemInfoType::type_CHAMPIONSHIP_RACE))
    return;
  SetVisible(p.clip, true);
  Write(p.info1, "Target Place:");
  // A result of 0 shows the goal for passing, any other result the goal for gold. The place is
  // lowered by one for GetCardinalString: a pass_place of 3 is handed over as 2.
  Line l;
  if (day->result == 0)
    l << Utils::GetCardinalString(day->pass_place - 1) << " or better";
  else
    l << Utils::GetCardinalString(day->best_place - 1) << " for GOLD";
  Write(p.info3, l);
}

namespace {

// The hitter and slalom panels: the count, the goal it is heading for
// (gold once this race's count reaches the pass goal) and the day's timer.
void CountPanel(const std::shared_ptr<plat::TextField>& info1, const std::shared_ptr<plat::TextField>& info2,
                const std::shared_ptr<plat::TextField>& info3, const LevelItemInfoPart& day, int32_t count) {
  Line l1;
  l1 << "Hit: " << count;
  Write(info1, l1);
  // With pass_count 10, best_count 15 and a result of 0, a count of 9 reads "10 to PASS" and a
  // count of 10 reads "15 for GOLD". A day with another result shows the gold goal from the start.
  Line l2;
  if (day.result == 0 && count < day.pass_count)
    l2 << day.pass_count << " to PASS";
  else
    l2 << day.best_count << " for GOLD";
  Write(info2, l2);
  Line l3;
  l3 << "Timer: " << TimeText(day.levelTimer);
  Write(info3, l3);
}

}  // namespace

void HudController::UpdateMyRoadBlocks() {
  const Parts::Panel& p = parts_->myRoadBlocks;
  SetVisible(p.clip, false);
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || day->eventType != LevelItemInfoType::type_MyRoadBlockS) return;
  SetVisible(p.clip, true);
  CountPanel(p.info1, p.info2, p.info3, *day, GameVars::MyRoadBlockshit);
}

void HudController::UpdateGates() {
  const Parts::Panel& p = parts_->gates;
  SetVisible(p.clip, false);
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || day->eventType != LevelItemInfoType::type_GATES) return;
  SetVisible(p.clip, true);
  CountPanel(p.info1, p.info2, p.info3, *day, GameVars::numGatesSuccess);
}

void HudController::UpdateGrudge() {
  const Parts::Panel& p = parts_->grudge;
  SetVisible(p.clip, false);
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || day->eventType != LevelItemInfoType::type_GRUDGE) return;
  SetVisible(p.clip, true);
  Write(p.info1, "Spin off in");
  // The goals are held in seconds while TimeText wants ticks, hence the factor: at 30 ticks a
  // second a pass_time of 45 becomes 1350. The levelTimer below is passed on unscaled.
  const int32_t fps = static_cast<int32_t>(Defs::fps);
  Line l2;
  if (day->result == 0)
    l2 << TimeText(day->pass_time * fps) << " to PASS";
  else
    l2 << TimeText(day->best_time * fps) << " for GOLD";
  Write(p.info2, l2);
  Line l3;
  l3 << "Timer: " << TimeText(day->levelTimer);
  Write(p.info3, l3);
}

void HudController::UpdateOvertake() {
  const Parts::Panel& p = parts_->overtake;
  SetVisible(p.clip, false);
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || day->eventType != LevelItemInfoType::type_OVERTAKE) return;
  SetVisible(p.clip, true);
  Line l1;
  l1 << "Time: " << TimeText(day->levelTimer);
  Write(p.info1, l1);
  Line l2;
  l2 << "Overtake in : " << TimeText(day->overtakeTimer);
  Write(p.info2, l2);
  // Here the day's result alone picks the goal, so the line does not change to gold during a race
  // as the count panels do; with a result of 0 and a pass_count of 5, six cars read "PASS: 6 / 5".
  Line l3;
  if (day->result == 0)
    l3 << "PASS: " << GameVars::cars_overtaken << " / " << day->pass_count;
  else
    l3 << "GOLD: " << GameVars::cars_overtaken << " / " << day->best_count;
  Write(p.info3, l3);
}

void HudController::UpdateSpinWarning() {
  if (const GameObj* car = Game::goPlayer) SetVisible(parts_->spinwarning, car->spinWarning);
}

void HudController::UpdateLap() {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  // Having no current day counts as a day with laps, so the holder is shown then too;
  // UpdatePosition follows the same rule.
  if (day && !day->HudShowLaps()) {
    SetVisible(parts_->lapholder, false);
    return;
  }
  SetVisible(parts_->lapholder, true);
  const GameObj* car = Game::goPlayer;
  if (!car) return;
  // The lower limit is applied last, so the readout is at least 1 even when numLaps is 0. A
  // currentLap of 4 in a race of 3 laps reads "3/3".
  const int32_t lap = car->currentLap == -1 ? 1 : std::max(1, std::min(car->currentLap, GameVars::numLaps));
  Line l;
  l << lap << "/" << GameVars::numLaps;
  Write(parts_->lap, l);
}

void HudController::UpdatePosition() {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (day && !day->HudShowLaps()) {
    SetVisible(parts_->position, false);
    return;
  }
  SetVisible(parts_->position, true);
  // The field size is written before the car check, so it stays current even without a player car.
  Line cars;
  cars << "/" << static_cast<int32_t>(Game_Torvane::racerList.size());
  Write(parts_->numCarsText, cars);
  const GameObj* car = Game::goPlayer;
  if (!car) return;
  // racePosition counts from 0: the leader's 0 reads "01" and 11 reads "12". The zero is added for
  // places 1 to 9 only.
  const int32_t place = car->racePosition + 1;
  Line l;
  if (place >= 1 && place <= 9) l << "0";
  l << place;
  Write(parts_->pos, l);
}

int32_t HudController::BoostMeterFrame(double charge) const {
  const int32_t frames = parts_->turbometer ? parts_->turbometer->totalFrames() : 1;
  // The finite check has to come before the clamp, since clamp would let a NaN through and casting
  // that to an integer is undefined. With 21 frames, a charge of 0.5 gives 1 + 20 * 0.5, frame 11;
  // the last frame needs a full 1.0.
  const double c = std::isfinite(charge) ? std::clamp(charge, 0.0, 1.0) : 0.0;
  return static_cast<int32_t>(std::floor(1 + (frames - 1) * c));
}

void HudController::UpdateBoostMeter() {
  if (const GameObj* car = Game::goPlayer) {
    SetVisible(parts_->turbometer, true);
    Frame(parts_->turbometer, BoostMeterFrame(car->turboChargeLevel));
  }
  // This follows the meter's redraw because the empty test below reads the meter's frame. The
  // accelerate flag is set even on the update that ends the boost, and it stays set afterwards.
  if (Main::speed1) {
    Main::up1 = true;
    Frame(parts_->bGo, 2);
    Frame(parts_->bStop, 1);
  }
  // Empty means frame 1, not a charge of exactly 0: with 21 frames any charge under 0.05 ends the
  // boost. Without a meter clip the boost is cleared on the update that sees it.
  const bool empty = !parts_->turbometer || parts_->turbometer->currentFrame() == 1;
  if (empty && Main::speed1) {
    Main::speed1 = false;
    Frame(parts_->bSuper, 1);
  }
}

void HudController::UpdateDrafting() {
  if (const GameObj* car = Game::goPlayer) SetVisible(parts_->drafting, car->isDrafting);
}

void HudController::UpdateDamageBar() {
  // Health is taken on a 0 to 1 range and becomes the bar's horizontal scale. UpdateTireBar does
  // the same with tyreHealth.
  if (const GameObj* car = Game::goPlayer)
    if (parts_->damageBar) parts_->damageBar->scaleX = Utils::ScaleTo(0, 1, 0, 1, car->health);
}

void HudController::UpdateTireBar() {
  if (const GameObj* car = Game::goPlayer)
    if (parts_->tyreBar) parts_->tyreBar->scaleX = Utils::ScaleTo(0, 1, 0, 1, car->tyreHealth);
}

void HudController::UpdateRollingStart() {
  // The early return leaves timedd alone, so the grudge instructions get their full time after a
  // rolling start. They show while timedd goes from 0 to 100, which is 101 updates.
  if (GameVars::IsDoingRollingStart()) {
    SetVisible(parts_->rollingStart, true);
    SetVisible(parts_->ins1, false);
    return;
  }
  SetVisible(parts_->rollingStart, false);
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (day && day->eventType == LevelItemInfoType::type_GRUDGE && timedd <= 100) {
    SetVisible(parts_->ins1, true);
    ++timedd;
  } else {
    SetVisible(parts_->ins1, false);
  }
}

// The start line's race clock: it stands at 0 through a rolling start and
// reads the finish time the result page shows when the car crosses the line.
void HudController::UpdateClock() {
  // Called for the static strings it sets, not for its result. The event panels set the same
  // strings through TimeText, so the three writes must come straight after this call.
  Utils::CounterToMinutesSecondsMilisecondsString(GameVars::raceTotalTimer);
  Write(parts_->time, Utils::minutesString);
  Write(parts_->time2, Utils::secondsString);
  Write(parts_->time3, Utils::miliString);
}

void HudController::UpdateSpeed() {
  const GameObj* car = Game::goPlayer;
  if (!car) return;
  // Rounded to hundredths before the split, so .995 and up carries into
  // the units; the readout has no sign, so reversing reads as its size.
  const double s = std::fabs((car->zvel + car->turboVel) * 24);
  const int64_t hundredths = std::isfinite(s) ? static_cast<int64_t>(std::floor(s * 100 + 0.5)) : 0;
  const int64_t n = hundredths / 100, h = hundredths % 100;
  const std::shared_ptr<plat::TextField>* digits[] = {&parts_->speedoA, &parts_->speedoB, &parts_->speedoC,
                                                      &parts_->speedo1A, &parts_->speedo1B};
  const int64_t values[] = {(n / 100) % 10, (n / 10) % 10, n % 10, (h / 10) % 10, h % 10};
  for (int i = 0; i < 5; ++i) {
    Line l;
    l << values[i];
    Write(*digits[i], l);
  }
}

void HudController::ButtonPausePressed(plat::Event&) {
  // The pause keys click this same button, so the check also covers a key pressed while the
  // overlay is up.
  if (!PauseMenu::IsPaused()) PauseMenu::Pause(1);
}

}  // namespace torvane
