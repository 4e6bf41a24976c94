#pragma once
// The record under every pooled game object: pool flags, position and
// velocities, lap-relative positions, race standing, state and timers, the
// display object and frame, collision boxes with role flags, and the
// function slots through which an object's kind behaves.
//
// Units: zpos in road segments from the start of the road (it keeps growing
// over the laps), xpos in road units from the road centre, ypos in road
// units with negative values upwards (0 on the road), velocities per tick,
// dir in radians, timers in ticks.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/SimpleCollision.h"
#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
}
namespace torvane {

class DisplayObj;
class PhysObj;
class PolyMaterial;
class EdLine;
class GameObj;
class RoadObj;
class RoadDrawSeg;
class RoadRender;

// Cache-line aligned, so the first block of fields below is one line.
class alignas(64) GameObj_Base {
 public:
  using Action = std::function<void()>;
  // Draws one queued copy of the object: its draw record, the draw segment
  // it stands on and the renderer.
  using RenderAction = std::function<void(RoadObj&, RoadDrawSeg&, RoadRender&)>;
  // Called by the renderer's plain draw just before drawing.
  using PreRenderAction = std::function<void(RoadObj&, RoadDrawSeg&)>;
  // A hit by another object.
  using HitAction = std::function<void(GameObj&)>;

  GameObj_Base();

  // A blank new occupant of kind `type`: texts empty, motion, state, timers,
  // frame and dir 0, scale, health and alpha 1, visible, not killed, every
  // function slot and role flag cleared, no definition, display object or
  // colour transform. Keeps the pool fields, the position and the fields
  // marked "kept" below.
  void Init(int32_t type);
  // Clears all 22 role flags.
  void ClearColFlags();
  // keepAwakeFunction, then updateFunction, each when set.
  void Update();
  // Marks the object for removal at the pool's next kill step; a handler
  // given here becomes its removeFunction.
  void RemoveObject(Action removeHandler = {});

  // --- pool, and what the road view and the hit tests read of every slot
  // (one cache line: every car's hit test reads these for every candidate) ---
  int32_t listIndex = 0;                // slot in the pool, fixed for the run
  int32_t activeListIndex = -1;         // kept
  int32_t inactiveListIndex = 0;        // kept
  bool active = false;                  // the slot is in use (kept)
  bool killed = false;                  // remove at the end of this tick's update
  bool visible = true;                  // drawn at all
  bool is3DObject = false;              // queued in the road view, candidate for hit tests
  bool useLapForRender = false;         // drawn at zpos modulo the lap, on every lap
  bool colFlag_canHitPlayer = false;    // role flag: cars test it for hits
  double xpos = 0, ypos = 0, zpos = 0;  // kept: the pool writes them before Init

  // --- identity ---
  std::string name;                   // kind name for look-ups: "player", "airacer", "checkpoint_start"
  std::string id;                     // identifier of the placed item it came from
  std::string initParams;             // the placed item's parameter text
  std::string initFunctionVarString;  // the definition's init-parameter text (kept)
  int32_t type = 0;                   // kind variant
  const PhysObj* physobj = nullptr;   // the definition it was placed from
  std::vector<SimpleCollision> collisionData;  // hit boxes, x from xpos, y from the road; empty for none

  // --- position and motion ---
  double startx = 0, starty = 0, startz = 0;  // where it was taken (kept)
  double oldxpos = 0, oldypos = 0;
  double oldzpos = 0;  // a car's zpos at the start of its tick (kept)
  double xvel = 0, yvel = 0, zvel = 0;
  double tozvel = 0;  // target forward speed (kept)
  double zacc = 0;    // step toward tozvel (kept)
  double toPosX = 0;  // target xpos of a lane change (kept)
  double dir = 0;     // radians
  double todir = 0;
  double radius = 14;  // collision radius
  double colOffsetX = 0, colOffsetY = 0;
  double xpos1 = 0, ypos1 = 0;

  // --- laps and standing ---
  int32_t currentLap = 0;  // laps begun (kept)
  double lapZpos = 0;      // zpos modulo the lap length (kept)
  double lapOldZpos = 0;   // the previous tick's, likewise (kept)
  bool isRacer = false;
  int32_t racePosition = 0;                          // place from 0
  int32_t finalRacePosition = 0, finalRaceTime = 0;  // kept
  bool touchedPlayer = false;                        // kept

  // --- state and timers ---
  int32_t state = 0;
  double timer = 0;
  double timer1 = 0;  // kept
  double health = 1;
  double maxHealth = 1;  // kept
  int32_t hitTimer = 0, flashTimer = 0, healthBarTimer = 0;

  // --- drawing ---
  DisplayObj* dobj = nullptr;
  DisplayObj* dobj1 = nullptr;
  DisplayObj* dobj2 = nullptr;
  double frame = 0;  // frame index from 0, drawn truncated
  double frameVel = 1;
  double frame1 = 0, frameVel1 = 1;
  int32_t minFrame = 0, maxFrame = 0;  // labelled frame range of the range animations
  double scale = 1;
  bool xflip = false;
  double alpha = 1;
  double alphaVel = 0;  // kept
  std::optional<plat::ColorTransform> colorTransform;
  plat::Bitmap* bd = nullptr;  // target of the flat draw
  bool animBouncing = false, flashFlag = false, renderShadowFlag = false, renderSmooth = false;
  // The flat draw's shadow: black at half alpha.
  plat::ColorTransform shadowCT{1, 1, 1, 1, -255, -255, -255, -128};

  // --- generic behaviours (reached only through a definition naming them) ---
  double rotVel = 0;                      // the rotator's turn, radians per tick
  int32_t numAnims = 0, currentAnim = 0;  // the animation list's length and entry
  int32_t lineIndex = 0;                  // track line followed
  double lineLinearPos = 0;               // 0..1 along it
  double lineSpeed = 0;                   // step along it per tick
  bool lineLoop = false, lineResetAtEnd = false, lineSpline = false, lineRotateToPath = false;
  int32_t invisibleTimer = 0, invisibleTimerMax = 0;  // ticks; nothing counts them down

  // --- collision ---
  double collisionDX = 0, collisionDZ = 0;  // kept
  bool colFlag_jumpon = false, colFlag_playercanbekilled = false, colFlag_killPlayer = false,
       colFlag_canBePickedUp = false, colFlag_dontDamagePlayer = false, colFlag_canBeShot = false,
       colFlag_isBullet = false, colFlag_isEnemy = false, colFlag_isEnemyBullet = false,
       colFlag_isPlatform = false, colFlag_isPowerup = false, colFlag_isSwitch = false,
       colFlag_isBouncyPad = false, colFlag_isCheckpoint = false, colFlag_isShop = false,
       colFlag_isBall = false, colFlag_isHose = false, colFlag_isPlayer = false, colFlag_isPhysObj = false,
       colFlag_isGoPhysObj = false, colFlag_isRemovable = false;  // colFlag_canHitPlayer: above
  bool isPhysObj = false, isVehicle = false, sortByY = false, isPolyObject = false, respawnArea = false,
       singleHitResponse = false;
  std::string collisionType, collisionExtra, scoreType, hit_sfx_name, break_sfx_name;
  EdLine* linkedPhysLine = nullptr;
  const PolyMaterial* polyMaterial = nullptr;
  std::string switchName;

  // --- function slots (none after Init) ---
  Action updateFunction;
  Action keepAwakeFunction;
  Action removeFunction;  // run by the pool once the object is inactive
  RenderAction renderFunction;
  PreRenderAction road_preRenderCallback;
  HitAction onHitFunction;
  Action switchFunction;
  // Further slots that no kind sets; Init clears all but onClickedFunction.
  Action miniMapRenderFunction, updateFromPhysicsFunction, onClickedFunction, updateFunction1,
      renderShadowFunction, doSwitchFunction;
  HitAction onHitSceneryFunction, onHitExplosionFunction, onHitPersistFunction, onHitRemoveFunction;
  Action flatRenderFunction;  // the flat draw's own drawing (Render); none: the plain one
};

}  // namespace torvane
