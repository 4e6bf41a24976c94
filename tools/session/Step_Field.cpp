// Session steps of the field: profiles (the 40 racer profiles' points of
// each championship round), wear K (AI car K's tyres worn out, so it pits
// in the pit window) and explode K (AI car K bursts into flames). K is the
// car's racer number.
#include <cstdio>
#include <string>

#include "career/Game_Torvane.h"
#include "objects/GameObj.h"
#include "session/Session.h"

namespace session {
namespace {

using torvane::Game_Torvane;
using torvane::GameObj;

GameObj* AICar(int64_t id) {
  for (GameObj* go : Game_Torvane::racerList) {
    if (!go->colFlag_isPlayer && go->racerID == id) return go;
  }
  return nullptr;
}

std::string CheckCar(const Args& a) { return CheckInt("K", a[0], 0, 1000); }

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
  GameObj* car = AICar(*ToInt(a[0]));
  if (!car) return "no AI car " + a[0] + " in the race";
  car->tyreHealth = 0;
  return {};
}

std::string Explode(Session&, const Args& a) {
  GameObj* car = AICar(*ToInt(a[0]));
  if (!car) return "no AI car " + a[0] + " in the race";
  car->InitAIRacerExplode();
  return {};
}

}  // namespace

SESSION_STEP(
    profiles, "profiles", 0, 0, [](const Args&) { return std::string(); }, Profiles);
SESSION_STEP(wear, "wear K", 1, 1, CheckCar, Wear);
SESSION_STEP(explode, "explode K", 1, 1, CheckCar, Explode);

}  // namespace session
