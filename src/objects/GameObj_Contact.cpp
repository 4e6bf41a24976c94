// GameObj: what a car does when another touches it: condition, sounds, the
// player's hit count, hit cash and slow-down, and the debris that flies
// off. Called by the car-against-car step; allocates nothing.
#include <algorithm>
#include <cstdint>

#include "career/CarCollision.h"
#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/Stats.h"
#include "frame/Utils.h"
#include "objects/GameObj.h"
#include "pages/PauseMenu.h"
#include "race/GameObjects.h"
#include "sound/Audio.h"

namespace torvane {

namespace {

constexpr const char* kFirstHitSound = "sfx_hit_vehicle_first";
constexpr const char* kPengSounds[] = {"sound_peng1", "sound_peng2", "sound_peng3", "sound_peng4",
                                       "sound_peng5", "sound_peng6", "sound_peng7", "sound_peng8"};
constexpr int32_t kCashEvery = 10;  // hit cash when the count passes this
constexpr double kSlowDown = 0.1;   // zvel lost by the contact slow-down

}  // namespace

void GameObj::PrepareContactSounds() {
  for (const char* name : kPengSounds) Audio::GetSoundDefByName(name);
  Audio::GetSoundDefByName(kFirstHitSound);
  PrepareCrashSounds();
  CarCollision::PrepareSounds();
}

void GameObj::OnHitPlayer(GameObj& other) {
  health -= CarData::strength;
  if (health <= 0) {
    health = 0;
    if (!PauseMenu::IsPaused()) InitPlayerExplode(2);
  }
  // The draw from 1 to 8, less 1, indexes the eight entries 0 to 7 of kPengSounds; resizing that
  // array means changing the 8 here too.
  Audio::OneShot(kPengSounds[Utils::RandBetweenInt(1, 8) - 1], Utils::RandBetweenFloat(-0.5, 0.5),
                 Utils::RandBetweenFloat(0.1, 0.2));
  // The flag sits on the other car, so repeated contacts with one car raise the stat once, while
  // the hit cash below counts every contact.
  if (!other.hasBeenHitByPlayer) {
    other.hasBeenHitByPlayer = true;
    Stats::Add("Total Cars Hit", 1);
  }
  UpdateHitCashGenerator(other);
  // Paint and speed come from the object the method is called on, so each car sheds its own piece,
  // on its own random roll.
  GenerateDebris(other);
  other.GenerateDebris(*this);
}

void GameObj::OnHitAIRacer(GameObj& other) {
  // Contact with the player costs condition every time, without a roll; between two AI cars the
  // roll spares about half the contacts.
  if (other.colFlag_isPlayer || Utils::RandBetweenInt(0, 100) < 50) {
    health = std::max(health - 2 * CarData::strength, 0.0);
  }
}

void GameObj::PlayerHitCar(GameObj&) { PlayerLoseDrift(); }

void GameObj::Vehicle_HitSmallObstacle() {
  if (colFlag_isPlayer) PlayerLoseDrift();
}

void GameObj::PlayerLoseDrift() {
  // While the timer runs, a further touch brings neither sound nor slow-down, so contact lasting
  // many ticks does not drain the speed each tick.
  if (loseDriftTimer > 0) return;
  Audio::OneShot(kFirstHitSound);
  PlayerStartLoseDriftTimer();
  zvel = std::max(zvel - kSlowDown, 0.0);
}

void GameObj::UpdateHitCashGenerator(GameObj& other) {
  // Contacts 1 to 10 only count; the 11th passes kCashEvery, resets the count to 0 and pays.
  if (++hitCashGeneratorTimer <= kCashEvery) return;
  hitCashGeneratorTimer = 0;
  if (GameVars::levelCash < INT32_MAX) ++GameVars::levelCash;
  other.AddPopup("Popup_Cash1");
}

void GameObj::GenerateDebris(GameObj& other) {
  if (Utils::RandBetweenInt(0, 100) < 50) return;
  GameObj* piece = GameObjects::AddObj((xpos + other.xpos) / 2, -50, (zpos + other.zpos) / 2);
  if (!piece) return;
  // InitDebris scatters xpos and zpos around the midpoint given to AddObj, but replaces the -50
  // height with its own.
  piece->InitDebris(xvel, zvel + turboVel);
  piece->carCT = plat::ColorTransform{};
  piece->carCT.rOff = carCT.rOff;
  piece->carCT.gOff = carCT.gOff;
  piece->carCT.bOff = carCT.bOff;
}

}  // namespace torvane
