// GameObj: the effects: debris, explosion puffs and the big blast, wreck
// smoke, on-road pop-ups, and the dust and snowflake no path makes. Each
// moves, animates and removes itself; none is hit. Nothing allocates.
#include <algorithm>

#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "road/RoadDrawSeg.h"
#include "road/RoadObj.h"
#include "road/RoadPhysicalSurface.h"
#include "road/RoadRender.h"

namespace torvane {

namespace {

constexpr double kDebrisFarthest = 1000;  // projected depth from which debris is not drawn
constexpr double kPopupTicks = 50;

}  // namespace

void GameObj::PrepareEffectClips() {
  for (const char* name :
       {"debris", "explosion", "fx_smoke", "Popup_Cash1", "Popup_Cash2", "Popup_Overtaken"})
    GraphicObjects::GetDisplayObjByName(name);
}

// The caller must have placed the object first: xpos and zpos are only scattered around their
// present values, while ypos is set outright.
void GameObj::InitDebris(double xspeed, double zspeed) {
  is3DObject = true;
  useLapForRender = true;
  updateFunction = [this] { UpdateDebris(); };
  renderFunction = [this](RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) { RenderDebris(ro, ds, rr); };
  state = 0;
  dobj = GraphicObjects::GetDisplayObjByName("debris");
  // A missing or empty clip counts as one frame, so the random range below stays valid and picks
  // frame 0.
  const int32_t frames = dobj ? dobj->GetNumFrames() : 1;
  frame = Utils::RandBetweenInt(0, std::max(frames, 1) - 1);
  scale = Utils::RandBetweenFloat(0.5, 1);
  xpos += Utils::RandBetweenFloat(-20, 20);
  zpos += Utils::RandBetweenFloat(-1, 1);
  // Up is negative, so the piece starts 30 to 50 above the road and is thrown further upward.
  ypos = -Utils::RandBetweenFloat(30, 50);
  yvel = -Utils::RandBetweenFloat(5, 15);
  xvel = xspeed;
  zvel = zspeed;
  xflip = Utils::RandBool();
  alpha = 1;
  // From alpha 1 this gives a life of about 10 to 20 ticks.
  alphaVel = -Utils::RandBetweenFloat(0.05, 0.1);
}

void GameObj::UpdateDebris() {
  xvel *= 0.99;
  zvel = std::max(zvel - 0.01, 0.0);
  xpos += xvel;
  // Gravity adds 1 to yvel each tick; the clamp below holds the piece at road level once it lands,
  // while it goes on sliding along x and z.
  yvel += 1;
  ypos = std::min(ypos + yvel, 0.0);
  zpos += zvel;
  // RenderDebris draws with carCT, so alpha here serves as the countdown to removal.
  alpha += alphaVel;
  if (alpha <= 0) RemoveObject();
}

void GameObj::RenderDebris(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) {
  if (!visible || !rr.bd || ro.zpos >= kDebrisFarthest) return;
  rr.RenderBlockColorTransform(ds, ro.zpos, dobj, static_cast<int32_t>(frame), ro.xpos, ro.ypos, 0,
                               ro.scale * scale, xflip, &carCT);
}

void GameObj::InitCarExplosion() {
  is3DObject = true;
  dobj = GraphicObjects::GetDisplayObjByName("explosion");
  frame = 0;
  // Differing play rates keep puffs started together from animating in step.
  frameVel = Utils::RandBetweenFloat(0.5, 1);
  scale = Utils::RandBetweenFloat(1, 2);
  xpos += Utils::RandBetweenFloat(-10, 10);
  ypos = -100;
  updateFunction = [this] { UpdateCarExplosion(); };
}

// Unlike the puffs, the blast stays exactly where it was placed, at fixed size and rate; both
// share one update and go when the clip has played.
void GameObj::InitBigCarExplosion() {
  is3DObject = true;
  dobj = GraphicObjects::GetDisplayObjByName("explosion");
  frame = 0;
  frameVel = 1;
  scale = 1;
  updateFunction = [this] { UpdateCarExplosion(); };
}

void GameObj::UpdateCarExplosion() {
  if (PlayAnimation()) RemoveObject();
}

void GameObj::InitWreckSmoke() {
  is3DObject = true;
  useLapForRender = false;
  dobj = GraphicObjects::GetDisplayObjByName("fx_smoke");
  frame = 0;
  frameVel = Utils::RandBetweenFloat(0.6, 1);
  scale = Utils::RandBetweenFloat(1, 2);
  xvel = Utils::RandBetweenFloat(-1, 1);
  yvel = Utils::RandBetweenFloat(-6, -3);
  xpos += Utils::RandBetweenFloat(-50, 50);
  ypos -= Utils::RandBetweenFloat(30, 50);
  // Moves the smoke slightly back along the road, off the exact depth it was spawned at.
  zpos -= 0.1;
  updateFunction = [this] { UpdateWreckSmoke(); };
}

void GameObj::UpdateWreckSmoke() {
  if (PlayAnimation()) {
    RemoveObject();
    // Leaves at once, so a removed object is not moved any more.
    return;
  }
  // Smoke gains upward speed each tick, the reverse of debris: a start of -3 moves it by -4, then
  // -5.
  yvel -= 1;
  ypos += yvel;
  xpos += xvel;
}

// Keeps the xpos and zpos it was spawned with and replaces the height.
void GameObj::InitOnRoadPopup(std::string_view clipName, double speed) {
  renderFunction = [this](RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) { Render3DObject(ro, ds, rr); };
  is3DObject = true;
  useLapForRender = true;
  ypos = -50;
  yvel = 0;
  scale = 0.5;
  timer = kPopupTicks;
  zvel = speed;
  dobj = GraphicObjects::GetDisplayObjByName(clipName);
  frame = 0;
  updateFunction = [this] { UpdateOnRoadPopup(); };
}

void GameObj::UpdateOnRoadPopup() {
  zpos += zvel;
  // Moves before yvel changes, so the first tick brings no rise; after 10 ticks the pop-up has
  // climbed 9 units.
  ypos += yvel;
  yvel -= 0.2;
  timer -= 1;
  // Has no floor: a pop-up started at speed 3 stops advancing after about 30 ticks and then drifts
  // back.
  zvel -= 0.1;
  // The timer starts at 50 and must fall below 0, so removal comes on the 51st update. The scale
  // reaches full size at about the 25th.
  if (timer < 0) RemoveObject();
  scale = std::min(scale + 0.02, 1.0);
}

void GameObj::InitDust() {
  is3DObject = true;
  useLapForRender = true;
  // The surface is looked up from xpos and zpos, so the object must be placed before this call.
  // Without a surface, or with no dust named for it, no clip is set.
  const RoadPhysicalSurface* surface = GetRoadPhysicalSurface(zpos);
  dobj = surface && !surface->dust.empty() ? GraphicObjects::GetDisplayObjByName(surface->dust) : nullptr;
  frame = 0;
  frameVel = Utils::RandBetweenFloat(0.5, 1);
  scale = Utils::RandBetweenFloat(0.5, 1);
  alpha = 1;
  alphaVel = -Utils::RandBetweenFloat(0.03, 0.06);
  // UpdateDust writes the fade only into a transform that exists, so one is created here.
  colorTransform = plat::ColorTransform{};
  updateFunction = [this] { UpdateDust(); };
}

void GameObj::UpdateDust() {
  alpha += alphaVel;
  if (colorTransform) colorTransform->aMul = std::max(alpha, 0.0);
  // PlayAnimation stands first so that it advances the clip every tick; the dust goes when the
  // clip or the fade ends, whichever is sooner. The fade alone takes about 17 to 34 ticks.
  if (PlayAnimation() || alpha <= 0) RemoveObject();
}

void GameObj::InitSnowFlake() {
  is3DObject = true;
  useLapForRender = true;
  dobj = GraphicObjects::GetDisplayObjByName("fx_snowflake");
  frame = 0;
  frameVel = 1;
  // Starts 100 to 2000 above the road: from 2000 at speed 20 the fall takes 100 ticks, from 100 at
  // speed 40 just 3, unless the clip ends first.
  ypos = -Utils::RandBetweenFloat(100, 2000);
  yvel = Utils::RandBetweenFloat(20, 40);
  updateFunction = [this] { UpdateSnowFlake(); };
}

void GameObj::UpdateSnowFlake() {
  ypos += yvel;
  if (PlayAnimation() || ypos >= 0) RemoveObject();
}

}  // namespace torvane
