// GameObj: sprite animation and the generic behaviours a definition can
// name. Frame counts come from the sprites; a missing sprite counts as one
// frame, so nothing here reads outside a sprite.
#include <cmath>
#include <string>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "items/EdLine.h"
#include "objects/GameObj.h"
#include "platform/gfx/Bitmap.h"
#include "road/Level.h"
#include "road/Levels.h"

namespace torvane {

namespace {

int32_t FrameCount(const DisplayObj* d) { return d ? d->GetNumFrames() : 0; }

// An empty or missing sprite gives 0, so clamping to the last frame leaves the frame at 0 instead
// of -1.
int32_t LastFrame(const DisplayObj* d) { return FrameCount(d) > 0 ? FrameCount(d) - 1 : 0; }

int32_t LabelFrame(const DisplayObj* d, std::string_view label) {
  return d ? d->GetFrameIndexLabel(label) : 0;
}

bool HasLabel(const DisplayObj* d, std::string_view label) { return d && d->DoesFrameIndexLabelExist(label); }

// Line lineIndex of the current track, or none.
EdLine* TrackLine(int32_t index) {
  // The result points into the level's own list, so callers look it up afresh on each use and do
  // not store it.
  Level* level = Levels::GetCurrent();
  if (!level || index < 0 || index >= static_cast<int32_t>(level->lines.size())) return nullptr;
  return &level->lines[static_cast<size_t>(index)];
}

// counter += step, wrapped once into 0..n; 0 with no frames.
void CycleCounter(double& counter, double step, int32_t n) {
  // Keeps the fraction when wrapping: with 8 frames, 7.5 plus 1 becomes 0.5, and 0.5 minus 1
  // becomes 7.5. A single wrap is enough as long as the step is no larger than n.
  counter += step;
  if (n <= 0) {
    counter = 0;
  } else if (counter >= n) {
    counter -= n;
  } else if (counter < 0) {
    counter += n;
  }
}

plat::Point LinePoint(EdLine& line, double t, bool loop, bool spline) {
  if (loop && !spline) return line.GetInterpolatedPoint1(t, true);
  return line.GetInterpolatedPoint(t, loop, spline);
}

}  // namespace

// Returns true when a step would leave the sprite at either end, not on reaching the end frame:
// with four frames at velocity 1 it shows 1, 2 and 3 and reports the end on the fourth call. It
// goes on reporting on later calls while the velocity stays the same.
bool GameObj::PlayAnimation() {
  frame += frameVel;
  const int32_t last = LastFrame(dobj);
  if (frame > last) {
    frame = last;
    return true;
  }
  if (frame < 0) {
    frame = 0;
    return true;
  }
  return false;
}

void GameObj::CycleAnimation() { CycleCounter(frame, frameVel, FrameCount(dobj)); }

// Works on minFrame to maxFrame, so SetAnimRange or SetAnim has to set them first. True marks a
// wrap or a turn, and the animation goes on either way.
bool GameObj::CycleAnimationEx() {
  frame += frameVel;
  if (animBouncing) {
    if (frame > maxFrame || frame < minFrame) {
      // The frame is put back on the limit before the velocity flips, so the next step moves into
      // the range.
      frame = frame > maxFrame ? maxFrame : minFrame;
      frameVel = -frameVel;
      return true;
    }
    return false;
  }
  if (frame > maxFrame) {
    // The wrap is by the distance between the limits: in the range 10 to 14, a step to 15 lands on
    // 11, with the end frame taking the place of the start frame.
    frame -= maxFrame - minFrame;
    return true;
  }
  if (frame < minFrame) {
    frame += maxFrame - minFrame;
    return true;
  }
  return false;
}

// The one-shot counterpart of CycleAnimationEx: it holds the limit it ran into and returns true,
// which the list and switch animations use as their cue to move on.
bool GameObj::PlayAnimationEx() {
  frame += frameVel;
  if (frame > maxFrame) {
    frame = maxFrame;
    return true;
  }
  if (frame < minFrame) {
    frame = minFrame;
    return true;
  }
  return false;
}

void GameObj::CycleAnimation1() { CycleCounter(frame1, frameVel1, FrameCount(dobj1)); }

bool GameObj::PlayAnimation1() {
  frame1 += frameVel1;
  const int32_t last = LastFrame(dobj1);
  // Reports on reaching the last frame, one whole step sooner than PlayAnimation does. With no
  // sprite, the last frame is 0 and a frame1 of 0 or more ends at once.
  if (frame1 >= last) {
    frame1 = last;
    return true;
  }
  return false;
}

// The labels are looked up on dobj, so the sprite must be set before this is called. Without
// restart the current frame is kept and only pulled into the new range.
void GameObj::SetAnimRange(std::string_view startLabel, std::string_view endLabel, bool restart,
                           bool bouncing) {
  animBouncing = bouncing;
  minFrame = LabelFrame(dobj, startLabel);
  maxFrame = LabelFrame(dobj, endLabel);
  if (restart) {
    frame = minFrame;
    return;
  }
  if (frame < minFrame) frame = minFrame;
  if (frame > maxFrame) frame = maxFrame;
}

// A label "walk" plays from "walk" to "walk_end".
void GameObj::SetAnimRangeSingle(std::string_view label, bool restart, bool bouncing) {
  std::string end(label);
  end += "_end";
  SetAnimRange(label, end, restart, bouncing);
}

void GameObj::SetAnim(std::string_view clipName, bool restart, bool bouncing) {
  dobj = GraphicObjects::GetDisplayObjByName(clipName);
  animBouncing = bouncing;
  minFrame = 0;
  // Must follow the change of dobj, as the range covers the whole of the new sprite.
  maxFrame = LastFrame(dobj);
  if (restart) {
    frame = 0;
    return;
  }
  if (frame < minFrame) frame = minFrame;
  if (frame > maxFrame) frame = maxFrame;
}

void GameObj::GameObj_InitCycleAnim() {
  frameVel = 1;
  updateFunction = [this] { GameObj_UpdateCycleAnim(); };
}

void GameObj::GameObj_UpdateCycleAnim() { CycleAnimation(); }

void GameObj::GameObj_UpdateCycleAnimEx() { CycleAnimationEx(); }

void GameObj::GameObj_UpdatePlayAnimEx() { CycleAnimationEx(); }

void GameObj::GameObj_InitInvisible() { visible = false; }

void GameObj::InitSortByY() { sortByY = true; }

void GameObj::Init_SimpleRotator() {
  // Fills the shared parameter lists that GetParamNumber reads next, so nothing may parse other
  // text in between.
  Utils::GetParams(initParams);
  const double degrees = Utils::GetParamNumber("rotation_speed", 0);
  // A NaN or infinite speed would spoil dir for good, since each tick adds to the last value; such
  // a speed counts as no turn.
  rotVel = std::isfinite(degrees) ? Utils::DegToRad(degrees) : 0;
  updateFunction = [this] { Update_SimpleRotator(); };
}

void GameObj::Update_SimpleRotator() { dir = Utils::NormalizeRot(dir + rotVel); }

namespace {

// Entry `index` of the animation list: its range base name and frame
// velocity. The list is parsed again each time; it changes only when an
// animation ends.
bool AnimListEntry(const std::string& text, int32_t index, std::string& name, double& vel) {
  Utils::GetParams(text);
  if (index < 0 || index >= static_cast<int32_t>(Utils::paramNames.size())) return false;
  // Copied out because the lists are shared and the next GetParams call refills them.
  name = Utils::paramNames[static_cast<size_t>(index)];
  const auto& value = Utils::paramValues[static_cast<size_t>(index)];
  // An entry without a value gets velocity 0. Its frame then never leaves the range, so the list
  // stays on that entry.
  vel = value ? Utils::TextToNumber(std::string_view(*value)) : 0;
  if (!std::isfinite(vel)) vel = 0;
  return true;
}

}  // namespace

void GameObj::Init_PlayAnimList() {
  Utils::GetParams(initFunctionVarString);
  numAnims = static_cast<int32_t>(Utils::paramNames.size());
  currentAnim = 0;
  std::string anim;
  double vel = 0;
  if (AnimListEntry(initFunctionVarString, currentAnim, anim, vel)) {
    frameVel = vel;
    // An entry named "walk" with the value 0.5 plays from "walk_start" to "walk_end" at half a
    // frame a tick.
    SetAnimRange(anim + "_start", anim + "_end", true);
  }
  updateFunction = [this] { Update_PlayAnimList(); };
}

void GameObj::Update_PlayAnimList() {
  // The frame advances even when the list is empty; the count test then keeps the modulo below
  // from dividing by zero.
  if (!PlayAnimationEx() || numAnims <= 0) return;
  currentAnim = (currentAnim + 1) % numAnims;
  std::string anim;
  double vel = 0;
  if (!AnimListEntry(initFunctionVarString, currentAnim, anim, vel)) return;
  frameVel = vel;
  SetAnimRange(anim + "_start", anim + "_end", true);
}

// The state doubles as the row of the table: 0 idles off, 1 switches on, 2 idles on and 3 switches
// off.
void GameObj::Set_SwitchedAnim(int32_t newState) {
  static constexpr std::string_view ranges[4][2] = {{"idle_off_start", "idle_off_end"},
                                                    {"off_on_start", "off_on_end"},
                                                    {"idle_on_start", "idle_on_end"},
                                                    {"on_off_start", "on_off_end"}};
  // Stored before the range check, so a state outside 0 to 3 is kept but leaves the frames alone,
  // and Update_SwitchedAnim does nothing for it.
  state = newState;
  if (newState < 0 || newState > 3) return;
  SetAnimRange(ranges[newState][0], ranges[newState][1], true);
}

void GameObj::Update_SwitchedAnim() {
  switch (state) {
    case 0:
    case 2:
      CycleAnimationEx();
      break;
    case 1:
      if (PlayAnimationEx()) Set_SwitchedAnim(2);
      break;
    case 3:
      if (PlayAnimationEx()) Set_SwitchedAnim(0);
      break;
    default:
      break;
  }
}

// Acts only in the two idle states, so a switch during a transition is ignored. A sprite without
// the transition's start label goes straight to the other idle state.
void GameObj::SwitchFunction_SwitchedAnim() {
  if (state == 0) {
    Set_SwitchedAnim(HasLabel(dobj, "off_on_start") ? 1 : 2);
  } else if (state == 2) {
    Set_SwitchedAnim(HasLabel(dobj, "on_off_start") ? 3 : 0);
  }
}

plat::Point GameObj::UpdateLine(double step) {
  EdLine* line = TrackLine(lineIndex);
  // With no such line the answer is the origin, and lineLinearPos does not advance.
  if (!line) return {0, 0};
  lineLinearPos += step;
  if (lineLoop) {
    // Taking off the floor wraps both ways and for steps of any length: 1.25 becomes 0.25 and
    // -0.25 becomes 0.75.
    lineLinearPos -= std::floor(lineLinearPos);
  } else {
    lineLinearPos = Utils::LimitNumber(0, 1, lineLinearPos);
  }
  return LinePoint(*line, lineLinearPos, lineLoop, lineSpline);
}

double GameObj::GetLineAngle() const {
  EdLine* line = TrackLine(lineIndex);
  if (!line) return 0;
  const double t = lineLinearPos;
  // The direction is taken between two points 0.01 apart, looking ahead in the first half and back
  // in the second, so both stay within 0 to 1; at the end of the line they are 0.99 and 1.
  const double t0 = t < 0.5 ? t : t - 0.01;
  const double t1 = t < 0.5 ? t + 0.01 : t;
  const plat::Point a = LinePoint(*line, t0, lineLoop, lineSpline);
  const plat::Point b = LinePoint(*line, t1, lineLoop, lineSpline);
  return GetDirBetween(a.x, a.y, b.x, b.y);
}

void GameObj::UpdateObj_Path() {
  // State 0 means standing still, yet the zero step still places the object on its line.
  const plat::Point p = UpdateLine(state == 0 ? 0 : lineSpeed);
  xpos = p.x;
  ypos = p.y;
  if (!lineLoop && lineLinearPos >= 1) {
    state = 0;
    // xpos and ypos keep the end point for this tick; the next call, with a step of 0, puts the
    // object at the start. The angle below already uses the reset position.
    if (lineResetAtEnd) lineLinearPos = 0;
  }
  if (lineRotateToPath) dir = GetLineAngle();
}

void GameObj::InitInvisibleTimer() { invisibleTimer = invisibleTimerMax = 0; }

void GameObj::SetInvisibleTimer(int32_t ticks) { invisibleTimer = invisibleTimerMax = ticks; }

void GameObj::RenderInvisibleBar(double offsetX, double offsetY) {
  if (!bd || invisibleTimer == 0) return;
  const int x = static_cast<int>(xpos + offsetX - 15);
  const int y = static_cast<int>(ypos + offsetY);
  bd->fillRect({x, y, 30, 5}, 0xFF000000);
  // With 45 of 90 ticks left, half of the 30-pixel bar is red. The zero test covers a maximum that
  // was never set.
  const double share = invisibleTimerMax != 0 ? static_cast<double>(invisibleTimer) / invisibleTimerMax : 0;
  bd->fillRect({x, y, static_cast<int>(30 * share), 5}, 0xFFFF0000);
}

}  // namespace torvane
