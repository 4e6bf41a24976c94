// Session steps of the field: profiles (the 40 racer profiles' points of
// each championship round), wear K (AI car K's tyres worn out, so it pits
// in the pit window) and explode K (AI car K bursts into flames). K is the
// car's racer number, or `ahead`: the racing AI car nearest ahead of the
// player.
#include <cstdio>
#include <string>

#include "career/GameVars.h"
#include "career/Game_Torvane.h"
#include "objects/GameObj.h"
#include "race/Game.h"
#include "session/Session.h"

namespace session {

using torvane::Game_Torvane;
using torvane::GameObj;

GameObj* FindAICar(const std::string& k, std::string& why) {
  const GameObj* player = torvane::Game::goPlayer;
  GameObj* found = nullptr;
  for (GameObj* go : Game_Torvane::racerList) {
    if (go->colFlag_isPlayer) continue;
    if (k != "ahead") {
      if (go->racerID == *ToInt(k)) found = go;
      continue;
    }
    if (!player || go->state != GameObj::aiState_Racing || go->isKnockedOut || go->zpos <= player->zpos)
      continue;
    if (!found || go->zpos < found->zpos) found = go;
  }
  if (!found) why = k == "ahead" ? "no racing AI car ahead of the player" : "no AI car " + k + " in the race";
  return found;
}

std::string CheckAICar(const std::string& k) { return k == "ahead" ? "" : CheckInt("K", k, 0, 1000); }

namespace {

std::string CheckCar(const Args& a) { return CheckAICar(a[0]); }

std::string Profiles(Session&, const Args&) {
  for (size_t i = 0; i < Game_Torvane::racerProfiles.size(); ++i) {
    const torvane::RacerProfile& p = Game_Torvane::racerProfiles[i];
    std::string line;
    for (int32_t v : p.championshipResults) line.append(" ").append(std::to_string(v));
    std::printf("profiles: %2zu %-8s%s\n", i, p.name.c_str(), line.c_str());
  }
  return {};
}

std::string Wear(Session&, const Args& a) {
  std::string why;
  GameObj* car = FindAICar(a[0], why);
  if (!car) return why;
  car->tyreHealth = 0;
  std::printf("wear: car %d, %.0f segments ahead; the pit window %d..%d of the lap\n", car->racerID,
              car->zpos - torvane::Game::goPlayer->zpos, torvane::GameVars::pitlaneStartZ - 300,
              torvane::GameVars::pitlaneEndZ);
  return {};
}

std::string Explode(Session&, const Args& a) {
  std::string why;
  GameObj* car = FindAICar(a[0], why);
  if (!car) return why;
  car->InitAIRacerExplode();
  std::printf("explode: car %d, %.0f segments ahead\n", car->racerID,
              car->zpos - torvane::Game::goPlayer->zpos);
  return {};
}

}  // namespace

SESSION_STEP(
    profiles, "profiles", 0, 0, [](const Args&) { return std::string(); }, Profiles);
SESSION_STEP(wear, "wear K|ahead", 1, 1, CheckCar, Wear);
SESSION_STEP(explode, "explode K|ahead", 1, 1, CheckCar, Explode);

}  // namespace session
