// The ghost car of a time-trial day: it replays the player's recorded run
// sample by sample, drawn as the player's car, untinted, with no collision.
#include <algorithm>

#include "career/AI_EnemyWork.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "road/RoadDrawSeg.h"
#include "road/RoadObj.h"
#include "road/RoadRender.h"

namespace torvane {

void GameObj::InitAI_EnemyPlayer() {
  playerRecording = Game::goPlayer ? Game::goPlayer->playerRecording : nullptr;
  is3DObject = true;
  renderFunction = [this](RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) { RenderPlayer(ro, ds, rr); };
  updateFunction = [this] { UpdateAI_EnemyPlayer(); };
  timer = 0;
  racer_braking = false;
  racer_isTurboing = false;
  carType = 0;
  SetupCarFrames();
  carCT = plat::ColorTransform{};
}

void GameObj::UpdateAI_EnemyPlayer() {
  const AI_EnemyItem* item = playerRecording ? playerRecording->GetItem(Utils::ClampToInt(timer)) : nullptr;
  if (!item) return;  // waits for the sample to be recorded
  xpos = item->xpos;
  ypos = item->ypos;
  zpos = item->zpos;
  frame = item->frame;
  xflip = item->xflip;
  timer += 1;
}

void GameObj::RenderAI_EnemyPlayer(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) {
  if (!visible || !rr.bd) return;
  if (road_preRenderCallback) road_preRenderCallback(ro, ds);
  double y = ro.ypos;
  if (IsOffEdge(zpos)) y += Utils::RandBetweenFloat(0, std::clamp(zvel, 0.0, 10.0));
  const plat::ColorTransform* ct = colorTransform ? &*colorTransform : nullptr;
  const int32_t f = static_cast<int32_t>(frame);
  const double s = ro.scale * scale;
  rr.RenderBlockColorTransform(ds, ro.zpos, car_dobj_layer0, f, ro.xpos, y, 0, s, xflip, ct);
  rr.RenderBlockColorTransform(ds, ro.zpos, car_dobj_layer_color, f, ro.xpos, y, 0, s, xflip, &carCT);
}

}  // namespace torvane
