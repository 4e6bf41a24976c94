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
  int n = 0;
  size_t start = 0;
  while (n < 4) {
    size_t at = text.find(',', start);
    out[n++] = Utils::TextToNumber(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return n == 4;
}

}  // namespace

void SimpleCollision::FromXML(const pugi::xml_node& element) {
  type = XmlHelper::GetAttrString(element.attribute("type"));
  double v[4];
  const std::string points = XmlHelper::GetAttrString(element.attribute("points"), kUndefined);
  if (points != kUndefined && ReadFour(points, v)) {
    rect = {v[0], v[1], v[2] - v[0] + 1, v[3] - v[1] + 1};
    return;
  }
  const std::string rectangle = XmlHelper::GetAttrString(element.attribute("rectangle"), kUndefined);
  if (rectangle != kUndefined && ReadFour(rectangle, v)) {
    rect = {v[0], v[1], v[2], v[3]};
  }
}

}  // namespace torvane
