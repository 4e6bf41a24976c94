// The editing tools' operations of the road blocks: writing a block back
// as XML, copying, resetting and randomising parameters, and the editor
// previews (none draws anything in this game). The game never calls them.
#include <string>

#include "frame/Utils.h"
#include "road/RoadBlockBase.h"
#include "road/RoadBlock_Absheight.h"
#include "road/RoadBlock_Abshill.h"
#include "road/RoadBlock_Bend.h"
#include "road/RoadBlock_Billboard.h"
#include "road/RoadBlock_Edge.h"
#include "road/RoadBlock_Surface.h"
#include "road/RoadBlock_Wall.h"
#include "road/RoadBlock_Width.h"

namespace torvane {

std::string RoadBlockBase::GetXMLString() { return "<block" + XML_AddStandardString() + " />"; }

std::string RoadBlockBase::XML_AddStandardString() {
  RecalcLength();
  std::string s;
  auto attr = [&s](const char* name, const std::string& value) {
    s += ' ';
    s += name;
    s += "=\"";
    s += value;
    s += '"';
  };
  attr("btype", type);
  attr("id", std::to_string(groupID));
  attr("z", std::to_string(z0));
  attr("dist", std::to_string(len));
  attr("active", active ? "true" : "false");
  attr("params", objParameters.ToString());
  return s;
}

void RoadBlockBase::CopyFrom(const RoadBlockBase& other) {
  type = other.type;
  groupID = other.groupID;
  z0 = other.z0;
  z1 = other.z1;
  len = other.len;
  active = other.active;
  objParameters = other.objParameters.Clone();
}

void RoadBlockBase::CopyParameters(const RoadBlockBase& other) {
  active = other.active;
  objParameters = other.objParameters.Clone();
}

void RoadBlockBase::Reset() { objParameters.SetAllDefaults(); }

void RoadBlockBase::SetRandomSettings() {}

void RoadBlockBase::SetRandomOffset() {}

void RoadBlockBase::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {}

double RoadBlockBase::RandomSign(double value) { return Utils::RandBetweenInt(0, 100) < 50 ? -value : value; }

void RoadBlock_Absheight::SetRandomSettings() {
  objParameters.SetValueNumber("hill_absheight", Utils::RandBetweenFloat(-0.5, 0.5));
  objParameters.SetValueNumber("hill_absblend", 0.5);
}

void RoadBlock_Absheight::SetRandomOffset() {
  objParameters.SetValueNumber(
      "hill_absheight", objParameters.GetValueNumber("hill_absheight") + Utils::RandBetweenFloat(-0.1, 0.1));
}

void RoadBlock_Abshill::SetRandomSettings() {
  objParameters.SetValueNumber("hill_angle", RandomSign(Utils::RandBetweenFloat(0, 45)));
}

void RoadBlock_Abshill::SetRandomOffset() {
  objParameters.SetValueNumber(
      "hill_angle", objParameters.GetValueNumber("hill_angle") + Utils::RandBetweenFloat(-0.5, 0.5));
}

void RoadBlock_Abshill::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {
  // The editor preview is not part of the game.
}

void RoadBlock_Bend::SetRandomSettings() {
  objParameters.SetValueNumber("bend_curve", RandomSign(Utils::RandBetweenFloat(1, 2.5)));
}

void RoadBlock_Bend::SetRandomOffset() {
  objParameters.SetValueNumber(
      "bend_curve", objParameters.GetValueNumber("bend_curve") + Utils::RandBetweenFloat(-0.5, 0.5));
}

void RoadBlock_Bend::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {
  // The editor preview is not part of the game.
}

void RoadBlock_Billboard::SetRandomSettings() {
  objParameters.SetValueInt("bb_freq", Utils::RandBetweenInt(100, 300));
}

void RoadBlock_Billboard::SetRandomOffset() {
  objParameters.SetValueInt("bb_freq", objParameters.GetValueInt("bb_freq") + Utils::RandBetweenInt(-10, 10));
}

void RoadBlock_Billboard::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {
  // The editor preview is not part of the game.
}

void RoadBlock_Edge::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {
  // The editor preview is not part of the game.
}

void RoadBlock_Surface::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {
  // The editor preview is not part of the game.
}

void RoadBlock_Wall::RenderBlockExtra(const plat::Rect&, plat::Bitmap&) {
  // The editor preview is not part of the game.
}

void RoadBlock_Width::SetRandomSettings() {
  objParameters.SetValueInt("width_width", Utils::RandBetweenInt(800, 1250));
}

void RoadBlock_Width::SetRandomOffset() {
  objParameters.SetValueInt("width_width",
                            objParameters.GetValueInt("width_width") + Utils::RandBetweenInt(-50, 50));
}

}  // namespace torvane
