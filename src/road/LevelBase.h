#pragma once
// One track record: what the track document gives (names, sky frame, placed
// items, lines, joints, map and road layout) and the progress fields a
// career reset clears. The race uses roadLayout, bgFrame, the two lights
// and complete.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "items/EdJoint.h"
#include "items/EdLine.h"
#include "items/EdObj.h"
#include "platform/base/Geometry.h"
#include "road/RoadLayout.h"

namespace torvane {

class LevelBase {
 public:
  std::string id;  // lookups by id only
  std::string name;
  std::string displayName;
  std::string description;
  int32_t category = 0;
  int32_t bgFrame = 0;  // 1-based frame of the sky clip
  // Colour multipliers the race applies once to the road's textures and to
  // the verges' and walls' (attributes `roadlight`, `vergelight`: "r,g,b");
  // a night track's ground is darker and bluer. Identity by day.
  plat::ColorTransform roadLight, vergeLight;
  int32_t music = 0;
  std::vector<EdObj> instances;  // objgroup objects, then the level's own
  std::vector<EdJoint> joints;
  std::vector<int32_t> helpscreenFrames;
  std::vector<EdLine> lines;
  std::unique_ptr<RoadLayout> roadLayout;  // none without a `road` element
  int32_t fillFrame = 1;
  uint32_t surfaceFrame = 5;
  int32_t surfaceThickness = 10;
  bool owned = true;
  bool played = false;
  bool newlyAvailable = false;
  bool markedAsJustUnlocked = false;
  bool available = false;
  bool complete = false;  // set when the player finishes a race on the track
  int32_t numRockets = 0;
  int32_t exclusiveChar = 1;
  std::string eventType = "none";
  std::string eventOpponentsString;
  double eventWinParam = 1;
  int32_t endLightColor = 0;
  int32_t cost = 500;
  bool locked = false;
  int32_t bestScore = 0;
  int32_t levelScore = 0;
  double percentage = 0;
  double bestPercentage = 0;
  int32_t rating = 0;
  int32_t lastTime = 9999999;
  int32_t lastPlace = 9999999;
  int32_t lastTimeTotal = 9999999;
  int32_t bestPlace = 99999;  // ClearAll sets 9999999
  int32_t bestTime = 9999999;
  int32_t bestTimeTotal = 9999999;
  int32_t goldTime = 300;    // ticks
  int32_t silverTime = 600;  // ticks
  bool beatBestPlace = false;
  bool beatBestTime = false;
  double aiCarMaxSpeed = std::numeric_limits<double>::quiet_NaN();
  double aiCarMinSpeed = std::numeric_limits<double>::quiet_NaN();
  std::string raceType;
  std::string aiCarTypeString;
  std::string levelFunctionName;
  std::vector<int32_t> map;  // cells of the mapdata elements
  int32_t mapCellW = 16;
  int32_t mapCellH = 16;
  int32_t mapMinX = 0;
  int32_t mapMinY = 0;
  int32_t mapMaxX = 0;
  int32_t mapMaxY = 0;
  bool fullyLoaded = false;  // LoadLevel has read the contents
  std::string creator;
  bool hasHitRef = false;
  double bestTimetrialTime0 = 9999999;
  double bestTimetrialTime1 = 9999999;
  double bestTimetrialTime2 = 9999999;

  LevelBase() = default;
  virtual ~LevelBase() = default;
  LevelBase(LevelBase&&) = default;
  LevelBase& operator=(LevelBase&&) = default;

  // Hook run once before the contents are read; does nothing.
  virtual void Calculate() {}
};

}  // namespace torvane
