#pragma once
// One pooled game object of any kind: car, ghost, road object, race marker,
// effect. A single final class; an object's kind is set by the init method
// that fills its function slots, called by name on an object just taken
// from the pool.
#include <cstdint>
#include <string>
#include <string_view>

#include "objects/GameObj_Base.h"

namespace torvane {

class GameObj final : public GameObj_Base {
 public:
  using Method = void (GameObj::*)();

  GameObj();

  // Stores the bitmap; when visible, draws the display object plainly at the
  // flat camera. Only the pool's flat draws call it.
  void Render(plat::Bitmap& target);
  // The camera of Game follows this car: x = xpos + camera offset x,
  // y = -0.7 * ypos + offset y, z = zpos + offset z.
  void PlayerUpdateCameraAfterCollision();
  // lapOldZpos and lapZpos from oldzpos and zpos modulo the lap length; the
  // remainder keeps the sign of the distance (0 on a road without a lap).
  void SetLapZpos();

  // --- methods called by name (init methods, graphics' object functions) ---
  // The no-argument method of that name, or none.
  static Method FindMethod(std::string_view name);
  // Runs the named method; false when there is none (the caller logs).
  bool CallMethod(std::string_view name);

  // --- kinds ---
  // The start line at the road centre, named "checkpoint_start"; records its
  // distance as the start checkpoint.
  void InitRoadObject_Checkpoint_Start();
  // A plain road object drawn in depth relative to the lap.
  void InitRoadObject_Generic();
  // Pit-lane markers: hidden objects.
  void InitRoadObject_Pitlane_Start();
  void InitRoadObject_Pitlane_End();
  // The player's car, named "player"; today placed only, with no driving.
  void InitPlayer();
  // Slalom gates (sides -1 and 1) and hitter targets of kinds 0 to 5: road
  // objects drawn in depth relative to the lap, with the definition's boxes.
  // Today placed only: nothing is hit, counted or broken.
  void InitRoadObject_roadsign9();
  void InitRoadObject_roadsign8();
  void InitRoadObject_MyRoadBlock();
  void InitRoadObject_MyRoadBlock_roadsign();
  void InitRoadObject_MyRoadBlock_mylove();
  void InitRoadObject_MyRoadBlock_roadblocks();
  void InitRoadObject_MyRoadBlock_superoil();
  void InitRoadObject_MyRoadBlock_Pie();

  // --- fields of the kinds ---
  double playerCamOffsetX = 0, playerCamOffsetY = 0, playerCamOffsetZ = 0;  // camera offset from the car
  int32_t gateSide = 0, gateIndex = 0;  // slalom gate side (-1, 1) and order number
  std::string hitPlayerSound;           // sound names joined by commas
  std::string hitPlayerStatName;        // statistic added on a hit by the player; "" for none
  int32_t racerID = 0;                  // 0 for the player
};

}  // namespace torvane
