#pragma once
// One picture of an object definition: a library clip, its frame and
// placement. Placing an object uses graphicID, frame, scale and the
// optional game-object method of the first graphic.
#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"

namespace torvane {

class PhysObj_Graphic {
 public:
  std::string graphicName;  // library name of the clip
  int32_t graphicID = 0;    // index in the display-object cache
  int32_t frame = 0;        // 0-based
  plat::Point offset;
  double rot = 0;  // degrees
  double scale = 1;
  std::string goInitFuntion;           // game-object method run before the init method
  std::string goInitFuntionVarString;  // its parameter text
  double zoffset = 0;
  bool hasShadow = true;

  // Resolves graphicID through the display-object cache (building the
  // clip's entry on first request) and raises a negative frame to 0.
  void Calculate();
};

}  // namespace torvane
