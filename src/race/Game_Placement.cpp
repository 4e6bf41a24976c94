// Game: the road objects of a track placed as game objects at race start,
// the booking of a successful race, and the career share.
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "career/CarData.h"
#include "career/GameVars.h"
#include "career/LevelItemInfo.h"
#include "career/LevelItemInfoPart.h"
#include "career/LevelItemInfos.h"
#include "career/Stats.h"
#include "frame/GraphicObjects.h"
#include "frame/Utils.h"
#include "items/EdObj.h"
#include "items/PhysObj.h"
#include "items/PhysObjs.h"
#include "objects/GameObj.h"
#include "platform/base/DebugLog.h"
#include "race/Game.h"
#include "race/GameObjects.h"
#include "road/Level.h"
#include "road/Levels.h"
#include "road/Road.h"
#include "road/RoadLayout.h"

namespace torvane {

namespace {

// The exception's text, when the init method threw, follows the name.
void ReportMissingInit(std::string_view method, std::string_view why) {
  // The bracketed part appears only when there is a reason, which tells a method that threw from
  // one that was not found.
  std::string line = "init function doesn't exist: ";
  line += method;
  if (!why.empty()) {
    line += " (";
    line += why;
    line += ')';
  }
  Utils::trace(line);
  plat::DebugLog::Write(line);
}

// The sign of the number follows the dollar: 1500 gives $1500 and -5 gives $-5.
std::string DollarText(int32_t amount) {
  std::string text(1, '$');
  text += std::to_string(amount);
  return text;
}

}  // namespace

// Restarts the depth offset so that it does not grow from race to race. A track without a layout
// places nothing.
void Game::InitGameObjectsFromRoad_ManagerObjects() {
  zsortoffset = 0;
  Level* level = Levels::GetCurrent();
  if (!level || !level->roadLayout) return;
  for (const EdObj& obj : level->roadLayout->GetObjects()) AddEdObj_Road(obj);
}

// Only defined objects without physics bodies are placed here; others are passed over silently.
void Game::AddEdObj_Road(const EdObj& obj) {
  const PhysObj* def = objectDefs ? objectDefs->FindByName(obj.typeName) : nullptr;
  if (!def || !def->bodies.empty()) return;
  Utils::trace(obj.typeName);  // "inst.typeName ", discarded
  AddRoadGameObjectAt(obj.typeName, obj.x, obj.y, obj.z, obj.rot, obj.scale, obj.instanceName,
                      obj.objParameters.ToString(), obj.id);
  // Grows per object handed on, not per object in the layout. Road objects use their own z, so the
  // offset only affects what AddGameObjectAt places.
  zsortoffset += 0.01;
}

namespace {

// Calls a game object's init method by name; false, with the exception's
// text in *why when it threw, when the method is missing or failed.
bool RunInit(GameObj& go, const std::string& method, std::string* why) {
  // A method that is not found returns false and leaves why empty. One that throws always leaves
  // some text, because an unknown exception or an empty message is replaced below.
  try {
    return go.CallMethod(method);
  } catch (const std::exception& e) {
    *why = e.what();
  } catch (...) {
  }
  if (why->empty()) *why = "an exception";
  return false;
}

// The steps AddRoadGameObjectAt and its flat twin share. The road object
// keeps its definition and scales by the graphic; the flat one lies at the
// graphic's depth plus zsortoffset. The graphic's init runs first, outside
// the definition's guard, but is caught and reported the same way.
GameObj* PlaceObject(const PhysObj& def, double x, double y, double z, double angleDeg, double scale,
                     bool onRoad, std::string_view params, std::string_view id) {
  // Stays null when the definition has no graphics or AddObj gives no object. The init method is
  // then not run, the report is still written, and the caller receives null.
  GameObj* go = nullptr;
  if (!def.graphics.empty()) {
    // Only the first graphic counts; further ones in the definition are not used.
    const PhysObj_Graphic& gr = def.graphics[0];
    go = GameObjects::AddObj(x, y, onRoad ? z : gr.zoffset + Game::zsortoffset);
    if (go) {
      // This is a pointer into the definitions, so they must outlive the placed object.
      if (onRoad) go->physobj = &def;
      go->dobj = GraphicObjects::GetDisplayObjByIndex(gr.graphicID);
      go->frame = gr.frame;
      go->dir = Utils::DegToRad(angleDeg);
      // With a placement scale of 0.5 and a graphic scale of 3, a road object gets 1.5 and a flat
      // one 0.5.
      go->scale = onRoad ? scale * gr.scale : scale;
      // The parameters and id are filled in before either init method runs, so both can read them.
      go->initParams = std::string(params);
      go->id = std::string(id);
      if (!gr.goInitFuntion.empty()) {
        go->initFunctionVarString = gr.goInitFuntionVarString;
        std::string why;
        if (!RunInit(*go, gr.goInitFuntion, &why)) ReportMissingInit(gr.goInitFuntion, why);
      }
    }
  }
  bool ran = false;
  std::string why;
  if (go && def.initFunctionName) {
    // Both init methods share this one field. It must be set again here, or the definition's
    // method would see the graphic's parameters.
    go->initFunctionVarString = def.initFunctionParameters;
    ran = RunInit(*go, *def.initFunctionName, &why);
  }
  // Covers three cases: no object, no method named, and a method that failed. It is only a report,
  // and an object already placed is still returned.
  if (!ran) ReportMissingInit(def.initFunctionName.value_or(""), why);
  return go;
}

}  // namespace

// The unnamed parameter, the instance name, is ignored. Null means either an unknown name or no
// object from PlaceObject, so callers have to test the result.
GameObj* Game::AddRoadGameObjectAt(std::string_view name, double x, double y, double z, double angleDeg,
                                   double scale, std::string_view, std::string_view params,
                                   std::string_view id) {
  const PhysObj* def = objectDefs ? objectDefs->FindByName(name) : nullptr;
  if (!def) return nullptr;  // every caller names a defined object; none is the sound answer otherwise
  return PlaceObject(*def, x, y, z, angleDeg, scale, true, params, id);
}

GameObj* Game::AddGameObjectAt(std::string_view name, double x, double y, double angleDeg, double scale,
                               std::string_view, std::string_view params, std::string_view id) {
  const PhysObj* def = objectDefs ? objectDefs->FindByName(name) : nullptr;
  if (!def) return nullptr;
  // The 0 for z has no effect: a flat object takes its depth from the graphic and zsortoffset.
  return PlaceObject(*def, x, y, 0, angleDeg, scale, false, params, id);
}

// The flag and the return value differ. The flag says that the day carries a sponsorship and its
// result counts; the return value says that the car's sponsor actually rose. With sponsor 2 and a
// day awarding 1, the flag is true, the result false, and the sponsor stays 2.
bool Game::TrySponsorAward() {
  playerSponsorshipAwarded = false;
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day || day->lastResult == 0) return false;
  if (day->sponsorship_awarded == 0) return false;
  playerSponsorshipAwarded = true;
  CarInfo* car = CarData::GetPlayerInfo();
  if (!car || car->currentSponsor >= day->sponsorship_awarded) return false;
  car->currentSponsor = day->sponsorship_awarded;
  return true;
}

// Books a won race, called from InitLevelState on entering levelState_Complete. It adds to the
// bank on every call, so it must run once per race.
void Game::DoEndLevelStuff() {
  LevelItemInfoPart* day = GameVars::currentLevelItemInfoPart;
  if (!day) return;
  day->played = true;
  day->OnLevelComplete();
  Stats::Test("Total Events Completed", LevelItemInfos::GetCompletedCount());
  Stats::Add("Total Time Played", GameVars::levelPlayTime);
  if (day->lastResult != 0) LevelItemInfos::UnlockNextEvent(GameVars::currentLevelItemInfo, day);
  // Comes before the multiplier is read, so a sponsor won in this race already raises its cash.
  TrySponsorAward();
  const CarInfo* car = CarData::GetPlayerInfo();
  const double multiplier = GameVars::GetCarSponsor(car ? car->currentSponsor : 0).cashMultiplier;
  playerRaceCash =
      Utils::ClampToInt((static_cast<double>(day->GetCashAward()) + GameVars::levelCash) * multiplier);
  playerRaceCashString = DollarText(playerRaceCash);
  // Shows the collected cash before the sponsor's multiplier, unlike the race total above.
  playerRaceHitBonusString = DollarText(GameVars::levelCash);
  // Money and score stop at the 32-bit limit rather than wrap.
  cash = Utils::AddSaturated(cash, playerRaceCash);
  currentScore = Utils::AddSaturated(currentScore, playerRaceCash);
  CalculateScore();
  // Tested after the payment, so that the new balance counts for the record.
  Stats::Test("Most Money In Bank", cash);
  SubmitStats();
}

// Each completed track can meet four goals: the best medal and three time trial times. The result
// is rounded to the nearest whole number: 17 goals are 35.4 percent and give 35.
int32_t Game::CalculatePercentComplete() {
  constexpr int32_t goals = 48;  // 12 tracks times 4
  int32_t met = 0;
  for (const Level& level : Levels::list) {
    if (!level.complete) continue;
    if (GameVars::GetMedalFromPlace(level.bestPlace) == 3) ++met;
    for (double t : {level.bestTimetrialTime0, level.bestTimetrialTime1, level.bestTimetrialTime2}) {
      if (t <= 30) ++met;
    }
  }
  return static_cast<int32_t>(std::floor(100.0 / goals * met + 0.5));
}

// Takes only the start and end checkpoints from the track's layout and scatters everything else at
// random between them.
void Game::InitTimeTrialObjects() {
  zsortoffset = 0;
  Level* level = Levels::GetCurrent();
  if (level && level->roadLayout) {
    for (const EdObj& obj : level->roadLayout->GetObjects()) {
      if (obj.typeName == "obj_checkpoint_start" || obj.typeName == "obj_checkpoint_end") AddEdObj_Road(obj);
    }
  }
  // These are the counts for the hardest setting, which any difficulty other than 0 or 1 gets. The
  // fruit stays at 50, so the totals are 160, 375 and 600.
  int32_t blocks = 500, cows = 50, fruit = 50;
  if (GameVars::trial_difficulty == 0) {
    blocks = 100;
    cows = 10;
  } else if (GameVars::trial_difficulty == 1) {
    blocks = 300;
    cows = 25;
  }
  std::vector<std::string> names;
  names.insert(names.end(), static_cast<size_t>(blocks), "MyRoadBlock");
  names.insert(names.end(), static_cast<size_t>(cows), "obj_cow");
  names.insert(names.end(), static_cast<size_t>(fruit), "obj_fruit");
  // If placing starts to fail part of the way through, the shortage is spread over the kinds
  // instead of falling on the last ones in the list.
  Utils::ShuffleStringList(names);
  for (const std::string& n : names) {
    if (!objectDefs || !objectDefs->FindByName(n)) continue;
    // Init methods run inside this call, while the object is still at 0, 0, 0; the real position
    // is only set afterwards.
    GameObj* go = AddRoadGameObjectAt(n, 0, 0, 0, 0, 1);
    if (!go) continue;
    go->zpos = Utils::RandBetweenFloat(GameVars::StartCheckpointZ, GameVars::FinalCheckpointZ);
    const double w = road ? road->GetRoadWidth(go->zpos) : 0;
    // The width is looked up at the chosen zpos, so the object fits the road there. Without a road
    // it lies on the centre line.
    go->xpos = std::trunc(Utils::RandBetweenFloat(-w, w));
  }
}

// Turns a position into a cell and returns its value, or 0 for anything outside the map. With
// cells 32 wide, x = 130 is cell 4; in a map starting at cell 0 and 10 wide, row 2 then gives
// index 24.
int32_t Game::GetMapData(int32_t x, int32_t y) {
  const Level* level = Levels::GetCurrent();
  if (!level || level->mapCellW == 0 || level->mapCellH == 0) return 0;
  // In 64 bits throughout: INT32_MIN / -1 and the sums of extreme map
  // attributes do not fit 32.
  const int64_t cx = int64_t{x} / level->mapCellW, cy = int64_t{y} / level->mapCellH;
  if (cx < level->mapMinX || cx > level->mapMaxX || cy < level->mapMinY || cy > level->mapMaxY) return 0;
  // At least 1, because a cell that passed the range check proves that the minimum does not exceed
  // the maximum. The division below relies on it.
  const int64_t width = int64_t{level->mapMaxX} - level->mapMinX + 1;
  const int64_t row = cy - level->mapMinY;
  if (row > static_cast<int64_t>(level->map.size()) / width) return 0;  // and the product fits
  const int64_t i = (cx - level->mapMinX) + row * width;
  // Still needed when the last row is short: with 95 entries and width 10, row 9 passes the row
  // test, but index 97 does not exist.
  if (i < 0 || i >= static_cast<int64_t>(level->map.size())) return 0;
  return level->map[static_cast<size_t>(i)];
}

}  // namespace torvane
