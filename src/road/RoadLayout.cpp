/*
 * Turns a track's road element into two lists, polymorphic road blocks and placed objects. FromXML
 * asks the factory for a block of the kind named by btype and lets that block read its own
 * attributes, so a new kind needs a class and a line in the factory. Blocks add up over repeated
 * calls while objects start afresh, so a caller that reloads a layout has to call ClearBlocks
 * first.
 */
#include "road/RoadLayout.h"

#include "frame/Utils.h"
#include "frame/XmlHelper.h"
#include "road/RoadBlock_Absheight.h"
#include "road/RoadBlock_Abshill.h"
#include "road/RoadBlock_Aizone.h"
#include "road/RoadBlock_Bend.h"
#include "road/RoadBlock_Billboard.h"
#include "road/RoadBlock_Edge.h"
#include "road/RoadBlock_SolidEdge.h"
#include "road/RoadBlock_Surface.h"
#include "road/RoadBlock_Wall.h"
#include "road/RoadBlock_Width.h"

namespace torvane {

namespace {

// An attribute taken raw as a number: absent 0, non-numeric NaN.
double RawNumber(const pugi::xml_attribute& a) {
  return a ? Utils::TextToNumber(std::string_view(a.value())) : 0;
}

}  // namespace

// The search starts at 0, so blocks that all end below zero also give 0.
int32_t RoadLayout::GetHighestZ() const {
  int32_t best = 0;
  for (const auto& b : blocks) {
    if (b->z1 > best) best = b->z1;
  }
  return best;
}

void RoadLayout::FromXML(const pugi::xml_node& road) {
  for (const pugi::xml_node& el : road.children("block")) {
    std::unique_ptr<RoadBlockBase> block =
        CreateRoadBlockFromTypeName(XmlHelper::GetAttrString(el.attribute("btype"), ""));
    // An unknown kind is dropped here, before FromXML would be called through a null pointer.
    if (!block) continue;
    block->FromXML(el);
    blocks.push_back(std::move(block));
  }
  ClearObjects();
  for (const pugi::xml_node& el : road.children("obj")) {
    // This reference holds only until the next emplace_back, which may move the whole list.
    EdObj& o = objects.emplace_back();
    o.id = XmlHelper::GetAttrString(el.attribute("id"), "");
    o.typeName = el.attribute("type").value();
    // A missing position gives 0 but text that is no number gives NaN, so users of x and z must be
    // ready for it.
    o.x = RawNumber(el.attribute("x"));
    o.z = RawNumber(el.attribute("z"));
    o.scale = XmlHelper::GetAttrNumber(el.attribute("scale"), 1);
    o.columnID = XmlHelper::GetAttrInt(el.attribute("columnid"), 0);
    o.objParameters.CreateAllFromString(XmlHelper::GetAttrString(el.attribute("params"), ""));
  }
}

std::unique_ptr<RoadBlockBase> RoadLayout::CreateRoadBlockFromTypeName(const std::string& name) {
  if (name == "bend") return std::make_unique<RoadBlock_Bend>();
  if (name == "absheight") return std::make_unique<RoadBlock_Absheight>();
  if (name == "abshill") return std::make_unique<RoadBlock_Abshill>();
  if (name == "billboard") return std::make_unique<RoadBlock_Billboard>();
  if (name == "surface") return std::make_unique<RoadBlock_Surface>();
  if (name == "aizone") return std::make_unique<RoadBlock_Aizone>();
  if (name == "edge") return std::make_unique<RoadBlock_Edge>();
  if (name == "width") return std::make_unique<RoadBlock_Width>();
  if (name == "wall") return std::make_unique<RoadBlock_Wall>();
  if (name == "solidedge") return std::make_unique<RoadBlock_SolidEdge>();
  if (name == "base") return std::make_unique<RoadBlockBase>();
  return nullptr;  // "noiseBG", "weather" and every other name
}

}  // namespace torvane
