// GameObj: the hitter targets, six kinds on the breakable's init. The first
// hit by any car tops up the player's turbo, counts for the day and in the
// statistics, plays the kind's sound and sets off its reaction; after that
// the target reacts no more. A hit and every update allocate nothing.
#include <algorithm>

#include "career/GameVars.h"
#include "frame/DisplayObj.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Road.h"

namespace torvane {

namespace {

constexpr double kTurboPerHit = 0.334;
constexpr double kBlockSpeedKept = 0.9;  // a kind-0 block takes 0.1 of the car's speed
constexpr double kSlide = 0.95;          // a sliding target keeps this share of its speed a tick
constexpr double kGravity = 3;           // added to yvel a tick (negative is up)
constexpr double kShrink = 0.1;          // scale lost a tick by a landed drum
constexpr int32_t kPieces = 3;

enum TargetState : int32_t {
  kWaiting = 0,
  kSliding = 10,
  kStopped = 20,
  kVanishing = 30,
  kBurst = 40,
  kLeaping = 50,
  kShrinking = 51,
};

void Slide(GameObj& go) {
  go.zpos += go.zvel;
  go.zvel *= kSlide;
}

// Two slide steps and the fall; true on the tick it lands.
bool Fly(GameObj& go) {
  Slide(go);
  Slide(go);
  go.ypos += go.yvel;
  go.yvel += kGravity;
  if (go.ypos <= 0) return false;
  go.ypos = 0;
  return true;
}

// Each kind's hit sounds and statistic, by its number.
struct TargetKind {
  const char* sounds;
  const char* stat;
};
constexpr TargetKind kKinds[] = {
    {"sound_keng_1,sound_keng_2,sound_keng_3", "Total MyRoadBlocks Hit"},
    {"sound_teng1", "Total roadsign Hit"},
    {"sound_heart", "Total myloves Hit"},
    {"sound_fang1,sound_fang2,sound_fang3", "Total roadblockss Hit"},
    {"sound_oil_got", "Total superoils Hit"},
    {"sound_bang1,sound_bang2", "Total Pies Hit"},
};

void SetKind(GameObj& go, int32_t type) {
  go.hitPlayerSound = kKinds[type].sounds;
  go.hitPlayerStatName = kKinds[type].stat;
  go.type = type;
}

}  // namespace

void GameObj::InitRoadObject_MyRoadBlock() {
  InitRoadObject_Breakable();
  onHitFunction = [this](GameObj& car) { HitRoadObject_MyRoadBlock(car); };
  updateFunction = [this] { UpdateRoadObject_MyRoadBlock(); };
  SetKind(*this, 0);
}

void GameObj::InitRoadObject_MyRoadBlock_roadsign() {
  InitRoadObject_MyRoadBlock();
  SetKind(*this, 1);
  xvel = Utils::RandBetweenFloat(10, 20);
  if (Utils::RandBetweenInt(0, 1) == 1) xvel = -xvel;
  renderFunction = [this](RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) { Render3DObject(ro, ds, rr); };
}

void GameObj::InitRoadObject_MyRoadBlock_mylove() {
  InitRoadObject_MyRoadBlock();
  SetKind(*this, 2);
}

void GameObj::InitRoadObject_MyRoadBlock_roadblocks() {
  InitRoadObject_MyRoadBlock();
  SetKind(*this, 3);
}

void GameObj::InitRoadObject_MyRoadBlock_superoil() {
  InitRoadObject_MyRoadBlock();
  SetKind(*this, 4);
}

void GameObj::InitRoadObject_MyRoadBlock_Pie() {
  InitRoadObject_MyRoadBlock();
  SetKind(*this, 5);
}

void GameObj::HitRoadObject_MyRoadBlock(GameObj& car) {
  if (state != kWaiting) return;
  if (Game::goPlayer) Game::goPlayer->AddToTurbo(kTurboPerHit);
  ++GameVars::MyRoadBlockshit;
  DoHitStats();
  DoHitSound();
  // Cleared last of all that touches the slot: the call runs inside it.
  onHitFunction = nullptr;
  switch (type) {
    case 0:
      state = kSliding;
      zvel = car.zvel;
      zpos = car.zpos;
      car.zvel *= kBlockSpeedKept;
      frame = 1;
      break;
    case 1:
      state = kStopped;
      frame = 1;
      break;
    case 2:
      state = kVanishing;
      frame = 0;
      zpos = car.zpos;
      break;
    case 3:
      state = kBurst;
      frame = 1;
      for (int32_t piece = 0; piece < kPieces; ++piece) {
        GameObj* bit = GameObjects::AddObj(xpos, ypos, zpos);
        if (!bit) continue;  // a full pool: that piece is not made
        bit->InitRoadObject_MyRoadBlock_roadblocksBit(piece);
        bit->zvel = car.zvel + Utils::RandBetweenFloat(1, 3);
        bit->zpos = car.zpos;
        bit->yvel = Utils::RandBetweenFloat(-60, -30);
        bit->xvel = Utils::RandBetweenFloat(-20, 20);
      }
      break;
    case 4:
      state = kLeaping;
      zvel = car.zvel + 2;
      zpos = car.zpos;
      yvel = -60;
      break;
    default:
      break;  // the pie stands as it was
  }
}

void GameObj::UpdateRoadObject_MyRoadBlock() {
  switch (state) {
    case kWaiting:
      if (type == 1 && Game::road) {
        xpos += xvel;
        const double w = Game::road->GetRoadWidth(zpos);
        if (xpos >= w || xpos <= -w) {
          xpos = xpos >= w ? w : -w;
          xvel = -xvel;
        }
        xflip = xvel > 0;
      }
      break;
    case kSliding:
      Slide(*this);
      break;
    case kVanishing:
      RemoveObject();
      break;
    case kBurst:
      visible = false;
      break;
    case kLeaping:
      if (Fly(*this)) state = kShrinking;
      break;
    case kShrinking:
      scale = std::max(scale - kShrink, 1.0);
      break;
    default:
      break;
  }
}

void GameObj::InitRoadObject_MyRoadBlock_roadblocksBit(int32_t piece) {
  is3DObject = true;
  useLapForRender = true;
  visible = true;
  dobj = GraphicObjects::GetDisplayObjByName("roadblocks");
  const int32_t last = dobj ? dobj->GetNumFrames() - 1 : 0;
  frame = std::clamp(piece + 1, 0, std::max(last, 0));
  scale = 3;
  colFlag_canHitPlayer = false;
  collisionData.clear();
  onHitFunction = nullptr;
  state = 0;
  updateFunction = [this] { UpdateRoadObject_MyRoadBlock_roadblocksBit(); };
}

void GameObj::UpdateRoadObject_MyRoadBlock_roadblocksBit() {
  if (state != 0) return;
  xpos += xvel;
  if (Fly(*this)) state = 1;
}

}  // namespace torvane
