/*
 * Turns the text attributes of a collision element into a rectangle, trying two corner points
 * first and position with size second.
 */
#include "items/SimpleCollision.h"

#include <string_view>
#include <vector>

#include "frame/Utils.h"
#include "frame/XmlHelper.h"

namespace torvane {

namespace {

constexpr const char* kUndefined = "UNDEFINED";

// The four numbers of a box text, or false when it holds fewer.
bool ReadFour(std::string_view text, double out[4]) {
  const std::vector<std::string_view> parts = Utils::SplitAt(text, ',');
  // With too few parts out stays untouched and the caller can try the next attribute; parts after
  // the fourth are ignored.
  if (parts.size() < 4) return false;
  for (size_t k = 0; k < 4; ++k) out[k] = Utils::TextToNumber(parts[k]);
  return true;
}

}  // namespace

void SimpleCollision::FromXML(const pugi::xml_node& element) {
  type = XmlHelper::GetAttrString(element.attribute("type"));
  double v[4];
  const std::string points = XmlHelper::GetAttrString(element.attribute("points"), kUndefined);
  if (points != kUndefined && ReadFour(points, v)) {
    // Both corners belong to the box, hence the + 1: "0,0,9,4" gives width 10 and height 5.
    rect = {v[0], v[1], v[2] - v[0] + 1, v[3] - v[1] + 1};
    return;
  }
  const std::string rectangle = XmlHelper::GetAttrString(element.attribute("rectangle"), kUndefined);
  if (rectangle != kUndefined && ReadFour(rectangle, v)) {
    rect = {v[0], v[1], v[2], v[3]};
  }
}

}  // namespace torvane
