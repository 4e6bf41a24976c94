// GameObj: the least computer-driven car: it keeps its speed and lane,
// spins when shoved and drives on.
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "objects/GameObj.h"

namespace torvane {

// Uses only the racer's index, which picks its body and its colour.
void GameObj::InitAIRacer(int32_t index, int32_t, int32_t) {
  // Stand-in: no skill, lanes, rubber band or pit stops.
  name = "airacer";
  racerID = index;
  isRacer = true;
  is3DObject = true;
  useLapForRender = true;
  colFlag_isPlayer = false;
  health = maxHealth = 1;
  tyreHealth = maxTyreHealth = 1;
  hasBeenHitByPlayer = false;
  beenOvertaken = beenLapped = false;
  carUseSpinFrames = false;
  spinForceAngle = 0;
  dir = 0;
  state = carState_Driving;
  scale = 1;
  carType = index % 4;
  collisionData.clear();
  collisionData.emplace_back().rect = {-40, -50, 80, 50};
  SetupCarFrames();
  const auto rgb = GameVars::GetColorRGBArrayByIndex(index + 1);
  carCT = plat::ColorTransform{};
  // Turns a colour into offsets: a channel of 255 gives 0 and is left alone, 200 gives -55 and 0
  // gives -255, so white parts take on the colour itself.
  carCT.rOff = rgb[0] - 255;
  carCT.gOff = rgb[1] - 255;
  carCT.bOff = rgb[2] - 255;
  // The speed at the time of this call becomes the cruising speed; a zvel set later is eased back
  // to it.
  tozvel = zvel;
  Game_Torvane::AddToRacerList(this);
  onHitFunction = [this](GameObj& other) { OnHitAIRacer(other); };
  updateFunction = [this] { UpdateAIRacer(); };
  renderFunction = [this](RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) { RenderPlayer(ro, ds, rr); };
  road_preRenderCallback = [this](RoadObj& ro, RoadDrawSeg& ds) { AIRacer_PreRenderCallback(ro, ds); };
  oldzpos = zpos;
  CheckLap();
}

void GameObj::UpdateAIRacer() {
  oldzpos = zpos;
  if (state == carState_Spin) {
    UpdatePlayerSpin();
    // Floored at 0, and reaching 0 is what ends the spin and lets the car drive on.
    zvel = zvel > 0.3 ? zvel - 0.3 : 0;
    if (zvel <= 0) {
      state = carState_Driving;
      carUseSpinFrames = false;
    }
  } else {
    // Closes a twentieth of the gap each tick without overshooting: from 0 towards 10 it goes to
    // 0.5, then 0.975.
    zvel += (tozvel - zvel) * 0.05;
  }
  zpos += zvel;
  UpdatePlayerCollideForces();
  CheckLap();
}

}  // namespace torvane
