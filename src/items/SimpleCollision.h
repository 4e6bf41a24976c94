#pragma once
// An axis-aligned collision box, shared by object definitions, billboard
// definitions and cars. x and width run across the road relative to the
// owner's lateral position; y and height run vertically, negative upwards;
// both in the owner's units before its scale.
#include <string>

#include <pugixml.hpp>

#include "platform/base/Geometry.h"

namespace torvane {

class SimpleCollision {
 public:
  std::string type;               // read by nothing in the game
  plat::Rect rect{0, 0, 10, 10};  // each box owns its rectangle

  SimpleCollision() = default;

  // Reads one `collision` element: `points` "x0,y0,x1,y1" (inclusive
  // corners) wins over `rectangle` "x,y,w,h"; with neither (or fewer than
  // four numbers in both) the box keeps 0, 0, 10, 10.
  void FromXML(const pugi::xml_node& element);
  SimpleCollision Clone() const { return *this; }
  // rect with every field multiplied by factor; rect is unchanged.
  plat::Rect GetScaledRect(double factor) const {
    return {rect.x * factor, rect.y * factor, rect.w * factor, rect.h * factor};
  }
};

}  // namespace torvane
