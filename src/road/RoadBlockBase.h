#pragma once
// The base of every road block: a stretch z0..z1 of the lap (segments,
// z1 excluded), an active flag, a parameter list, and the build operations
// the built road runs once per lap copy with z0/z1 shifted into that copy.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "items/ObjParameters.h"
#include "platform/base/Geometry.h"

namespace plat {
class Bitmap;
}

namespace torvane {

class Road;

class RoadBlockBase {
 public:
  static bool donePostCreate;  // the post pass of the current build has run

  std::string type = "base";  // block kind; FromXML sets it to the btype text
  int32_t groupID = -1;       // the id attribute, for editing tools
  int32_t z0 = 0;             // first segment, within the lap
  int32_t z1 = 40000;         // end, excluded
  int32_t len = 40000;        // z1 - z0
  bool active = true;         // inactive blocks are skipped by the build but count for the lap length
  ObjParameters objParameters;

  RoadBlockBase();
  virtual ~RoadBlockBase() = default;
  RoadBlockBase(const RoadBlockBase&) = default;
  RoadBlockBase& operator=(const RoadBlockBase&) = default;

  virtual std::string GetNameIdString() const;  // type + "_" + groupID
  virtual void RecalcLength();                  // len = z1 - z0
  // Reads one `block` element: btype, id, z, dist (default 100), active,
  // then the registered keys' values from params.
  virtual void FromXML(const pugi::xml_node& block);

  // Build passes (see Road::CreateRoadFromBlocks). The base writes nothing.
  virtual void CreateRoadSegment(Road& road);
  virtual void CreateRoadSegment_SecondPass(Road& road);
  virtual void FullColumnPostCreate(Road& road);

  // Editing tools only (edit/RoadBlock_Edit.cpp); the game never calls them.
  // "<block btype=.. id=.. z=.. dist=.. active=.. params=.. />"
  virtual std::string GetXMLString();
  virtual void CopyFrom(const RoadBlockBase& other);        // range, kind, flag and parameters
  virtual void CopyParameters(const RoadBlockBase& other);  // flag and parameters
  virtual void Reset();                                     // parameters back to their defaults
  virtual void SetRandomSettings();
  virtual void SetRandomOffset();
  virtual void RenderBlockExtra(const plat::Rect& rect, plat::Bitmap& target);

  static void ResetFullColumnPostCreate(Road& road);  // clears donePostCreate

  // The end (excluded, within the lap) of what the first pass may read or
  // write ahead of the block: z1, or further for billboards with an offset.
  virtual int64_t ForwardReach() const { return z1; }

 protected:
  std::string XML_AddStandardString();
  // A random sign: negative when a random integer 0..100 is below 50.
  static double RandomSign(double value);
};

}  // namespace torvane
