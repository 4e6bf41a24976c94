#pragma once
// One polygon material of the object data: the fill clip and frame and the
// init method a polygon line of that material would run. Editing tools and
// the default of "line_material" use them.
#include <cstdint>
#include <string>

namespace torvane {

class PolyMaterial {
 public:
  std::string name;
  std::string graphicName;  // fill clip
  int32_t fillFrame = 0;    // 0-based, not clamped
  std::string initFunctionName;
  std::string materialName = "average";
  bool fixed = true;
  std::string initType = "poly";  // "poly" or "surface"
};

}  // namespace torvane
