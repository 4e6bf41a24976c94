#pragma once
// One pooled game object of any kind: car, ghost, road object, race marker,
// effect. A single final class; an object's kind is set by the init method
// that fills its function slots, called by name on an object just taken
// from the pool.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/GameObj_Base.h"
#include "objects/WheelMarker.h"

namespace plat {
class Clip;
}

namespace torvane {

class AI_EnemyWork;
struct RoadPhysicalSurface;

class GameObj final : public GameObj_Base {
 public:
  using Method = void (GameObj::*)();

  GameObj();

  // The camera of Game follows this car: x = xpos + camera offset x,
  // y = -0.7 * ypos + offset y, z = zpos + offset z.
  void PlayerUpdateCameraAfterCollision();
  // lapOldZpos and lapZpos from oldzpos and zpos modulo the lap length; the
  // remainder keeps the sign of the distance (0 on a road without a lap).
  void SetLapZpos();

  // --- laps (lap length from Game::road) ---
  // This object's lap position moved by whole laps to within half a lap of
  // another's (RelativeLapPosition of both lap positions); zpos without a lap.
  void CalculateRelativeZpos(const GameObj& other);
  // z modulo the lap (the remainder keeps z's sign); 0 without a lap.
  static double LapPosition(double z, int32_t lap) {
    if (lap <= 0) return 0;
    return z >= 0 && z < lap ? z : std::fmod(z, lap);
  }
  // Lap position a moved by whole laps so that a - b lies in (-lap/2, lap/2]:
  // across the seam 99 toward 1 is -1 (lap 100), while 49 and 51 stay
  // neighbours. lap above 0.
  static double RelativeLapPosition(double a, double b, int32_t lap) {
    return a - std::ceil((a - b) / lap - 0.5) * lap;
  }
  // The player's car past the finish: state 90, drawn with its steering frames.
  void InitPlayer_CrossedLine();
  // A car's reaction to a small obstacle.
  void Vehicle_HitSmallObstacle();

  // --- methods called by name (init methods, graphics' object functions) ---
  // The no-argument method of that name, or none.
  static Method FindMethod(std::string_view name);
  // Runs the named method; false when there is none (the caller logs).
  bool CallMethod(std::string_view name);

  // --- animation (frame counts from dobj and dobj1) ---
  // frame += frameVel, held at 0 and at the last frame; true when held.
  bool PlayAnimation();
  // frame += frameVel, wrapped once into 0..frame count.
  void CycleAnimation();
  // Within minFrame..maxFrame: wraps by (max - min), or with animBouncing
  // turns frameVel at either end; true on a wrap or turn.
  bool CycleAnimationEx();
  // frame += frameVel, held within minFrame..maxFrame; true when held.
  bool PlayAnimationEx();
  // The second sprite's counter: frame1 += frameVel1, wrapped or held at
  // dobj1's last frame (true when held). frame is not touched.
  void CycleAnimation1();
  bool PlayAnimation1();
  // minFrame, maxFrame from two frame labels (0 for a missing label); frame
  // held within them, or set to minFrame when restarting.
  void SetAnimRange(std::string_view startLabel, std::string_view endLabel, bool restart = true,
                    bool bouncing = false);
  // The range from the label to the label with "_end" appended.
  void SetAnimRangeSingle(std::string_view label, bool restart = true, bool bouncing = false);
  // dobj becomes the named library clip; the range is the whole clip.
  void SetAnim(std::string_view clipName, bool restart = true, bool bouncing = false);

  // --- generic behaviours, set up when a definition names them ---
  void GameObj_InitCycleAnim();  // cycles its frames at 1 a tick
  void GameObj_UpdateCycleAnim();
  void GameObj_UpdateCycleAnimEx();  // both run CycleAnimationEx
  void GameObj_UpdatePlayAnimEx();
  void GameObj_InitInvisible();  // visible false
  void InitSortByY();            // sortByY, which nothing reads
  // Turns by the placed item's "rotation_speed" (degrees per tick; 0 when
  // absent or not a number), dir kept in 0..2pi.
  void Init_SimpleRotator();
  void Update_SimpleRotator();
  // Plays the labelled ranges of the definition's init parameters in turn
  // ("name=frame velocity,..." from name_start to name_end), from the first
  // again after the last.
  void Init_PlayAnimList();
  void Update_PlayAnimList();
  // A four-state switch: 0 idle off, 1 turning on, 2 idle on, 3 turning
  // off, each a labelled range; the turning states play once and pass on.
  void Set_SwitchedAnim(int32_t newState);
  void Update_SwitchedAnim();
  void SwitchFunction_SwitchedAnim();
  // Follows line lineIndex of the current track: UpdateLine steps
  // lineLinearPos (wrapped on a looping line, held at 0 and 1 otherwise) and
  // gives the point there; (0, 0) when the track has no such line.
  plat::Point UpdateLine(double step);
  double GetLineAngle() const;
  void UpdateObj_Path();
  // The invisibility counters (nothing counts them down) and their bar in
  // the flat bitmap bd: 30 x 5 black with red for the share left.
  void InitInvisibleTimer();
  void SetInvisibleTimer(int32_t ticks);
  void RenderInvisibleBar(double offsetX, double offsetY);

  // --- road objects ---
  // The common step: drawn in depth at its lap position, x read on the
  // -1000..1000 edge-to-edge scale and turned into road units by the
  // half-width at its own zpos (not clamped).
  void InitRoadObject();
  // A decoration placed in road units: drawn, never hit.
  void InitRoadObject_Generic();
  // collisionData = copies of the definition's boxes (none without one).
  void GetSimpleCollisionDataFromPhysObj();
  // "Total Objects Hit" and hitPlayerStatName, when set, each raised by 1.
  void DoHitStats();
  // Plays one of hitPlayerSound's comma-separated names at even odds and
  // gives it ("" when the list is empty).
  std::string_view DoHitSound();
  // Road-view draw honouring xflip, without colour transform; nothing when
  // invisible or the renderer has no target.
  void Render3DObject(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr);
  // A small obstacle: hittable on every pass, slows the car that meets it.
  void InitRoadObject_SmallObstacle();
  void HitRoadObject_SmallObstacle(GameObj& car);
  void UpdateRoadObject_SmallObstacle() {}
  // The breakable: hit once by the player's car (its statistic and sound,
  // as the kind built on it sets them, empty here) or by an AI car no more
  // than 500 ahead of the player's; it then takes the car's speed and
  // depth, the car keeps half its speed, and it plays its frames at one a
  // tick, going at the last.
  void InitRoadObject_Breakable();
  void HitRoadObject_Breakable(GameObj& car);
  void UpdateRoadObject_Breakable();

  // --- race markers (the player is Game::goPlayer; none skips its steps) ---
  // The start line at the road centre, named "checkpoint_start": the
  // rolling start's lights 300 before it, the player's laps in play, the
  // finish after the day's laps, and the race clock.
  void InitRoadObject_Checkpoint_Start();
  void UpdateRoadObject_Checkpoint_Start();
  // A checkpoint at the road centre adding checkpointTimerAdder to raceTimer
  // once the player's distance passes it.
  void InitRoadObject_Checkpoint();
  void UpdateRoadObject_Checkpoint();
  // The finish once the player's distance passes it (installed by nothing).
  void UpdateRoadObject_Checkpoint_End();
  // Hidden pit-lane markers: their depth (and the start's placed x) to
  // GameVars, fractions dropped.
  void InitRoadObject_Pitlane_Start();
  void InitRoadObject_Pitlane_End();
  void UpdateRoadObject_Pitlane_Start() {}
  void UpdateRoadObject_Pitlane_End() {}

  // --- slalom gates, barriers and snowmen (GameObj_Gates.cpp) ---
  // Gates on the breakable's init, passed on their left (roadsign9, side
  // -1) or right (roadsign8, side 1); a touch does nothing and counts
  // nothing. Their depth is kept within the lap.
  void InitRoadObject_roadsign9();
  void InitRoadObject_roadsign8();
  void InitRoadObject_Gate();
  // In play and level start: lit (frame 1) while the day's active gate; the
  // active gate judges the player's crossing of its depth this tick (across
  // the lap's seam too), good within 5 of its x on its outer side, and
  // hands the turn on.
  void UpdateRoadObject_Gate();
  void HitRoadObject_Gate(GameObj&) {}
  // Breakables with their own sounds and statistic names.
  void InitRoadObject_Barrier();
  void InitRoadObject_Snowman();

  // --- hitter targets (GameObj_Targets.cpp): kinds 0 to 5 on the
  // breakable's init; each reacts to one hit ---
  void InitRoadObject_MyRoadBlock();
  void InitRoadObject_MyRoadBlock_roadsign();
  void InitRoadObject_MyRoadBlock_mylove();
  void InitRoadObject_MyRoadBlock_roadblocks();
  void InitRoadObject_MyRoadBlock_superoil();
  void InitRoadObject_MyRoadBlock_Pie();
  // The first hit: the player's turbo + 0.334, the day's hit count, the
  // statistics, a sound, and the kind's reaction (state 10..50).
  void HitRoadObject_MyRoadBlock(GameObj& car);
  // One tick by state: the sign crossing the road, the block sliding, the
  // heart gone, the burst block hidden, the drum leaping then shrinking.
  void UpdateRoadObject_MyRoadBlock();
  // A piece 0..2 of a burst block: frame piece + 1 of "roadblocks" at scale
  // 3, flying until it lands, then resting (state 1).
  void InitRoadObject_MyRoadBlock_roadblocksBit(int32_t piece);
  void UpdateRoadObject_MyRoadBlock_roadblocksBit();

  // --- helpers no kind calls ---
  // id = "uidig_" and six random numbers 0..99 written one after another.
  void GetUniqueId();
  // Whether the object lies on the 800 x 480 screen at the flat camera,
  // widened by the margin on every side; always while GameVars::takingADump.
  bool ClipTest(double margin = 40) const;
  // A one-shot sound panned -1..1 by the object's screen x over 0..800; the
  // flag is ignored.
  void SFX_OneShot(std::string_view sound, bool flag = false, double volume = 1) const;
  // The angle (radians) of the vector from (x0, y0) to (x1, y1).
  static double GetDirBetween(double x0, double y0, double x1, double y1);
  // xvel, yvel = speed along dir.
  void GetVelFromDir(double speed);
  // A switch struck by a missile: the first hit by an object whose name
  // contains "missile" sets state 1 and runs the switches of this id.
  void SwitchOnceHit(GameObj& other);

  // --- flat drawing (GameObj_Flat.cpp): screen units at the flat camera
  // (Game::camera x, y); no kind of the race draws this way ---
  // Stores the bitmap in bd; when visible runs flatRenderFunction, or
  // without one RenderDispObjNormally.
  void Render(plat::Bitmap& target);
  // Stores the bitmap; when visible with renderShadowFlag and a sprite runs
  // renderShadowFunction, or without one RenderDispObjShadow.
  void RenderShadow(plat::Bitmap& target);
  // dobj at frame, rotated by dir, scaled and smoothed, through shadowCT.
  void RenderDispObjShadow(bool relative = true);
  // dobj at frame: (xpos, ypos) rounded, or unrounded minus the camera when
  // relative; culled outside x -200..820; rotated and scaled when scale is
  // not 1 or dir not 0, else a plain copy; mirrored with xflip.
  void RenderDispObjNormally(bool relative = true);
  // As RenderDispObjNormally for the given sprite and values, the position
  // and the camera rounded; culled only with clip. ct is ignored.
  void RenderDispObjAt(double x, double y, DisplayObj* sprite, int32_t spriteFrame,
                       const plat::ColorTransform* ct, double rot = 0, double s = 1, bool relative = true,
                       bool clip = true);
  // 30 ticks of health bar (nothing counts them down).
  void ShowHealthBar() { healthBarTimer = 30; }
  // 20 x 3 opaque black at (xpos + ox - camera x - 10, ypos + oy - camera y),
  // red over 20 x health / maxHealth of it.
  void RenderHealthBar(double offsetX, double offsetY);
  // The rising, pulsing score overlay: each tick yvel -= 0.002 and ypos +=
  // yvel; scale += scaleVel, which springs toward 1 by scaleAcc within
  // +-scaleMax; scaleMax shrinks by 0.95 and the object goes at 0.01.
  void InitScoreOverlay();
  void UpdateScoreOverlay();
  void RenderScoreOverlay() { RenderDispObjNormally(); }
  // A message held at screen point (320, 100) until timer runs out.
  void InitMessage();
  void UpdateMessage();
  // Hidden while timer counts down, then one animation step, then played on.
  void InitHelpText();
  void GameObj_UpdateHelpText();
  // Three layers at the screen origin: dobj2 fixed, dobj1 scrolling at 0.05
  // and dobj at 0.2 of the camera x, each tiled twice from -(p mod width).
  void InitBackground();
  void UpdateBackground();
  void RenderBackground();
  // Game::scrollScreenBD copied at the bounding rectangle's corner minus the
  // camera; nothing without that bitmap.
  void InitPolyLayer();
  void UpdatePolyLayer() {}
  void RenderPolyLayer();

  // --- player car: set-up and tick (GameObj_Player.cpp) ---
  // States of the player's car.
  static constexpr int32_t carState_Driving = 0, carState_Spin = 70, carState_Crash = 80,
                           carState_Wreck = 800, carState_Finished = 90, carState_StartCountdown = 98,
                           carState_StartSwoop = 99;
  // The player's car at the position AddObj gave: full condition, no
  // turbo, its layers and paint, its box, and its update and drawing slots.
  void InitPlayer();
  // One tick: inputs from Main's touch flags, the starts, the state
  // dispatch and in state 0 the whole driving sequence.
  void UpdatePlayer();
  // Whether xpos lies beyond the road's half-width at depth z (on the edge
  // is on the road).
  bool IsOffEdge(double z) const;
  // xpos held within the half-width at z plus margin on either side.
  void LimitCarToEdge(double z, double margin);
  void StopDrift() {}
  // The normal camera depth offset from the car (segments).
  static double GetNormalCamOffsetZ();
  // Gravity, the move and the landing at height 0 (negative is up).
  void UpdateCarYvel();
  // The contact slow-down cooldown: cleared, and one tick down to 0.
  void PlayerResetLoseDriftTimer() { loseDriftTimer = 0; }
  void PlayerUpdateLoseDriftTimer() {
    if (loseDriftTimer > 0) --loseDriftTimer;
  }

  // --- spins, crashes, jumps and oil (GameObj_Spin.cpp); any car ---
  // A spin (state 70) at a random 10..20 degrees a tick from dir 0; the
  // player counts it, a car spun by the player pays 5 cash and a pop-up.
  void InitPlayerSpin(bool clockwise, GameObj* other);
  // One tick of the spin angle; past a full turn the car drives (state 0).
  void UpdatePlayerSpin();
  // A crash: kind 1 (state 80) ends back at the road centre, kind 2
  // (state 800) is the wreck that pauses the race. A call during a crash
  // starts it again.
  void InitPlayerExplode(int32_t kind = 1);
  // Looks up the crash sounds ahead of the race.
  static void PrepareCrashSounds();
  // One tick of a crash: puffs every third tick, the car slows, the camera
  // rises and swings aside; after 30 ticks the hand-over or the pause.
  void UpdatePlayerExplode(int32_t kind);
  // The crash's end: state 70 at x 0, the camera offsets stored.
  void InitPlayerWaitingToRespawn();
  // A respawn wait that nothing runs (its length is 0 ticks).
  void UpdatePlayerWaitingToRespawn();
  // A jump of kind 1 (hump), 2 (apex) or 3 (ramp), only from the road.
  void Car_StartJump(int32_t kind);
  // The steering stays as it is for 30 driving ticks.
  void Car_StartOilSlide() { oilSlideTimer = 30; }

  // --- car contact (GameObj_Contact.cpp) ---
  // The player's reaction to another car: condition, the wreck at 0, a
  // sound, "Total Cars Hit" once per car, hit cash and debris.
  void OnHitPlayer(GameObj& other);
  // An AI car's: twice the damage unit from the player, on about half the
  // contact ticks from another AI car; not below 0.
  void OnHitAIRacer(GameObj& other);
  // The player's slow-down after the pair's reactions; ignores the car.
  void PlayerHitCar(GameObj& other);
  // 0.1 off zvel (not below 0), at most once per 60 ticks.
  void PlayerLoseDrift();
  void PlayerStartLoseDriftTimer() { loseDriftTimer = 60; }
  // One unit of hit cash per 11 contact ticks, with a pop-up at the car.
  void UpdateHitCashGenerator(GameObj& other);
  // Half the time a piece of this car flies off between the two cars.
  void GenerateDebris(GameObj& other);

  // --- driving model (GameObj_Driving.cpp); units road units and ticks ---
  // One tick of forward speed from the pedals, the top speed, the car's
  // condition and the surface under it.
  void UpdateAccelDecel(bool accelerate, bool brake);
  // 1 - 0.15 (1 - health) - 0.15 (1 - tyreHealth), not below 0.
  double PlayerGetSpeedModifier() const;
  // The sideways push of the bends covered at this speed: the curvature of
  // segments z .. z + speed - 1 summed, times player_roadpush; 0 below 1.
  double GetCarRoadPush_Player(int32_t speed) const;
  double GetCarRoadPush_Racer(int32_t speed) const { return GetCarRoadPush_Player(speed); }
  // The physical surface under the car at depth z: the left or right
  // verge's beyond the road's edge, else the road surface's; "" or none
  // when the track names none.
  std::string_view GetRoadPhysicalSurfaceName(double z) const;
  const RoadPhysicalSurface* GetRoadPhysicalSurface(double z) const;
  // Holds the car 30 beyond a solid edge, scraping health off and shaking
  // the screen for the player.
  void UpdateSolidEdge();
  // Tyre wear on a bend; worn out, the player's puncture starts.
  void UpdateCarConsumableStuff();
  // Side force of a contact with another car; past "spin_maxforce" a spin.
  void AddPlayerCollideForce(double force, GameObj* other);
  // Spin warning and the force's decay toward 0.
  void UpdatePlayerCollideForces();
  // Engine loop level and pitch from the speed; the nitro loop while boosting.
  void EngineVolumeChange() const;

  // --- turbo and drafting (GameObj_Turbo.cpp); the charge is 0..1 ---
  void ResetTurbo();
  bool IsTurboActive() const { return turboVel > 0; }
  bool IsTurboActiveOld() const { return turboMode == 1; }
  bool IsTurboReadyToUse() const { return turboMode == 2 && turboChargeLevel >= 1; }
  // Adds to the charge (capped at 1); a negative amount only while the
  // turbo is off, not below 0.
  void AddToTurbo(double amount);
  void SubtractFromTurbo(double amount);
  // One turbo step: the boost spends charge, turboVel eases 0.02 a tick
  // toward its target.
  void PlayerUpdateTurbo(bool boost);
  // The trickle, then every AI racer drafted this tick (within 120 across,
  // 0 to 25 ahead, both excluded) adds its charge.
  void PlayerCalculateDrafting();

  // --- laps, sky and finish (GameObj_Laps.cpp) ---
  // lapOldZpos and lapZpos, as SetLapZpos.
  void CheckLap() { SetLapZpos(); }
  // The sky's turn from the bend under a moving car and its rise from the
  // hill (GameVars::playerRot, playeryRot).
  void Player_SetBackgroundPos() const;
  // Past the finish: rolls on, the camera stays at the line and rises.
  void UpdatePlayer_CrossedLine();
  // The start swoop and countdown (no path enters them).
  void UpdatePlayer_RaceStart();
  void UpdatePlayer_RaceStartB();
  // The overtake test's callbacks.
  void OnOvertakenCar(GameObj& racer);
  void OnLappedCar(GameObj& racer);
  // An on-road pop-up of the clip 7 ahead of this car, at the player's
  // speed plus turbo speed; none when the pool is full.
  void AddPopup(std::string_view clipName);

  // --- effects (GameObj_Effects.cpp): pooled, never hit, self-removing ---
  // Makes the effect clips ahead of the race, so no tick makes one.
  static void PrepareEffectClips();
  // Looks up the sounds of car contact (hits, impacts, the slow-down) and
  // of a crash ahead of the race, so no tick loads one.
  static void PrepareContactSounds();
  // A piece of car flying off at the given speeds, living 10..20 ticks;
  // carCT is its spawner's to set.
  void InitDebris(double xspeed, double zspeed);
  void UpdateDebris();
  // Nothing at a projected depth of 1000 or more.
  void RenderDebris(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr);
  // A puff 100 above a crashing car; the big blast at the car itself.
  void InitCarExplosion();
  void InitBigCarExplosion();
  // Plays the clip; removed on the tick it reaches the last frame.
  void UpdateCarExplosion();
  // A wreck's rising smoke puff.
  void InitWreckSmoke();
  void UpdateWreckSmoke();
  // A picture floating up from a car for 51 ticks, growing to full size.
  void InitOnRoadPopup(std::string_view clipName, double speed);
  void UpdateOnRoadPopup();
  // A dust puff named by the surface under it, and a big falling
  // snowflake; no path makes either.
  void InitDust();
  void UpdateDust();
  void InitSnowFlake();
  void UpdateSnowFlake();

  // --- obstacles, pickups and jumps (GameObj_Obstacles.cpp) ---
  // Boxes copied, the common init step, hittable.
  void InitHittableRoadObject();
  // A deadly obstacle: the player's car counts the hit, plays the sound and
  // crashes (coming back); an AI car explodes; either way it goes.
  void InitRoadObject_Killer();
  void UpdateRoadObject_Killer() {}
  void HitRoadObject_Killer(GameObj& car);
  void InitRoadObject_Cow();  // the deadly obstacle that moos
  void HitRoadObject_Cow(GameObj& car) { HitRoadObject_Killer(car); }
  // Jumps of kind 3, 1 and 2: only a car on the road takes off.
  void InitRoadObject_Ramp();
  void UpdateRoadObject_Ramp() {}
  void HitRoadObject_Ramp(GameObj& car) { car.Car_StartJump(3); }
  void InitRoadObject_Hump();
  void UpdateRoadObject_Hump() {}
  void HitRoadObject_Hump(GameObj& car) { car.Car_StartJump(1); }
  void InitRoadObject_ApexJump();
  void HitRoadObject_ApexJump(GameObj& car) { car.Car_StartJump(2); }
  // Pickups for the player's car only, gone once taken.
  void InitRoadObject_Coin();
  void UpdateRoadObject_Coin();
  void HitRoadObject_Coin(GameObj& car);
  void InitRoadObject_Fruit();  // a random frame of its picture
  void UpdateRoadObject_Fruit() {}
  void HitRoadObject_Fruit(GameObj& car);
  // Oil: the player's car slides (steering held 30 ticks); stays.
  void InitRoadObject_Oil();
  void UpdateRoadObject_Oil() {}
  void HitRoadObject_Oil(GameObj& car);
  void InitRoadObject_Banana();
  // Sounds on the first hit by any car, then nothing.
  void InitRoadObject_BeachBall();
  void UpdateRoadObject_BeachBall() {}
  void HitRoadObject_BeachBall(GameObj& car);
  // Not hittable; takes off within triggerZoffset (100..200) of the player,
  // flies to -x, gone 100 behind.
  void InitRoadObject_Bird();
  void UpdateRoadObject_Bird();
  // Reads "cargroup_amount" (1); gone on its first update, never drawn.
  void InitRoadObject_CarGroup();
  void UpdateRoadObject_CarGroup() { RemoveObject(); }
  // Placed in road units at its own depth (no common init step): smokes
  // every third tick while within objectMaxZ ahead, gone 200 behind; a car
  // on it crashes or explodes, the wreck stays.
  void InitRoadObject_CarWreck();
  void UpdateRoadObject_CarWreck();
  void HitRoadObject_CarWreck(GameObj& car);
  int32_t cargroup_amount = 1;

  // --- the ghost car (GameObj_Ghost.cpp) ---
  // A ghost replaying the player's recording (shared): drawn as the
  // player's car, untinted, without brake lights or flames, never hit;
  // timer is the next sample, set by whoever makes it.
  void InitAI_EnemyPlayer();
  // Copies the sample at timer and moves on; without one it stays put.
  void UpdateAI_EnemyPlayer();
  // A plainer draw that nothing installs: the pre-render callback, the
  // off-road wobble, the base layer through colorTransform and the paint.
  void RenderAI_EnemyPlayer(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr);

  // --- car drawing (GameObj_CarRender.cpp) ---
  // The five layers, the car's scale and the exhaust points of every frame.
  void SetupCarFrames();
  // exhaust_markers from the marker clip's children, frame by frame.
  void GetCarExhaustMarkers(plat::Clip& markers);
  // The layered car with its off-road shake, damage and turbo flames.
  void RenderPlayer(RoadObj& ro, RoadDrawSeg& ds, RoadRender& rr);
  // A flame's scale, given a random 0..0.5 added: the player's from its
  // turbo speed (0.1 without, 2 at full), any other car's 1.
  double FlameScale(double random) const;
  // The frame choice: spin frames from dir, else the steering frame eased
  // one step per drawn frame toward the lean.
  void Player_PreRenderCallback(RoadObj& ro, RoadDrawSeg& ds);
  // As the player's, the lean added, turned by up to four frames by where
  // the player's car is.
  void AIRacer_PreRenderCallback(RoadObj& ro, RoadDrawSeg& ds);

  // --- lanes (GameObj_Lanes.cpp): numLanes lanes from 250 inside the left
  // edge to 250 inside the right, at the car's own depth ---
  // The x of a lane (not clamped: a lane outside 0..7 lies beyond the outer ones).
  double GetLaneXPos(int32_t lane) const;
  // Lane-change countdown bounds and the largest sideways step; holding.
  void InitChangeLane(int32_t min, int32_t max, double xvel);
  // One tick of lane keeping, and now and then a move to a neighbouring lane.
  void UpdateChangeLane();
  // One sideways step toward x: carChangeLaneXvel x (0.1 + 0.9 d / 250), d
  // clamped to 250; true when it lands exactly on x.
  bool LaneStepToward(double x);

  // --- AI racers (GameObj_AIRacer.cpp) ---
  static constexpr int32_t aiState_Racing = 0, aiState_Pit = 1, aiState_Spin = 70, aiState_Exploding = 80,
                           aiState_Wreck = 81;
  // A fresh pooled object made an AI racer: grid index, the day's car count,
  // mode 1 the grudge opponent. The set-up sets carLane and xpos after it.
  void InitAIRacer(int32_t index, int32_t count, int32_t mode = 0);
  void UpdateAIRacer();
  void UpdateAIRacer_Grudge();
  // State 80: puffs every third tick, slowing by 0.3, then the wreck of its
  // car type, smoking until the race ends.
  void InitAIRacerExplode();
  void UpdateAIRacerExplode();

  // Fields the kinds add. Init never touches them: each set-up writes those
  // its kind reads. Units as in GameObj_Base (road units, segments, ticks).

  // --- car drawing ---
  plat::ColorTransform carCT;                   // paint layer tint; debris copies its offsets
  DisplayObj* car_dobj_layer0 = nullptr;        // base layer
  DisplayObj* car_dobj_layer_color = nullptr;   // paint layer, drawn through carCT
  DisplayObj* car_dobj_layer_damage = nullptr;  // damage layers, light to heavy
  DisplayObj* car_dobj_layer_damage1 = nullptr;
  DisplayObj* car_dobj_layer_damage2 = nullptr;
  std::vector<WheelMarker> exhaust_markers;  // exhaust points, index = car frame
  DisplayObj* car_dobj_flames = nullptr;     // turbo flames, drawn additively at the exhaust points
  double xx = 0;                             // eased steering-frame offset
  bool carUseSpinFrames = false;             // frames from dir instead of steering
  bool racer_isTurboing = false;             // an AI car shows exhaust flames
  bool racer_braking = false;                // this tick's brake input (brake-light layer)
  int32_t carType = 0;                       // an AI car's wreck picture, 0..3

  // --- contact and spins ---
  double spinForceAngle = 0;          // sideways force from car contact
  bool spinWarning = false;           // the force is near the spin limit
  bool spinClockwise = false;         // direction of a spin
  double spinVel = 0;                 // degrees per tick of a spin
  int32_t loseDriftTimer = 0;         // ticks of cooldown of the contact slow-down
  int32_t hitCashGeneratorTimer = 0;  // contact ticks toward the next hit cash
  bool hasBeenHitByPlayer = false;    // an AI car already counted as hit
  bool isKnockedOut = false;          // out of the race (overtake days)

  // --- player input ---
  bool keyTurbo = false;              // boost held this tick
  bool downL = false, downR = false;  // steering this tick
  int32_t oilSlideTimer = 0;          // ticks the steering stays frozen after oil

  // --- turbo and drafting ---
  double turboChargeLevel = 0;     // 0..1
  double turboVel = 0;             // extra forward speed, added to zpos each tick
  double turboMaxVel = 0;          // turbo top speed for the race
  double turboTopSpeedAdder = 0;   // addition to the top speed
  bool isDrafting = false;         // the player drafts an AI car this tick
  bool isDraftingVehicle = false;  // this AI car is drafted by the player

  // --- laps ---
  double relativeZpos = 0;  // lap position moved by a lap toward another car's (segments)

  // --- camera (offsets from the player's car) ---
  double playerCamOffsetX = 0, playerCamOffsetY = 0, playerCamOffsetZ = 0;
  double camxvel = 0;                      // camera drift during a crash
  double camx0 = 0, camy0 = 0, camz0 = 0;  // offsets at the crash's end
  double camzvel = 0;                      // speed at the crash's start; nothing reads it
  bool dobj_grass_visible = false;         // the grass layer; nothing draws it

  // --- condition and pits ---
  double tyreHealth = 0, maxTyreHealth = 0;  // 0..1 and its full value
  double fuel = 0, maxFuel = 0;              // 0..1 and its full value
  bool inPits = false;                       // the player's car is in the pit lane

  // --- run recording (time trial) ---
  std::shared_ptr<AI_EnemyWork> playerRecording;       // the player's run; a ghost's source
  std::vector<int32_t> checkpointRecordingZPositions;  // recording length at each lap

  // --- road objects ---
  std::string hitPlayerSound;           // sound names joined by commas; one plays on a hit
  std::string hitPlayerStatName;        // statistic added on a hit by the player; "" for none
  int32_t gateSide = 0, gateIndex = 0;  // slalom gate side (-1, 1) and order number
  double triggerZoffset = 0;            // segments before a bird at which the player scares it

  // --- racers ---
  int32_t racerID = 0;                // 0 for the player, the grid index of an AI car
  double racer_skill = 0;             // an AI car's skill 0..1
  int32_t racerChangeSpeedTimer = 0;  // ticks until a new target speed
  double airacer_zvel_extra = 0;      // the grudge opponent's random speed term
  int32_t carLane = 0;                // lane 0..7
  int32_t changeLaneState = 0, changeLaneTimer = 0;
  int32_t carChangeLaneMin = 0, carChangeLaneMax = 0;  // lane-change interval bounds, ticks
  double carChangeLaneXvel = 0;                        // top sideways speed of a lane change
  bool beenOvertaken = false, beenLapped = false;      // counted by the player's overtake test

  // --- player car ---
  int32_t turboMode = 2;     // nothing sets another value
  int32_t turboTimer = 0;    // ticks; nothing reads it
  double draftingAlpha = 0;  // an AI car's drafting fade, 0..1; nothing reads it

  // --- effects and overlays ---
  bool firstTime = false;                           // an effect skips its motion on its first update
  double scaleVel = 0, scaleAcc = 0, scaleMax = 0;  // the score overlay's pulse
};

}  // namespace torvane
