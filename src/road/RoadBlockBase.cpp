/*
 * Supplies what road blocks share: reading one element into a range, and build passes that do
 * nothing until a derived block overrides them. Loading fills z0 and len first and derives z1 from
 * them, while RecalcLength goes the other way.
 */
#include "road/RoadBlockBase.h"

#include <limits>

#include "frame/XmlHelper.h"
#include "items/ObjectParameters.h"

namespace torvane {

bool RoadBlockBase::donePostCreate = false;

namespace {

// z + len without leaving the 32-bit range.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // 2147483600 + 100 is 2147483700 in 64 bits and gets cut to 2147483647, where a 32-bit sum would
  // overflow.
  const int64_t s = static_cast<int64_t>(a) + b;
  if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(s);
}

}  // namespace

// In a constructor the base version runs, whatever a derived class overrides.
RoadBlockBase::RoadBlockBase() { RecalcLength(); }

std::string RoadBlockBase::GetNameIdString() const { return type + "_" + std::to_string(groupID); }

void RoadBlockBase::RecalcLength() {
  len = static_cast<int32_t>(static_cast<int64_t>(z1) -
                             z0);  // an integer length: the difference wraps into 32 bits
}

void RoadBlockBase::FromXML(const pugi::xml_node& block) {
  type = XmlHelper::GetAttrString(block.attribute("btype"), "");
  groupID = XmlHelper::GetAttrInt(block.attribute("id"), -1);
  z0 = XmlHelper::GetAttrInt(block.attribute("z"), 0);
  len = XmlHelper::GetAttrInt(block.attribute("dist"), 100);
  active = XmlHelper::GetAttrBoolean(block.attribute("active"), true);
  // Only z1 saturates; len keeps the dist value, so the two can disagree at the limit.
  z1 = SaturatingAdd(z0, len);
  objParameters.ValuesFromString(XmlHelper::GetAttrString(block.attribute("params"), ""));
  // A stray word in a number would reach the road as NaN.
  objParameters.DefaultNonFiniteNumbers(ObjectParameters::Installed());
}

void RoadBlockBase::CreateRoadSegment(Road&) {}
void RoadBlockBase::CreateRoadSegment_SecondPass(Road&) {}
void RoadBlockBase::FullColumnPostCreate(Road&) {}
void RoadBlockBase::ResetFullColumnPostCreate(Road&) { donePostCreate = false; }

}  // namespace torvane
