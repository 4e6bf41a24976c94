/*
 * Resets a pooled object for its next occupant, runs its per-tick functions and marks it for
 * removal. Init empties the function slots and flags, so a kind's own setup has to run after it
 * and fill in what it needs. From then on Update drives the object through those slots, with empty
 * ones skipped. RemoveObject sets only a flag and perhaps a handler, and leaves the rest to the
 * pool.
 */
#include "objects/GameObj_Base.h"

namespace torvane {

GameObj_Base::GameObj_Base() = default;

// Fields not named here, such as oldzpos, timer1 and maxHealth, still hold the previous occupant's
// values, so a kind that reads them must set them itself.
void GameObj_Base::Init(int32_t t) {
  id.clear();
  type = t;
  state = 0;
  xvel = yvel = zvel = 0;
  frame = 0;
  frameVel = 1;
  timer = 0;
  dir = 0;
  health = 1;
  name.clear();
  scale = 1;
  xflip = false;
  visible = true;
  killed = false;
  alpha = 1;
  initParams.clear();
  dobj = dobj1 = dobj2 = nullptr;
  physobj = nullptr;
  collisionData.clear();
  colorTransform.reset();
  isRacer = false;
  is3DObject = false;
  useLapForRender = false;
  racePosition = 0;

  // A function left over from the previous occupant would otherwise go on acting on the new one.
  updateFunction = nullptr;
  keepAwakeFunction = nullptr;
  removeFunction = nullptr;
  renderFunction = nullptr;
  road_preRenderCallback = nullptr;
  onHitFunction = nullptr;
  switchFunction = nullptr;
  miniMapRenderFunction = nullptr;
  updateFromPhysicsFunction = nullptr;
  updateFunction1 = nullptr;
  renderShadowFunction = nullptr;
  doSwitchFunction = nullptr;
  onHitSceneryFunction = nullptr;
  onHitExplosionFunction = nullptr;
  onHitPersistFunction = nullptr;
  onHitRemoveFunction = nullptr;
  flatRenderFunction = nullptr;
  ClearColFlags();

  hitTimer = flashTimer = healthBarTimer = 0;
  todir = 0;
  xpos1 = ypos1 = 0;
  animBouncing = flashFlag = renderShadowFlag = renderSmooth = false;
  isPhysObj = isVehicle = sortByY = isPolyObject = respawnArea = singleHitResponse = false;
  collisionType.clear();
  collisionExtra.clear();
  scoreType.clear();
  hit_sfx_name.clear();
  break_sfx_name.clear();
  linkedPhysLine = nullptr;
  polyMaterial = nullptr;
}

// A role flag added to the class must be added here too, or it would carry over to the slot's next
// occupant.
void GameObj_Base::ClearColFlags() {
  colFlag_jumpon = colFlag_playercanbekilled = colFlag_killPlayer = colFlag_canBePickedUp = false;
  colFlag_dontDamagePlayer = colFlag_canBeShot = colFlag_isBullet = colFlag_isEnemy = false;
  colFlag_isEnemyBullet = colFlag_isPlatform = colFlag_isPowerup = colFlag_isSwitch = false;
  colFlag_isBouncyPad = colFlag_isCheckpoint = colFlag_isShop = colFlag_isBall = false;
  colFlag_isHose = colFlag_isPlayer = colFlag_isPhysObj = colFlag_isGoPhysObj = false;
  colFlag_isRemovable = colFlag_canHitPlayer = false;
}

void GameObj_Base::Update() {
  if (keepAwakeFunction) keepAwakeFunction();
  if (updateFunction) updateFunction();
}

void GameObj_Base::RemoveObject(Action removeHandler) {
  // Without a handler, a removeFunction set earlier stays in place; with one, it is replaced.
  if (removeHandler) removeFunction = std::move(removeHandler);
  killed = true;
}

}  // namespace torvane
