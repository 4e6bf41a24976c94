// GameObj: the computer-driven racers. Each keeps a lane, chases a speed
// target drawn every three to six seconds from the day's skill, the rubber
// band and a little noise, pits when worn and burns out after a deadly hit.
// The tick allocates nothing.
#include <algorithm>
#include <array>

#include "career/CarCollision.h"
#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "career/LevelItemInfoPart.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "race/GameObjects.h"

namespace torvane {

namespace {

// The AI car's box, twice the player's width.
constexpr double kBoxX = -80, kBoxY = -50, kBoxW = 160, kBoxH = 50;
constexpr double kSpinSlowdown = 0.3;  // speed lost per tick spinning, knocked out or exploding
constexpr double kRacingAcc = 0.02;
constexpr double kGrudgeAcc = 0.005;
constexpr double kPitSlowdown = 0.1, kPitSpeed = 3;
// InitAIRacer sets all three consumables to 1, so a car counts as worn once fuel, health or tyres
// has lost more than a tenth.
constexpr double kWornBelow = 0.9;
constexpr int32_t kPuffTicks = 3;
constexpr std::array<const char*, 4> kWrecks = {"car_a_broken", "car_b_broken", "car_c_broken",
                                                "car_d_broken"};

// With no current day the skill is 0, which puts a normal racer's base speed at racerTopSpeedMin
// and a grudge racer's at 0.
double DaySkill() {
  const LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  return day ? day->skillLevel : 0;
}

// An effect at the car, when the pool has room.
void AddEffect(const GameObj& car, void (GameObj::*init)()) {
  // A null result means no slot was available; the effect is then dropped and the car carries on
  // without it.
  if (GameObj* fx = GameObjects::AddObj(car.xpos, car.ypos, car.zpos)) (fx->*init)();
}

}  // namespace

// Sets up both kinds of racer: everything is prepared for the normal race first, then mode 1
// overrides the update and the speeds. GameObj_Base::Init has to come before this, since it would
// wipe the slots, flags and boxes set here.
void GameObj::InitAIRacer(int32_t index, int32_t count, int32_t mode) {
  (void)count;  // the grid's size; the racer needs only its own place
  hasBeenHitByPlayer = beenOvertaken = beenLapped = isKnockedOut = racer_isTurboing = false;
  racerID = index;
  ResetTurbo();
  draftingAlpha = 0;
  isDrafting = isDraftingVehicle = false;
  isRacer = true;
  inPits = false;
  health = maxHealth = 1;
  tyreHealth = maxTyreHealth = 1;
  fuel = maxFuel = 1;
  Game_Torvane::AddToRacerList(this);
  ++GameVars::numRacersActive;
  name = "airacer";
  spinForceAngle = 0;
  carUseSpinFrames = false;
  collisionData.clear();
  // The box runs from 80 left to 80 right of xpos and from the road up to 50 above it, as negative
  // y points up.
  collisionData.emplace_back().rect = {kBoxX, kBoxY, kBoxW, kBoxH};
  racer_braking = false;
  currentLap = 0;
  colFlag_isPlayer = false;
  is3DObject = true;
  useLapForRender = true;
  carType = Utils::RandBetweenInt(0, 3);
  SetupCarFrames();
  frame = 0;
  onHitFunction = [this](GameObj& other) { OnHitAIRacer(other); };
  renderFunction = [this](RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr) { RenderPlayer(ro, ds, rr); };
  updateFunction = [this] { UpdateAIRacer(); };
  road_preRenderCallback = [this](RoadObj& ro, RoadDrawSeg& ds) { AIRacer_PreRenderCallback(ro, ds); };
  xx = 0;
  carCT = plat::ColorTransform{};
  // Offsets of zero or below only take away from a channel: 0 leaves it alone and -255 empties it.
  carCT.rOff = -Utils::RandBetweenInt(0, 255);
  carCT.gOff = -Utils::RandBetweenInt(0, 255);
  carCT.bOff = -Utils::RandBetweenInt(0, 255);
  dobj2 = nullptr;
  InitChangeLane(90, 150, 20);
  // Set after InitChangeLane so that these values win; the random wait keeps the cars from
  // changing lanes in step.
  changeLaneTimer = Utils::RandBetweenInt(100, 200);
  changeLaneState = 0;
  // The first racing tick counts this down to -1, so a speed target is drawn at once.
  racerChangeSpeedTimer = 0;
  zvel = tozvel = CarData::racerTopSpeedMin;
  state = aiState_Racing;
  // oldzpos survives GameObj_Base::Init, so a reused slot would otherwise start with its previous
  // occupant's position.
  oldzpos = zpos;
  // A grudge racer starts from a standstill and runs on the plain skill speed, with no extra,
  // until the 90 ticks are up.
  if (mode == 1) {
    updateFunction = [this] { UpdateAIRacer_Grudge(); };
    zvel = tozvel = 0;
    racerChangeSpeedTimer = 90;
    airacer_zvel_extra = 0;
  }
  CheckLap();
}

namespace {

// Speed lost to a spin or a stop, floored at 0, where the spin frames end.
void SlowToStop(GameObj& car) {
  // From 0.7 the speed goes to 0.4, 0.1 and then, by way of -0.2, to 0. Only a result below zero
  // ends the spin frames.
  car.zvel -= kSpinSlowdown;
  if (car.zvel < 0) {
    car.zvel = 0;
    car.carUseSpinFrames = false;
  }
}

void EaseSpeed(GameObj& car, double step) {
  // Both branches stop exactly at the target, so the speed cannot swing around it: 9.99 with a
  // step of 0.02 and a target of 10 gives 10, not 10.01.
  if (car.zvel < car.tozvel) {
    car.zvel = std::min(car.zvel + step, car.tozvel);
  } else {
    car.zvel = std::max(car.zvel - step, car.tozvel);
  }
}

// The steps both AI updates begin with: the starts, a knock-out (when the
// car can be knocked out) and the burn-out. True when they ended the tick.
bool RacerTickTaken(GameObj& car, bool canBeKnockedOut) {
  // Stored before anything moves the car, so that oldzpos is right on the ticks that end in here
  // too.
  car.oldzpos = car.zpos;
  if (GameVars::IsDoingRollingStart()) {
    // The shared start speed replaces the car's own, so AI cars keep their distances while the
    // rolling start lasts.
    car.zvel = GameVars::rollingStartZvel;
    car.zpos += car.zvel;
    car.CheckLap();
    return true;
  }
  if (GameVars::IsDoingNormalStart()) return true;
  // The grudge update passes false, so isKnockedOut has no effect there. For a normal racer the
  // knock-out is tested ahead of the burn-out and wins when both apply.
  if (canBeKnockedOut && car.isKnockedOut) {
    car.UpdatePlayerSpin();
    car.zpos += car.zvel;
    SlowToStop(car);
    car.CheckLap();
    return true;
  }
  if (car.state == GameObj::aiState_Exploding || car.state == GameObj::aiState_Wreck) {
    car.UpdateAIRacerExplode();
    return true;
  }
  return false;
}

// A spin's tick: turning, moving on and slowing, the lap fields untouched.
void SpinTick(GameObj& car) {
  car.UpdatePlayerSpin();
  car.zpos += car.zvel;
  SlowToStop(car);
}

}  // namespace

void GameObj::UpdateAIRacer() {
  if (RacerTickTaken(*this, true)) return;
  if (state == aiState_Spin) {
    SpinTick(*this);
    return;
  }
  if (state == aiState_Racing) {
    zacc = kRacingAcc;
    UpdateChangeLane();
    UpdateCarConsumableStuff();
    // The target and the turbo flag hold between draws; only the easing towards the target runs on
    // each racing tick.
    if (--racerChangeSpeedTimer <= 0) {
      racerChangeSpeedTimer = Utils::RandBetweenInt(90, 180);
      // Skill moves the base in a straight line: 0 gives racerTopSpeedMin, 0.5 the midpoint and 1
      // racerTopSpeedMax.
      const double base =
          CarData::racerTopSpeedMin + DaySkill() * (CarData::racerTopSpeedMax - CarData::racerTopSpeedMin);
      const double offset = std::clamp(Game_Torvane::rubberBandAISpeedOffset, 0.0, 1.0);
      // An offset of 1 subtracts nothing, 0.25 three quarters of the maximum and 0 all of it. The
      // clamp keeps the band from ever adding speed.
      const double band = CarData::racerRubberBandSpeedSubtractMax * (1 - offset);
      const double noise = Utils::RandBetweenFloat(-0.3, 0.3);
      tozvel = (base - band + noise) * PlayerGetSpeedModifier();
      // Noise lies between -0.3 and 0.3, so the turbo shows only for draws in the top sixth of
      // that range.
      racer_isTurboing = noise >= 0.2;
    }
    EaseSpeed(*this, zacc);
    zpos += zvel;
    const bool worn = fuel < kWornBelow || health < kWornBelow || tyreHealth < kWornBelow;
    // Ten of the 1001 values pass, about one percent a tick, which spreads the stops out. The
    // window opens 300 segments before the pit lane; a worn car that leaves it without a hit stays
    // out until it comes round again. The random number is drawn only for a worn car.
    if (worn && Utils::RandBetweenInt(0, 1000) < 10 && lapZpos > GameVars::pitlaneStartZ - 300 &&
        lapZpos < GameVars::pitlaneEndZ) {
      state = aiState_Pit;
    }
  } else if (state == aiState_Pit) {
    LaneStepToward(GetLaneXPos(GameVars::numLanes - 1));
    // The floor also lifts a slower car: at a speed of 2, the larger of 1.9 and 3 makes it 3 at
    // once.
    zvel = std::max(zvel - kPitSlowdown, kPitSpeed);
    zpos += zvel;
    // The refill comes on leaving the pit lane, not on entering it. The speed then climbs back
    // from the pit speed in steps of kRacingAcc.
    if (lapZpos >= GameVars::pitlaneEndZ) {
      state = aiState_Racing;
      racer_isTurboing = false;
      health = maxHealth;
      fuel = maxFuel;
      tyreHealth = maxTyreHealth;
    }
  }
  // Racing and pitting share these steps, while spinning and taken ticks return before them.
  // CheckLap comes last so that it sees the position after the tick's movement.
  UpdateSolidEdge();
  UpdatePlayerCollideForces();
  CarCollision::CarObjectCollision(*this);
  CheckLap();
}

// Differs from UpdateAIRacer in having no pit stops and no rubber band; instead the random extra
// leans towards the player's position.
void GameObj::UpdateAIRacer_Grudge() {
  if (RacerTickTaken(*this, false)) return;
  if (state == aiState_Spin) {
    SpinTick(*this);
    return;
  }
  if (state == aiState_Racing) {
    UpdateChangeLane();
    UpdateCarConsumableStuff();
    const double base = CarData::maxSpeed * DaySkill();
    if (--racerChangeSpeedTimer <= 0) {
      racerChangeSpeedTimer = Utils::RandBetweenInt(90, 180);
      double lo = -0.3, hi = 0.3;
      // Without a player the car is compared with itself, so neither shift applies.
      const double player = Game::goPlayer ? Game::goPlayer->zpos : zpos;
      // More than 3 segments ahead, the range becomes -0.45 to 0.15, which rules the turbo out;
      // more than 3 behind, it is -0.15 to 0.45.
      if (zpos > player + 3) {
        lo -= 0.15;
        hi -= 0.15;
      } else if (zpos < player - 3) {
        lo += 0.15;
        hi += 0.15;
      }
      airacer_zvel_extra = Utils::RandBetweenFloat(lo, hi);
      racer_isTurboing = airacer_zvel_extra >= 0.2;
    }
    tozvel = base + airacer_zvel_extra;
    zacc = kGrudgeAcc;
    EaseSpeed(*this, zacc);
    UpdateAccelDecel(true, false);
    zpos += zvel;
    // Added to the position directly, the extra acts at once; through tozvel, EaseSpeed alone
    // needs 60 ticks of 0.005 to build up 0.3.
    zpos += airacer_zvel_extra;
  }
  UpdatePlayerCollideForces();
  CarCollision::CarObjectCollision(*this);
  CheckLap();
}

// Only sets the state; RacerTickTaken then sends each later tick outside the starts to
// UpdateAIRacerExplode. The zero timer brings the first puff on the first such tick.
void GameObj::InitAIRacerExplode() {
  state = aiState_Exploding;
  timer1 = 0;
}

void GameObj::UpdateAIRacerExplode() {
  if (state == aiState_Exploding) {
    xvel = 0;
    if (--timer1 <= 0) {
      AddEffect(*this, &GameObj::InitCarExplosion);
      timer1 = kPuffTicks;
    }
    zpos += zvel;
    zvel -= kSpinSlowdown;
    // A car burning at speed 1 passes 0.7, 0.4 and 0.1 and becomes a wreck on the fourth tick.
    if (zvel < 0) {
      zvel = 0;
      state = aiState_Wreck;
      AddEffect(*this, &GameObj::InitBigCarExplosion);
      // With both slots empty the renderer's plain draw shows dobj, which now holds the wreck
      // picture, at frame 0.
      road_preRenderCallback = nullptr;
      renderFunction = nullptr;
      frame = 0;
      dobj = GraphicObjects::GetDisplayObjByName(kWrecks[static_cast<size_t>(std::clamp(carType, 0, 3))]);
      timer1 = 0;
    }
    return;
  }
  // The wreck stays where it stopped and gives off smoke on its first tick and every third one
  // after that.
  if (--timer1 <= 0) {
    AddEffect(*this, &GameObj::InitWreckSmoke);
    timer1 = kPuffTicks;
  }
}

}  // namespace torvane
